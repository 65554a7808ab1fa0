#!/usr/bin/env python3
"""Writes the pictures of the house ad, the full-screen rewarded ad the game shows when it
has no ad network (assets/images/ads/*.svg).

Run from anywhere: python3 assets/tools/make_ad_art.py
The SVGs are committed; the build only rasterises them.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "ads")


def backdrop():
    """A showcase stage: violet night with a burst of light rays behind the aliens and a dusting
    of stars. Drawn 63 x 140 so that it also covers tall screens; rasterised at half resolution.
    The crater's rim is a picture of its own (rim()), which keeps to the screen's bottom edge."""
    w, h = 63.0, 140.0
    cx, cy = w / 2, h * 0.47
    defs = linear("HBSky", [(0, VIOLET_DEEP), (0.45, VIOLET_DARK), (1, "#12082c")])
    defs += radial("HBGlow", [(0, LILAC, 0.55), (0.35, VIOLET_LIGHT, 0.35), (1, VIOLET, 0)],
                   cx=cx, cy=cy, r=40, user=True)
    body = f'<rect x="0" y="0" width="{n(w)}" height="{n(h)}" fill="url(#HBSky)"/>\n'
    # Rays: thin wedges turning around the stage's centre.
    rays = ""
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = a0 + math.radians(8)
        r = 110
        pts = [(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
               (cx + r * math.cos(a1), cy + r * math.sin(a1))]
        rays += path(poly(pts), "")
    body += group(rays, f'fill="{LILAC}" opacity="0.09"')
    body += f'<rect x="0" y="0" width="{n(w)}" height="{n(h)}" fill="url(#HBGlow)"/>\n'
    rnd = random.Random(7)
    stars = ""
    for _ in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.8)
        r = rnd.choice([0.12, 0.16, 0.22])
        stars += circle(x, y, r, f'opacity="{n(rnd.uniform(0.35, 0.9))}"')
    body += group(stars, f'fill="{CREAM}"')
    for x, y, r in [(8, 18, 1.1), (55, 30, 0.9), (12, 70, 0.8), (52, 92, 1.0), (31, 8, 0.7)]:
        body += path(sparkle(x, y, r), f'fill="{CREAM}" opacity="0.85"')
    return svg(w, h, body, defs, scale=0.5)


def rim():
    """The crater's rim along the bottom of the ad: dark hills with an orange glow along their
    edge, low enough to stay under the call to action on every screen."""
    w, h = 63.0, 10.0
    defs = linear("HRRim", [(0, ORANGE), (1, EMBER)])
    defs += blur_filter("HRBlur", 1.2)
    hills = (f"M0,{n(h - 6)} C10,{n(h - 8.5)} 18,{n(h - 4.5)} 28,{n(h - 6.5)} "
             f"C38,{n(h - 8.5)} 47,{n(h - 5)} {n(w)},{n(h - 7.5)} L{n(w)},{n(h)} L0,{n(h)} Z")
    body = path(hills, f'fill="{EMBER}" opacity="0.7" filter="url(#HRBlur)"')
    body += path(hills, f'fill="{INK}" stroke="url(#HRRim)" stroke-width="{n(LINE)}"')
    return svg(w, h, body, defs, scale=0.5)


def pedestal():
    """A round glowing plinth card an alien stands on."""
    s = 16.0
    c = s / 2
    defs = radial("HPGlow", [(0, LILAC, 0.75), (0.7, VIOLET, 0.5), (1, VIOLET_DEEP, 0.0)])
    defs += linear("HPBody", [(0, VIOLET_LIGHT), (1, VIOLET_DARK)])
    body = circle(c, c, c - 0.2, 'fill="url(#HPGlow)"')
    body += circle(c, c + 0.4, c - 2.2, f'fill="{INK}" opacity="0.5"')
    body += circle(c, c, c - 2.2, f'fill="url(#HPBody)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
    body += path(f"M{n(c - 4.4)},{n(c - 2.6)} A5,5 0 0 1 {n(c + 0.5)},{n(c - 5.3)}",
                 f'fill="none" stroke="{WHITE}" stroke-width="0.6" stroke-linecap="round" opacity="0.4"')
    body += ellipse(c, c + 3.7, 3.6, 0.9, f'fill="{INK}" opacity="0.45"')
    return svg(s, s, body, defs)


def timer():
    """The countdown's round dial: a cream ring on a dark disc, the number is set on it."""
    s = 9.0
    c = s / 2
    body = circle(c, c + 0.3, c - 0.5, f'fill="{INK}" opacity="0.55"')
    body += circle(c, c, c - 0.6, f'fill="{VIOLET_DEEP}" stroke="{CREAM}" stroke-width="{n(LINE * 1.4)}"')
    body += circle(c, c, c - 1.6, f'fill="none" stroke="{LILAC}" stroke-width="0.3" opacity="0.7"')
    return svg(s, s, body)


def close():
    """The close control once the reward is earned: a bright round button with a cross."""
    s = 9.0
    c = s / 2
    defs = linear("HCBody", [(0, CREAM), (0.5, "#ffe3a3"), (1, ORANGE)])
    defs += blur_filter("HCBlur", 0.35)
    arm = 1.5
    d = f"M{n(c - arm)},{n(c - arm)} L{n(c + arm)},{n(c + arm)} M{n(c + arm)},{n(c - arm)} L{n(c - arm)},{n(c + arm)}"
    body = circle(c, c, c - 0.4, f'fill="{ORANGE}" opacity="0.8" filter="url(#HCBlur)"')
    body += circle(c, c, c - 0.7, f'fill="url(#HCBody)" stroke="{INK}" stroke-width="{n(LINE)}"')
    body += path(d, f'fill="none" stroke="{INK}" stroke-width="1.3" stroke-linecap="round"')
    return svg(s, s, body, defs)


def small_pill(uid, w, h, fill, rim, opacity=1.0):
    r = h / 2 - 0.3
    body = rrect(0.3, 0.55, w - 0.6, h - 0.9, r, f'fill="{INK}" opacity="0.5"')
    body += rrect(0.3, 0.3, w - 0.6, h - 0.9, r,
                  f'fill="{fill}" opacity="{n(opacity)}" stroke="{rim}" stroke-width="{n(LINE * 0.8)}"')
    return svg(w, h, body)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "HouseAdBackdrop": backdrop(),
        "HouseAdRim": rim(),
        "HouseAdPedestal": pedestal(),
        "HouseAdTimer": timer(),
        "HouseAdClose": close(),
        # The skip control and the "Ad" badge: small pills, dark and cream.
        "HouseAdSkip": small_pill("HS", 20, 6, VIOLET_DEEP, LILAC, 0.85),
        "HouseAdBadge": small_pill("HB", 8, 4.6, CREAM, INK),
        "HouseAdBanner": small_pill("HN", 40, 7, VIOLET_DEEP, CREAM, 0.8),
    }
    for name, text in pictures.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
