#!/usr/bin/env python3
"""Writes the alien menu's pictures (assets/images/menu/*.svg).

Run from anywhere: python3 assets/tools/make_menu_art.py
The SVGs are committed; the build only rasterises them. Pictures that the game tints (the
page dots, the roller's sleeve, the unlock button's body, the reminder band, the paint drop)
are drawn in light neutral tones so that the tint gives them their colour.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "menu")
PICTURES = {}

# Light neutrals for tinted pictures: the tint multiplies them.
TINT_LIGHT = "#ffffff"
TINT_MID = "#d9d9d9"
TINT_SHADE = "#9c9c9c"
TINT_DEEP = "#6e6e6e"


def picture(fn):
    """Registers a function that returns {name: svg text}."""
    PICTURES[fn.__name__] = fn
    return fn


# ---------------------------------------------------------------- backdrop and bands

@picture
def backdrop():
    """The night behind the menu: wide and tall enough for 3:4 and 9:21 screens."""
    W, H = 95, 148
    rnd = random.Random(11)
    defs = linear("MBSky", [(0, "#0d0930"), (0.35, "#1d1250"), (0.7, "#2f1766"), (1, "#3d1c72")],
                  0, 0, 0, H, user=True)
    defs += radial("MBGlow", [(0, LILAC, 0.28), (0.5, VIOLET_LIGHT, 0.12), (1, VIOLET_LIGHT, 0)],
                   47.5, 70, 55, user=True)
    defs += blur_filter("MBBlur", 0.35)
    body = f'<rect width="{W}" height="{H}" fill="url(#MBSky)"/>\n'
    body += f'<rect width="{W}" height="{H}" fill="url(#MBGlow)"/>\n'
    far = ""
    for _ in range(170):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        far += circle(x, y, rnd.uniform(0.1, 0.22), f'opacity="{n(rnd.uniform(0.3, 0.75))}"')
    body += group(far, f'fill="{LILAC}"')
    near = ""
    for _ in range(30):
        x, y = rnd.uniform(2, W - 2), rnd.uniform(2, H - 2)
        near += circle(x, y, rnd.uniform(0.25, 0.4), f'opacity="{n(rnd.uniform(0.6, 1))}"')
    body += group(near, f'fill="{CREAM}"')
    tw = "".join(path(sparkle(x, y, r)) for x, y, r in
                 [(12, 14, 1.3), (84, 22, 1.1), (20, 60, 0.9), (78, 96, 1.2), (9, 118, 1.0), (88, 132, 0.9),
                  (52, 8, 0.8)])
    body += group(tw, f'fill="{CREAM}" filter="url(#MBBlur)" opacity="0.8"') + group(tw, f'fill="{CREAM}"')
    return {"MenuBackdrop": svg(W, H, body, defs, scale=0.5)}


@picture
def bands():
    """The two soft bands (the game lays them at a quarter opacity) and the reminder band."""
    W, H = 63, 31
    out = {}
    for name, stops in (("DegradeMenuHaut", [(0, LILAC, 1), (0.45, LILAC, 0.5), (1, LILAC, 0)]),
                        ("DegradeMenuBas", [(0, LILAC, 0), (0.55, LILAC, 0.5), (1, LILAC, 1)])):
        defs = linear("G", stops)
        out[name] = svg(W, H, f'<rect width="{W}" height="{H}" fill="url(#G)"/>\n', defs, scale=0.25)
    # A unit square stretched over the bottom of the screen: lighter on top, so the band reads
    # as lit from above in the page's colour.
    defs = linear("RB", [(0, TINT_LIGHT), (0.08, TINT_MID), (1, TINT_DEEP)])
    out["BandeRappel"] = svg(1, 1, '<rect width="1" height="1" fill="url(#RB)"/>\n', defs)
    return out


# ---------------------------------------------------------------- pages and cards

@picture
def page():
    """A page of twelve cards: a dark glassy panel with a faint rim."""
    W, H = 45, 58
    defs = linear("PFBody", [(0, VIOLET, 0.55), (1, VIOLET_DEEP, 0.55)])
    body = rrect(0.4, 0.4, W - 0.8, H - 0.8, 3.2,
                 f'fill="url(#PFBody)" stroke="{LILAC}" stroke-opacity="0.5" stroke-width="{n(LINE * 0.8)}"')
    return {"PageFond": svg(W, H, body, defs)}


@picture
def card():
    """One alien's card: a violet tile with a glow where the alien stands and a floor shadow."""
    W, H = 13, 13.5
    defs = linear("CFBody", [(0, VIOLET_LIGHT), (1, VIOLET_DARK)])
    defs += radial("CFGlow", [(0, "#c9b3ff", 0.75), (0.6, "#a78be0", 0.25), (1, "#a78be0", 0)], 6.5, 6.2, 5.8,
                   user=True)
    x, y, w, h, r = 0.45, 0.35, W - 0.9, H - 0.9, 1.8
    body = rrect(x, y + 0.3, w, h, r, f'fill="{INK}" opacity="0.6"')
    body += rrect(x, y, w, h, r, f'fill="url(#CFBody)" stroke="{INK}" stroke-width="{n(LINE * 0.8)}"')
    body += rrect(x + 0.4, y + 0.4, w - 0.8, h - 0.8, r - 0.4, 'fill="url(#CFGlow)"')
    body += ellipse(6.5, 11.1, 3.6, 0.75, f'fill="{INK}" opacity="0.35"')
    body += rrect(x + 1.4, y + 0.75, w - 2.8, 0.45, 0.22, f'fill="{WHITE}" opacity="0.28"')
    out = {"CarteFond": svg(W, H, body, defs)}

    # The selected card's marker: a glowing cream frame just outside the card.
    MW, MH = 15, 15.5
    defs = blur_filter("CSBlur", 0.4)
    frame = rrect(0.9, 0.9, MW - 1.8, MH - 1.8, 2.3, "")
    body = group(frame, f'fill="none" stroke="{FLAME}" stroke-width="1.1" filter="url(#CSBlur)" opacity="0.9"')
    body += group(frame, f'fill="none" stroke="{CREAM}" stroke-width="0.7"')
    # Four corner sparkles so that the blink reads even on a bright card.
    for cx, cy in ((1.3, 1.3), (MW - 1.3, 1.3), (1.3, MH - 1.3), (MW - 1.3, MH - 1.3)):
        body += path(sparkle(cx, cy, 1.1), f'fill="{CREAM}"')
    out["CarteSelection"] = svg(MW, MH, body, defs)
    return out


