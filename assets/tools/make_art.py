#!/usr/bin/env python3
"""Writes the game's generated SVG art into assets/images/aliens and assets/images/world.

    python3 assets/tools/make_art.py            # rewrite the SVGs
    python3 assets/tools/make_art.py --sheets D  # also write review contact sheets (SVG) to D

The SVGs are committed; the build only rasterises them. Contact sheets are for looking at the
art (rasterise them with rsvg-convert) and are not part of the game.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_aliens  # noqa: E402
import art_world  # noqa: E402
from art_svg import num  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images"))

# The roster tints, so that the sheets show the aliens as the game colours them.
TINTS = [(153, 215, 11), (255, 201, 14), (94, 174, 255), (255, 130, 170)]
SKY = "#1d1447"


def write_all():
    counts = {}
    for folder, pics in (("aliens", art_aliens.pictures()), ("world", art_world.pictures())):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        for name, svg in pics:
            with open(os.path.join(ROOT, folder, name + ".svg"), "w", encoding="ascii") as f:
                f.write(svg)
            counts[folder] = counts.get(folder, 0) + 1
    return counts


def inner(svg, prefix):
    """The drawing of one picture as a nested <svg>, its ids made unique with a prefix."""
    svg = svg.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")
    view = re.search(r'viewBox="([^"]+)"', svg).group(1)
    body = svg[svg.index(">") + 1 : svg.rindex("</svg>")]
    return view, body


def tint_filter(fid, rgb):
    r, g, b = (c / 255 for c in rgb)
    return (
        f'<filter id="{fid}" color-interpolation-filters="sRGB"><feComponentTransfer>'
        f'<feFuncR type="linear" slope="{num(r)}"/><feFuncG type="linear" slope="{num(g)}"/>'
        f'<feFuncB type="linear" slope="{num(b)}"/></feComponentTransfer></filter>'
    )


def alien_cell(n, x, y, size, tint_id, gaze="-Centre", lids=None, uid=""):
    body_view, body = inner(art_aliens.body_svg(n), f"b{uid}")
    _, eyes = inner(art_aliens.eyes_svg(n, gaze), f"e{uid}")
    layers = f'<g filter="url(#{tint_id})">{body}</g>{eyes}'
    if lids:
        _, lid = inner(art_aliens.eyelids_svg(n, lids), f"l{uid}")
        layers += f'<g filter="url(#{tint_id})">{lid}</g>'
    return f'<svg x="{num(x)}" y="{num(y)}" width="{num(size)}" height="{num(size)}" viewBox="{body_view}">{layers}</svg>'


def sheet_tints():
    """All 24 shapes in the four roster tints, on the night sky colour."""
    cell, pad = 10, 1
    cols = 12
    rows = 8
    w, h = cols * cell + pad, rows * cell + pad
    defs = "".join(tint_filter(f"t{k}", c) for k, c in enumerate(TINTS))
    cells = []
    for k in range(4):
        for n in range(24):
            col, row = n % cols, k * 2 + n // cols
            cells.append(alien_cell(n, pad + col * cell, pad + row * cell, cell - pad, f"t{k}", uid=f"{k}_{n}_"))
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'<defs>{defs}</defs><rect width="{w}" height="{h}" fill="{SKY}"/>{"".join(cells)}</svg>'
    )


def sheet_states():
    """Each shape in every gaze and blink phase, plus burnt (black tint) and locked silhouette."""
    cell, pad = 10, 1
    cols = 8
    w, h = cols * cell + pad, 24 * cell + pad
    defs = tint_filter("tg", TINTS[0]) + tint_filter("tb", (0, 0, 0))
    cells = []
    for n in range(24):
        states = [
            ("-Centre", None, "tg"),
            ("-Gauche", None, "tg"),
            ("-Droite", None, "tg"),
            ("-Centre", "-A", "tg"),
            ("-Centre", "-B", "tg"),
            ("-Centre", "-C", "tg"),
            ("-Centre", None, "tb"),
        ]
        for c, (gaze, lids, tid) in enumerate(states):
            cells.append(alien_cell(n, pad + c * cell, pad + n * cell, cell - pad, tid, gaze, lids, uid=f"s{n}_{c}_"))
        # Locked card: body and eyes both black.
        view, body = inner(art_aliens.body_svg(n), f"kb{n}_")
        _, eyes = inner(art_aliens.eyes_svg(n, "-Centre"), f"ke{n}_")
        cells.append(
            f'<svg x="{pad + 7 * cell}" y="{pad + n * cell}" width="{cell - pad}" height="{cell - pad}" viewBox="{view}">'
            f'<g filter="url(#tb)">{body}{eyes}</g></svg>'
        )
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'<defs>{defs}</defs><rect width="{w}" height="{h}" fill="#6a5aa8"/>{"".join(cells)}</svg>'
    )


def place(svg, x, y, prefix, extra=""):
    """A world picture as a nested <svg> with its top-left corner at (x, y) in sheet units."""
    w = float(re.search(r'width="([^"]+)"', svg).group(1))
    h = float(re.search(r'height="([^"]+)"', svg).group(1))
    view, body = inner(svg, prefix)
    return f'<svg x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" viewBox="{view}" {extra}>{body}</svg>', w, h


def sheet_world_parts():
    """The flame and smoke cycles and the small world pieces, at world size, on the sky colour."""
    items = []
    x = 1
    for k in range(8):
        s, w, _ = place(art_world.flame_svg(k), x, 1, f"f{k}")
        items.append(s)
        x += w + 1
    x = 1
    for k in range(8):
        s, w, _ = place(art_world.smoke_svg(k), x, 19, f"s{k}")
        items.append(s)
        x += w + 1
    x = 1
    for name, svg in (
        ("bl", art_world.barrier_svg(False, False)),
        ("br", art_world.barrier_svg(True, False)),
        ("bb", art_world.barrier_svg(False, True)),
    ):
        s, w, _ = place(svg, x, 39, name)
        items.append(s)
        x += w + 1
    s, _, _ = place(art_world.flash_svg(), x, 39, "fl", 'style="overflow:visible"')
    items.append(s.replace('width="2" height="2"', 'width="16" height="16"'))
    s, _, _ = place(art_world.plank_svg(), 1, 57, "pl")
    items.append(s)
    s, _, _ = place(art_world.floor_svg(), 1, 63, "fo")
    items.append(s)
    w, h = 121, 68
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'<rect width="{w}" height="{h}" fill="{SKY}"/>{"".join(items)}</svg>'
    )


def sheet_scene(width, burnt):
    """A mock frame of the play scene laid out as the game lays it out (world y up, camera at 0)."""
    W, H = width, 126.0

    def sx(x):
        return x + W / 2

    def sy(y):
        return H / 2 - y

    items = []
    s, w, h = place(art_world.sky_svg(), sx(-47.5), sy(74), "sky")
    items.append(s)
    for name, svg, y in (("sb", art_world.stars_svg(False), 63), ("sf", art_world.stars_svg(True), 50)):
        items.append(place(svg, sx(-47.5), sy(y), name)[0])
        items.append(place(svg, sx(-47.5), sy(y - 126), name + "2")[0])
    lanes = [-23.625, -7.875, 7.875, 23.625]
    rows = [[1, 0, 0, 0], [0, 0, 0, 0], [1, 0, 1, 1], [1, 1, 0, 1], [0, 1, 1, 1], [1, 0, 0, 1], [1, 1, 0, 1], [0, 0, 1, 1]]
    for i in range(8):
        y = -54 + 18 * i
        items.append(place(art_world.floor_svg(), sx(-47.5), sy(y + 1.5), f"fl{i}")[0])
        for j, lane in enumerate(lanes):
            if rows[i][j]:
                flip = 'transform="translate(14,0) scale(-1,1)"' if (i + j) % 2 else ""
                fs, _, _ = place(art_world.flame_svg((i + 3 * j) % 8), 0, 0, f"fm{i}{j}")
                items.append(f'<g transform="translate({num(sx(lane - 7))},{num(sy(y + 1.2 + 15))})"><g {flip}>{fs}</g></g>')
    plank_y = -20.0
    tilt = 0 if burnt else -8
    alien_x = -9 if burnt else 12
    group = []
    group.append(place(art_world.plank_svg(), sx(-30), sy(plank_y + 2), "pk")[0])
    group.append(place(art_world.barrier_svg(False, False), sx(-30), sy(plank_y + 1.4 + 8), "bl")[0])
    group.append(place(art_world.barrier_svg(True, False), sx(27), sy(plank_y + 1.4 + 8), "br")[0])
    tint = "tb" if burnt else "t2"
    group.append(alien_cell(9 if burnt else 0, sx(alien_x - 4), sy(plank_y + 1.4 + 8), 8, tint, "-Gauche" if not burnt else "-Centre", uid="al"))
    items.append(f'<g transform="rotate({-tilt} {num(sx(0))} {num(sy(plank_y))})">{"".join(group)}</g>')
    if burnt:
        items.append(place(art_world.smoke_svg(3), sx(alien_x - 5), sy(plank_y + 5.2 + 13 + 9), "sm")[0])
    else:
        fl, _, _ = place(art_world.flash_svg(), 0, 0, "fx")
        items.append(f'<g transform="translate({num(sx(-28.5 - 8))},{num(sy(plank_y + 6 + 8))}) scale(8)">{fl}</g>')
    items.append(place(art_world.band_svg(art_world.SKY_TOP, True), sx(-47.5), sy(H / 2), "gt")[0])
    items.append(place(art_world.band_svg(art_world.SKY_BOTTOM, False), sx(-47.5), sy(-H / 2 + 31), "gb")[0])
    defs = tint_filter("t2", TINTS[2]) + tint_filter("tb", (0, 0, 0))
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(W)}" height="{num(H)}" viewBox="0 0 {num(W)} {num(H)}">'
        f'<defs>{defs}</defs>{"".join(items)}</svg>'
    )


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sheets", metavar="DIR", help="also write review contact sheets (SVG) here")
    args = ap.parse_args()
    counts = write_all()
    print(", ".join(f"{v} pictures in {k}/" for k, v in counts.items()))
    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)
        for name, text in (
            ("aliens_tints", sheet_tints()),
            ("aliens_states", sheet_states()),
            ("world_parts", sheet_world_parts()),
            ("scene_wide", sheet_scene(94.5, burnt=False)),
            ("scene_narrow", sheet_scene(63, burnt=True)),
        ):
            with open(os.path.join(args.sheets, name + ".svg"), "w", encoding="ascii") as f:
                f.write(text)


if __name__ == "__main__":
    main()
