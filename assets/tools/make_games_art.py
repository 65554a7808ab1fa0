#!/usr/bin/env python3
"""Writes the pictures of the desktop games service's screens (assets/images/games/*.svg):
the leaderboard panel, its rows and medals, and the achievement toast.

Run from anywhere: python3 assets/tools/make_games_art.py
The SVGs are committed; the build only rasterises them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F401,F403

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "games")

GOLD_TOP, GOLD_BOTTOM = "#ffe08a", "#f0a22a"
SILVER_TOP, SILVER_BOTTOM = "#f4f1ff", "#a9a3c8"
BRONZE_TOP, BRONZE_BOTTOM = "#ffc79a", "#c8703a"


def panel():
    """The leaderboard card: a deep violet card with a cream rim, a title band under the
    trophy, a faint inset well behind the ten rows and a foot band for the closing hint."""
    W, H = 56, 100
    m = 1.0
    x, y, w, h = m, m, W - 2 * m, H - 2 * m
    r = 4.5
    defs = linear("LPBody", [(0, VIOLET, 0.96), (0.55, VIOLET_DARK, 0.96), (1, VIOLET_DEEP, 0.97)])
    defs += linear("LPBand", [(0, VIOLET_LIGHT, 0.9), (1, VIOLET, 0.6)])
    defs += linear("LPGlow", [(0, FLAME, 0.0), (0.5, FLAME, 0.55), (1, FLAME, 0.0)], 0, 0, 1, 0)
    body = rrect(x, y + 0.8, w, h, r, f'fill="{INK}" opacity="0.5"')
    body += rrect(x, y, w, h, r, f'fill="url(#LPBody)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
    # Title band, its lower edge lit by a thin flame-coloured line.
    band_h = 17.5
    body += (f'<path d="M{n(x + LINE)},{n(y + band_h)} L{n(x + LINE)},{n(y + r)} '
             f'Q{n(x + LINE)},{n(y + LINE)} {n(x + r)},{n(y + LINE)} L{n(x + w - r)},{n(y + LINE)} '
             f'Q{n(x + w - LINE)},{n(y + LINE)} {n(x + w - LINE)},{n(y + r)} L{n(x + w - LINE)},{n(y + band_h)} Z" '
             f'fill="url(#LPBand)" opacity="0.55"/>\n')
    body += f'<rect x="{n(x + 3)}" y="{n(y + band_h - 0.2)}" width="{n(w - 6)}" height="0.4" fill="url(#LPGlow)"/>\n'
    # The well behind the rows (rows from y = 21.6 to 88.4 in the picture).
    body += rrect(2.6, 20.6, W - 5.2, 66.6, 3.6, f'fill="{VIOLET_DEEP}" opacity="0.55"')
    # Foot band.
    body += rrect(x + 8, 89.6, w - 16, 5.6, 2.8, f'fill="{VIOLET_DARK}" opacity="0.8"')
    # A highlight along the top rim.
    body += rrect(x + r * 0.9, y + 1.0, w - r * 1.8, 0.6, 0.3, f'fill="{LILAC}" opacity="0.45"')
    # A few stars in the band's corners.
    for cx, cy, rr in ((7, 6.5, 0.9), (10.5, 11.5, 0.55), (49, 7, 0.8), (45.5, 12.5, 0.5)):
        body += path(sparkle(cx, cy, rr), f'fill="{CREAM}" opacity="0.8"')
    return svg(W, H, body, defs)


def row(uid, own):
    W, H = 50, 5.8
    r = H / 2
    if own:
        defs = linear(f"{uid}Body", [(0, CREAM), (0.45, "#ffe3a3"), (1, ORANGE)])
        defs += blur_filter(f"{uid}Blur", 0.35)
        body = rrect(0.35, 0.35, W - 0.7, H - 0.7, r - 0.35,
                     f'fill="{ORANGE}" opacity="0.75" filter="url(#{uid}Blur)"')
        body += rrect(0.6, 0.6, W - 1.2, H - 1.2, r - 0.6,
                      f'fill="url(#{uid}Body)" stroke="{INK}" stroke-width="{n(LINE * 0.8)}"')
        body += rrect(r, 1.15, W - 2 * r, 0.5, 0.25, f'fill="{WHITE}" opacity="0.7"')
    else:
        defs = linear(f"{uid}Body", [(0, VIOLET, 0.85), (1, VIOLET_DARK, 0.85)])
        body = rrect(0.6, 0.6, W - 1.2, H - 1.2, r - 0.6,
                     f'fill="url(#{uid}Body)" stroke="{LILAC}" stroke-width="0.2" stroke-opacity="0.6"')
        body += rrect(r, 1.1, W - 2 * r, 0.35, 0.18, f'fill="{LILAC}" opacity="0.3"')
    return svg(W, H, body, defs)


def empty_row():
    """A free place on the board: only a faint dashed outline."""
    W, H = 50, 5.8
    r = H / 2
    body = rrect(0.8, 0.8, W - 1.6, H - 1.6, r - 0.8,
                 f'fill="{VIOLET_DEEP}" fill-opacity="0.35" stroke="{LILAC}" stroke-width="0.2" '
                 f'stroke-opacity="0.45" stroke-dasharray="0.9 0.7"')
    return svg(W, H, body)


def medal(uid, top, bottom):
    """A round medal the rank number is written on; a ribbon notch peeks above it."""
    S = 5.4
    c = S / 2
    defs = linear(f"{uid}Body", [(0, top), (1, bottom)])
    body = path(f"M{n(c - 1.5)},0.2 L{n(c - 0.5)},1.6 L{n(c + 0.5)},1.6 L{n(c + 1.5)},0.2 Z",
                f'fill="{RED}" stroke="{INK}" stroke-width="0.25" stroke-linejoin="round"')
    body += circle(c, c + 0.3, 2.25, f'fill="url(#{uid}Body)" stroke="{INK}" stroke-width="{n(LINE * 0.8)}"')
    body += circle(c, c + 0.3, 1.65, f'fill="none" stroke="{WHITE}" stroke-width="0.22" opacity="0.55"')
    body += path(f"M{n(c - 1.35)},{n(c - 0.3)} A1.5,1.5 0 0 1 {n(c - 0.2)},{n(c - 1.35)}",
                 f'fill="none" stroke="{WHITE}" stroke-width="0.3" stroke-linecap="round" opacity="0.8"')
    return svg(S, S, body, defs)


def you_tag():
    W, H = 8.4, 3.4
    body = rrect(0.3, 0.3, W - 0.6, H - 0.6, (H - 0.6) / 2,
                 f'fill="{VIOLET_DEEP}" opacity="0.18" stroke="{INK}" stroke-width="0.25"')
    return svg(W, H, body)


def trophy():
    """A flame-gold cup with two handles on a violet foot, in the game's sticker style."""
    W, H = 13, 13
    defs = linear("TRCup", [(0, GOLD_TOP), (1, GOLD_BOTTOM)])
    defs += radial("TRGlow", [(0, FLAME, 0.7), (1, FLAME, 0)])
    body = circle(6.5, 6.2, 6.2, 'fill="url(#TRGlow)"')
    cup = "M3.2,2.2 L9.8,2.2 L9.8,4.6 C9.8,7.4 8.4,8.6 6.5,8.8 C4.6,8.6 3.2,7.4 3.2,4.6 Z"
    handles = ("M3.3,3.1 C1.2,3.1 1.1,6.3 3.7,6.6 M9.7,3.1 C11.8,3.1 11.9,6.3 9.3,6.6")
    stem = rrect(5.7, 8.4, 1.6, 1.8, 0.3, "")
    foot = rrect(3.9, 10.0, 5.2, 1.7, 0.6, "")
    body += path(handles, f'fill="none" stroke="{INK}" stroke-width="{n(0.8 + 2 * LINE)}" stroke-linecap="round"')
    body += path(handles, f'fill="none" stroke="{GOLD_BOTTOM}" stroke-width="0.8" stroke-linecap="round"')
    body += sticker(path(cup) + stem, "url(#TRCup)")
    body += sticker(foot, VIOLET_LIGHT)
    body += path("M4.4,3.2 L4.4,5.0 C4.4,6.0 4.9,6.9 5.6,7.4", f'fill="none" stroke="{WHITE}" stroke-width="0.45" stroke-linecap="round" opacity="0.85"')
    pts = star_points(6.5, 5.0, 1.45, 0.65)
    body += path(poly(pts), f'fill="{CREAM}" stroke="{INK}" stroke-width="0.25" stroke-linejoin="round"')
    return svg(W, H, body, defs)


