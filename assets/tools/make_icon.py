#!/usr/bin/env python3
"""Writes the application icon, assets/icon/glowcrater.svg: the alien on its plank over the
glowing crater, on a rounded night-sky tile. The build rasterises it at the desktop's usual
sizes.

    python3 assets/tools/make_icon.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_aliens  # noqa: E402
import art_world  # noqa: E402
from make_art import inner, tint_filter  # noqa: E402

OUT = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "icon", "glowcrater.svg")
)
SIZE = 256
GREEN = (153, 215, 11)  # the first roster tint, the alien players meet first


def icon_svg():
    plank_view, plank = inner(art_world.plank_svg(), "p")
    body_view, body = inner(art_aliens.body_svg(0), "b")
    _, eyes = inner(art_aliens.eyes_svg(0, "-Centre"), "e")
    pw, ph = (float(v) for v in plank_view.split()[2:])
    bw, bh = (float(v) for v in body_view.split()[2:])
    defs = (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#1d1447"/><stop offset="0.62" stop-color="#48278c"/>'
        '<stop offset="1" stop-color="#ff8f2e"/></linearGradient>'
        '<radialGradient id="glow" cx="128" cy="250" r="150" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#ffc35a" stop-opacity="0.95"/>'
        '<stop offset="0.45" stop-color="#ff6a2e" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#ff6a2e" stop-opacity="0"/></radialGradient>'
        '<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="52"/></clipPath>'
        + tint_filter("tint", GREEN)
    )
    stars = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fffada"/>'
        for x, y, r in ((52, 50, 3.2), (196, 42, 2.6), (160, 78, 2), (84, 92, 1.8), (214, 104, 2.4))
    )
    # The crater's rim: two dark ridges in front of the glow.
    rim = (
        '<path d="M8,214Q64,186 128,196Q192,186 248,214V248H8Z" fill="#2c175e"/>'
        '<path d="M8,232Q70,214 128,222Q186,214 248,232V248H8Z" fill="#1b1038"/>'
    )
    # The plank, 200 px wide, tilted a little, with the alien sliding down its left half.
    plank_w = 200.0
    plank_s = plank_w / pw
    alien_w = 104.0
    alien_s = alien_w / bw
    rider = (
        '<g transform="translate(128,168) rotate(-12)">'
        f'<g transform="translate({-plank_w / 2:.2f},{-ph * plank_s / 2:.2f}) scale({plank_s:.4f})">'
        f"{plank}</g>"
        f'<g transform="translate({-alien_w / 2 - 30:.2f},{-bh * alien_s + 13:.2f}) scale({alien_s:.4f})">'
        f'<g filter="url(#tint)">{body}</g>{eyes}</g>'
        "</g>"
    )
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">\n<defs>{defs}</defs>\n'
        '<g clip-path="url(#tile)">'
        f'<rect width="{SIZE}" height="{SIZE}" fill="url(#sky)"/>{stars}'
        f'<rect width="{SIZE}" height="{SIZE}" fill="url(#glow)"/>{rim}{rider}</g>\n'
        '<rect x="10" y="10" width="236" height="236" rx="50" fill="none" stroke="#1b1038" '
        'stroke-width="4"/>\n</svg>\n'
    )


if __name__ == "__main__":
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="ascii") as f:
        f.write(icon_svg())
    print(OUT)