@picture
def dots():
    """A page dot: a rounded light tile with a rim, tinted by its page's colour."""
    W = H = 2.2
    defs = linear("DTBody", [(0, TINT_LIGHT), (1, TINT_SHADE)])
    body = rrect(0.25, 0.25, W - 0.5, H - 0.5, 0.8,
                 f'fill="url(#DTBody)" stroke="{INK}" stroke-width="{n(LINE * 0.6)}"')
    return {"PageDot": svg(W, H, body, defs)}


# ---------------------------------------------------------------- roller

# The sleeve's centre in the roller's pictures (12 x 14, shared by sleeve and handle).
ROLLER_W, ROLLER_H = 12, 14
SLEEVE_CX, SLEEVE_CY, SLEEVE_W, SLEEVE_H = 6.0, 11.2, 10.6, 4.4


@picture
def roller():
    out = {}
    # The sleeve: a fluffy cylinder in light neutrals, the tint makes it the page's paint.
    defs = linear("RMBody", [(0, TINT_LIGHT), (0.35, TINT_MID), (1, TINT_SHADE)])
    x0, y0 = SLEEVE_CX - SLEEVE_W / 2, SLEEVE_CY - SLEEVE_H / 2
    body = rrect(x0, y0 + 0.3, SLEEVE_W, SLEEVE_H, 1.6, f'fill="{INK}" opacity="0.5"')
    body += rrect(x0, y0, SLEEVE_W, SLEEVE_H, 1.6, f'fill="url(#RMBody)" stroke="{INK}" stroke-width="{n(LINE)}"')
    # Nap: short strokes across the sleeve.
    nap = ""
    for i in range(9):
        x = x0 + 1.1 + i * (SLEEVE_W - 2.2) / 8
        nap += f"M{n(x)},{n(y0 + 1.3)} L{n(x + 0.25)},{n(y0 + SLEEVE_H - 0.9)} "
    body += path(nap, f'fill="none" stroke="{TINT_DEEP}" stroke-width="0.28" stroke-linecap="round" opacity="0.55"')
    body += rrect(x0 + 0.9, y0 + 0.55, SLEEVE_W - 1.8, 0.55, 0.27, f'fill="{WHITE}" opacity="0.8"')
    out["RouleauManchon"] = svg(ROLLER_W, ROLLER_H, body, defs)

    # The handle: a metal frame from the sleeve's right end up over its middle, and a grip.
    rx = SLEEVE_CX + SLEEVE_W / 2
    frame = (f"M{n(rx - 0.2)},{n(SLEEVE_CY)} L{n(rx + 0.9)},{n(SLEEVE_CY)} L{n(rx + 0.9)},{n(SLEEVE_CY - 4.2)} "
             f"L{n(SLEEVE_CX + 0.4)},{n(SLEEVE_CY - 5.6)} L{n(SLEEVE_CX + 0.4)},{n(SLEEVE_CY - 6.4)}")
    body = path(frame, f'fill="none" stroke="{INK}" stroke-width="{n(0.7 + 2 * LINE)}" stroke-linecap="round" stroke-linejoin="round"')
    body += path(frame, f'fill="none" stroke="#d7d3e6" stroke-width="0.7" stroke-linecap="round" stroke-linejoin="round"')
    defs = linear("RHGrip", [(0, ORANGE), (1, EMBER)], 0, 0, 1, 0)
    gx, gy, gw, gh = SLEEVE_CX + 0.4 - 1.1, 0.5, 2.2, SLEEVE_CY - 6.4 - 0.3
    body += rrect(gx, gy, gw, gh, 1.1, f'fill="url(#RHGrip)" stroke="{INK}" stroke-width="{n(LINE)}"')
    body += rrect(gx + 0.45, gy + 0.6, 0.45, gh - 1.2, 0.22, f'fill="{WHITE}" opacity="0.55"')
    out["RouleauManche"] = svg(ROLLER_W, ROLLER_H, body, defs)
    return out