def toast():
    """The toast card: a dark violet pill with a flame rim light along its lower edge."""
    W, H = 54, 14
    m = 1.0
    x, y, w, h = m, m, W - 2 * m, H - 2 * m
    r = h / 2
    defs = linear("ATBody", [(0, VIOLET, 0.97), (1, VIOLET_DEEP, 0.97)])
    defs += linear("ATRim", [(0, FLAME, 0), (0.5, FLAME, 0.9), (1, FLAME, 0)], 0, 0, 1, 0)
    defs += blur_filter("ATBlur", 0.5)
    body = rrect(x, y + 0.7, w, h, r, f'fill="{INK}" opacity="0.55"')
    body += rrect(x + 2, y + h - 1.4, w - 4, 1.2, 0.6, f'fill="{ORANGE}" opacity="0.6" filter="url(#ATBlur)"')
    body += rrect(x, y, w, h, r, f'fill="url(#ATBody)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
    body += f'<rect x="{n(x + r)}" y="{n(y + h - 0.55)}" width="{n(w - 2 * r)}" height="0.35" fill="url(#ATRim)"/>\n'
    body += rrect(x + r, y + 1.0, w - 2 * r, 0.5, 0.25, f'fill="{LILAC}" opacity="0.45"')
    return svg(W, H, body, defs)


def badge():
    """The toast's icon: a gold star on a round flame badge with a sparkle."""
    S = 10
    c = S / 2
    defs = linear("ABBody", [(0, FLAME), (1, EMBER)])
    defs += linear("ABStar", [(0, WHITE), (1, CREAM)])
    body = circle(c, c + 0.35, 4.2, f'fill="{INK}" opacity="0.5"')
    body += circle(c, c, 4.2, f'fill="url(#ABBody)" stroke="{INK}" stroke-width="{n(LINE)}"')
    body += circle(c, c, 3.45, f'fill="none" stroke="{CREAM}" stroke-width="0.3" opacity="0.8"')
    pts = star_points(c, c + 0.2, 2.35, 1.05)
    body += path(poly(pts), f'fill="url(#ABStar)" stroke="{INK}" stroke-width="{n(LINE * 0.8)}" stroke-linejoin="round"')
    body += path(sparkle(8.4, 1.7, 1.2), f'fill="{WHITE}"')
    return svg(S, S, body, defs)


def pictures():
    return {
        "LeaderboardPanel": panel(),
        "LeaderboardRow": row("LR", False),
        "LeaderboardRowOwn": row("LO", True),
        "LeaderboardRowEmpty": empty_row(),
        "LeaderboardMedal1": medal("M1", GOLD_TOP, GOLD_BOTTOM),
        "LeaderboardMedal2": medal("M2", SILVER_TOP, SILVER_BOTTOM),
        "LeaderboardMedal3": medal("M3", BRONZE_TOP, BRONZE_BOTTOM),
        "LeaderboardYou": you_tag(),
        "LeaderboardTrophy": trophy(),
        "AchievementToast": toast(),
        "AchievementBadge": badge(),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in pictures().items():
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