@picture
def paint_drop():
    """A paint drop thrown by the roller, tinted with the alien's colour."""
    W = H = 1.2
    defs = radial("GPBody", [(0, TINT_LIGHT), (0.7, TINT_MID), (1, TINT_SHADE)], 0.4, 0.4, 0.6)
    body = circle(0.6, 0.6, 0.52, 'fill="url(#GPBody)"')
    body += circle(0.45, 0.42, 0.14, f'fill="{WHITE}" opacity="0.9"')
    return {"GouttePeinture": svg(W, H, body, defs)}


# ---------------------------------------------------------------- unlock button

BW, BH = 30, 10


def unlock_body(uid, paid):
    """Image A: a pill in light neutrals, tinted by the page's colour. The paid look carries a
    dark round plate on its left for the video sign."""
    m = 0.9
    x, y, w, h = m, m, BW - 2 * m, BH - 2 * m
    r = h / 2
    defs = linear(f"{uid}Body", [(0, TINT_LIGHT), (0.5, TINT_MID), (1, TINT_SHADE)])
    body = rrect(x, y + 0.45, w, h, r, f'fill="{INK}" opacity="0.6"')
    body += rrect(x, y, w, h, r, f'fill="url(#{uid}Body)" stroke="{INK}" stroke-width="{n(LINE)}"')
    body += rrect(x + r * 0.8, y + h * 0.14, w - r * 1.6, h * 0.16, h * 0.08, f'fill="{WHITE}" opacity="0.8"')
    if paid:
        body += circle(x + r, y + r, r - 0.9, f'fill="{INK}" opacity="0.85"')
    return svg(BW, BH, body, defs)


def padlock(cx, cy, s, open_):
    """A chunky padlock centred on (cx, cy), s units tall, shackle open or shut."""
    bw, bh = s * 0.82, s * 0.55
    bx, by = cx - bw / 2, cy - bh / 2 + s * 0.18
    sr = bw * 0.3
    lift = s * 0.16 if open_ else 0
    sx = cx + (bw * 0.12 if open_ else 0)
    shackle = (f"M{n(sx - sr)},{n(by + 0.1 - lift * 0.2)} L{n(sx - sr)},{n(by - s * 0.12 - lift)} "
               f"A{n(sr)},{n(sr)} 0 0 1 {n(sx + sr)},{n(by - s * 0.12 - lift)} L{n(sx + sr)},{n(by + 0.1 - lift * (1 if open_ else 0))}")
    out = path(shackle, f'fill="none" stroke="{INK}" stroke-width="{n(s * 0.16 + 2 * LINE)}" stroke-linecap="round"')
    out += path(shackle, f'fill="none" stroke="#d7d3e6" stroke-width="{n(s * 0.16)}" stroke-linecap="round"')
    out += rrect(bx, by, bw, bh, s * 0.12, f'fill="{FLAME}" stroke="{INK}" stroke-width="{n(LINE)}"')
    out += rrect(bx + 0.35, by + 0.35, bw - 0.7, bh * 0.25, s * 0.06, f'fill="{WHITE}" opacity="0.55"')
    out += circle(cx, by + bh * 0.5, s * 0.07, f'fill="{INK}"')
    out += rrect(cx - s * 0.035, by + bh * 0.5, s * 0.07, bh * 0.28, s * 0.03, f'fill="{INK}"')
    return out


@picture
def unlock_button():
    out = {"BoutonUnlock": unlock_body("BU", False), "BoutonUnlockPub": unlock_body("BP", True)}
    r = (BH - 1.8) / 2
    cx, cy = 0.9 + r, 0.9 + r
    # Image B, free look: an open padlock with a sparkle.
    body = padlock(cx + 0.2, cy, 6.0, True)
    body += path(sparkle(cx + 3.2, cy - 2.6, 1.0), f'fill="{CREAM}" stroke="{INK}" stroke-width="0.2"')
    out["BoutonUnlockIcone"] = svg(BW, BH, body)
    # Image B, paid look: a play sign on the dark plate (watch a video to unlock).
    tri = poly([(cx - 1.2, cy - 1.9), (cx + 2.0, cy), (cx - 1.2, cy + 1.9)])
    body = path(tri, f'fill="{CREAM}" stroke="{CREAM}" stroke-width="0.6" stroke-linejoin="round"')
    body += circle(cx, cy, r - 1.3, f'fill="none" stroke="{FLAME}" stroke-width="0.45"')
    out["BoutonUnlockIconePub"] = svg(BW, BH, body)
    return out


# ---------------------------------------------------------------- message panel

@picture
def message():
    out = {}
    # The panel behind the no-connection message: a dark violet card with a cream rim.
    W, H = 52, 44
    defs = linear("MPBody", [(0, VIOLET, 0.95), (1, VIOLET_DEEP, 0.95)])
    body = rrect(1, 1.4, W - 2, H - 2.4, 4, f'fill="{INK}" opacity="0.5"')
    body += rrect(1, 0.8, W - 2, H - 2.4, 4, f'fill="url(#MPBody)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
    body += rrect(4.2, 1.9, W - 8.4, 0.6, 0.3, f'fill="{LILAC}" opacity="0.45"')
    out["MessagePanneau"] = svg(W, H, body, defs)

    # No connection: a cloud with a slash through it.
    W, H = 14, 11
    cloud = ("M3.4,8.6 C1.6,8.6 0.9,7.2 1.2,6.0 C1.5,4.9 2.5,4.4 3.4,4.6 C3.7,2.6 5.3,1.4 7.1,1.5 "
             "C8.9,1.6 10.2,2.9 10.5,4.4 C11.9,4.3 13.0,5.4 12.9,6.7 C12.8,7.9 11.9,8.6 10.7,8.6 Z")
    defs = linear("NCBody", [(0, CREAM), (1, LILAC)])
    body = path(cloud, f'fill="{INK}" opacity="0.5" transform="translate(0,0.4)"')
    body += path(cloud, f'fill="url(#NCBody)" stroke="{INK}" stroke-width="{n(LINE)}" stroke-linejoin="round"')
    slash = "M3.0,10.2 L11.2,0.9"
    body += path(slash, f'fill="none" stroke="{INK}" stroke-width="{n(1.1 + 2 * LINE)}" stroke-linecap="round"')
    body += path(slash, f'fill="none" stroke="{RED}" stroke-width="1.1" stroke-linecap="round"')
    out["IconeHorsLigne"] = svg(W, H, body, defs)

    # The waiting sign: eight dots round a ring, fading behind the leading one; the game turns
    # it by one dot at a time.
    S = 10
    c, ring = S / 2, 3.6
    body = ""
    for i in range(8):
        a = math.radians(-90 + i * 45)
        op = 1 - i * 0.11
        rr = 0.95 - i * 0.06
        body += circle(c + ring * math.cos(a), c + ring * math.sin(a), rr + LINE * 0.6,
                       f'fill="{INK}" opacity="{n(op * 0.7)}"')
        body += circle(c + ring * math.cos(a), c + ring * math.sin(a), rr,
                       f'fill="{FLAME if i == 0 else CREAM}" opacity="{n(op)}"')
    out["AttenteAnneau"] = svg(S, S, body)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    count = 0
    for fn in PICTURES.values():
        for name, text in fn().items():
            with open(os.path.join(OUT, name + ".svg"), "w", encoding="ascii") as f:
                f.write(text)
            count += 1
    print(f"wrote {count} pictures to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
