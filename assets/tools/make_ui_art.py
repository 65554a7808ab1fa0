#!/usr/bin/env python3
"""Writes the game's interface pictures (assets/images/ui/*.svg).

Run from anywhere: python3 assets/tools/make_ui_art.py
The SVGs are committed; the build only rasterises them.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import *  # noqa: E402,F401,F403
from glyphs import glyph_elements, line_of, lettering  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images", "ui")
PICTURES = {}


def picture(fn):
    """Registers a function that returns {name: svg text}."""
    PICTURES[fn.__name__] = fn
    return fn


# ---------------------------------------------------------------- digits

def digit_svg(d, w, h, stroke, line, glow):
    margin = stroke / 2 + line + glow * 0.8
    bw, bh = w - 2 * margin, h - 2 * margin
    gw = bw * (0.86 if d == "1" else 1.0)
    els = glyph_elements(d, (w - gw) / 2, margin, gw, bh)
    defs, body = lettering(f"D{d}", els, stroke, line, margin, h - margin, glow_size=glow)
    return svg(w, h, body, defs)


@picture
def digits():
    out = {}
    for d in "0123456789":
        # Nearly the whole 9-unit pitch of the score row, so that a number reads as one.
        out[f"Digit{d}"] = digit_svg(d, 8.6, 11.5, 2.05, LINE, 0.55)
        out[f"DigitSmall{d}"] = digit_svg(d, 2.25, 3.25, 0.66, 0.2, 0.16)
    return out



# ---------------------------------------------------------------- buttons and cards

def round_button(uid, size, fill_top=VIOLET_LIGHT, fill_bottom=VIOLET_DARK, rim=CREAM):
    """A round button filling a size x size picture: violet body, cream rim, one highlight."""
    c = size / 2
    r = c - LINE * 1.6
    defs = linear(f"{uid}Body", [(0, fill_top), (1, fill_bottom)])
    body = circle(c, c + 0.35, r + LINE / 2, f'fill="{INK}" opacity="0.55"')  # a little drop shadow
    body += circle(c, c, r, f'fill="url(#{uid}Body)" stroke="{rim}" stroke-width="{n(LINE)}"')
    body += path(
        f"M{n(c - r * 0.74)},{n(c - r * 0.3)} A{n(r * 0.8)},{n(r * 0.8)} 0 0 1 {n(c + r * 0.05)},{n(c - r * 0.8)}",
        f'fill="none" stroke="{WHITE}" stroke-width="{n(r * 0.13)}" stroke-linecap="round" opacity="0.45"',
    )
    return defs, body


def cross(c, arm, stroke):
    """An X centred on (c, c) as a chunky sticker stroke."""
    d = f"M{n(c - arm)},{n(c - arm)} L{n(c + arm)},{n(c + arm)} M{n(c + arm)},{n(c - arm)} L{n(c - arm)},{n(c + arm)}"
    out = path(d, f'fill="none" stroke="{INK}" stroke-width="{n(stroke + 2 * LINE)}" stroke-linecap="round"')
    out += path(d, f'fill="none" stroke="{CREAM}" stroke-width="{n(stroke)}" stroke-linecap="round"')
    return out


def pill(uid, w, h, dark):
    """The wide action button: a pill with a soft glow (light) or a cream rim (dark)."""
    m = 1.25
    x, y, pw, ph = m, m, w - 2 * m, h - 2 * m
    r = ph / 2
    defs = blur_filter(f"{uid}Blur", 0.45)
    if dark:
        defs += linear(f"{uid}Body", [(0, VIOLET), (1, VIOLET_DARK)])
        body = rrect(x, y + 0.35, pw, ph, r, f'fill="{INK}" opacity="0.55"')
        body += rrect(x, y, pw, ph, r, f'fill="url(#{uid}Body)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
        body += rrect(x + r * 0.8, y + ph * 0.09, pw - r * 1.6, ph * 0.1, ph * 0.05, f'fill="{LILAC}" opacity="0.35"')
    else:
        defs += linear(f"{uid}Body", [(0, CREAM), (0.45, "#ffe3a3"), (1, ORANGE)])
        body = rrect(x - 0.3, y - 0.3, pw + 0.6, ph + 0.6, r + 0.3,
                     f'fill="{ORANGE}" opacity="0.8" filter="url(#{uid}Blur)"')
        body += rrect(x, y, pw, ph, r, f'fill="url(#{uid}Body)" stroke="{INK}" stroke-width="{n(LINE)}"')
        body += rrect(x + r * 0.8, y + ph * 0.08, pw - r * 1.6, ph * 0.1, ph * 0.05, f'fill="{WHITE}" opacity="0.75"')
    return svg(w, h, body, defs)


def card(uid, w, h, radius):
    """A dark translucent violet card with a cream rim and a soft highlight along its top."""
    m = 1.0
    x, y, cw, ch = m, m * 0.8, w - 2 * m, h - 2 * m
    defs = linear(f"{uid}Body", [(0, VIOLET, 0.9), (1, VIOLET_DEEP, 0.88)])
    body = rrect(x, y + 0.6, cw, ch, radius, f'fill="{INK}" opacity="0.45"')
    body += rrect(x, y, cw, ch, radius, f'fill="url(#{uid}Body)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
    body += rrect(x + radius * 0.8, y + 1.0, cw - radius * 1.6, 0.6, 0.3, f'fill="{LILAC}" opacity="0.45"')
    return defs, body


@picture
def buttons():
    out = {"ButtonWide": pill("BW", 40, 10, dark=False), "ButtonWideDark": pill("BD", 40, 10, dark=True)}
    defs, body = round_button("BR", 10)
    out["ButtonRound"] = svg(10, 10, body, defs)
    out["IconClose"] = svg(5, 5, cross(2.5, 1.2, 1.1))
    defs, body = round_button("BQ", 8)
    out["ButtonQuit"] = svg(8, 8, body + cross(4, 1.25, 1.0), defs)
    defs, body = round_button("BP", 10)
    bars = rrect(3.0, 2.8, 1.5, 4.4, 0.75, "") + rrect(5.5, 2.8, 1.5, 4.4, 0.75, "")
    out["ButtonPause"] = svg(10, 10, body + sticker(bars, CREAM), defs)
    # The pause screen's resume button: a rounded play triangle, a touch right of centre.
    defs, body = round_button("BY", 10)
    tri = path("M4.1,3.0 Q3.6,2.7 3.6,3.3 L3.6,6.7 Q3.6,7.3 4.1,7.0 L7.1,5.3 Q7.6,5.0 7.1,4.7 Z",
               'stroke-linejoin="round"')
    out["ButtonPlay"] = svg(10, 10, body + sticker(tri, CREAM), defs)
    return out


@picture
def focus_ring():
    """The keys' focus: a cream rim on an ink line in an orange glow, drawn sliced round the
    focused button (its borders are the 4.5 units of each side that hold the corners)."""
    w = 12
    inset, r = 1.5, 3.0
    defs = blur_filter("FRGlow", 0.5)
    body = rrect(inset, inset, w - 2 * inset, w - 2 * inset, r,
                 f'fill="none" stroke="{ORANGE}" stroke-width="1.4" opacity="0.9" filter="url(#FRGlow)"')
    body += rrect(inset, inset, w - 2 * inset, w - 2 * inset, r,
                  f'fill="none" stroke="{INK}" stroke-width="{n(LINE * 2.6)}"')
    body += rrect(inset, inset, w - 2 * inset, w - 2 * inset, r,
                  f'fill="none" stroke="{CREAM}" stroke-width="{n(LINE * 1.4)}"')
    return {"FocusRing": svg(w, w, body, defs)}


@picture
def new_best():
    """The new best's ribbon (its words are set by the game) and the sparkles around it."""
    W, H = 32, 9
    defs = linear("NBBody", [(0, CREAM), (0.5, "#ffe3a3"), (1, ORANGE)])
    defs += blur_filter("NBBlur", 0.5)
    # Two folded tails behind a pill.
    tails = (path("M4.5,3 L0.6,3.6 L2.4,5.6 L0.6,7.6 L5.5,7.6 Z") +
             path(f"M{W - 4.5},3 L{W - 0.6},3.6 L{W - 2.4},5.6 L{W - 0.6},7.6 L{W - 5.5},7.6 Z"))
    body = sticker(tails, EMBER)
    body += rrect(3.2, 0.9, W - 6.4, 6.6, 3.3, f'fill="{ORANGE}" opacity="0.8" filter="url(#NBBlur)"')
    body += rrect(3.5, 1.2, W - 7, 6.0, 3.0, f'fill="url(#NBBody)" stroke="{INK}" stroke-width="{n(LINE)}"')
    body += rrect(6.0, 1.75, W - 12, 0.6, 0.3, f'fill="{WHITE}" opacity="0.75"')
    out = {"RibbonNewBest": svg(W, H, body, defs)}
    S = 4
    sp = path(sparkle(S / 2, S / 2, 1.6))
    out["Sparkle"] = svg(S, S, group(sp, f'fill="{FLAME}" filter="url(#SPBlur)"') + group(sp, f'fill="{CREAM}"'),
                         blur_filter("SPBlur", 0.25))
    return out


@picture
def cards():
    out = {}
    defs, body = card("PC", 56, 64, 4.5)
    out["PanelCard"] = svg(56, 64, body, defs)
    # The options card: a title band on top and three inset rows, one per switch. The card
    # hangs low from the picture's centre (14.5 above it, 29.5 below), and the picture's top part
    # stays clear, so that the panel's top sits under the start screen's buttons.
    w, h, above, below = 44, 59, 14.5, 29.5
    top = h / 2 - above
    defs, body = card("OP", w, above + below + 2.0, 4.0)
    body = group(body, f'transform="translate(0,{n(top - 0.8)})"')
    for row_y in (1.75, -10.25, -22.25):
        c = h / 2 - row_y
        body += rrect(3.0, c - 5.25, w - 6.0, 10.5, 5.25, f'fill="{VIOLET_DEEP}" opacity="0.7"')
    out["OptionsPanel"] = svg(w, h, body, defs)
    return out


# ---------------------------------------------------------------- icons

@picture
def icons():
    out = {}
    # Privacy: an orange shield with a cream check.
    shield = ("M6,0.9 C7.9,1.9 9.6,2.2 10.9,2.1 L10.9,5.6 C10.9,8.4 8.8,10.3 6,11.2 "
              "C3.2,10.3 1.1,8.4 1.1,5.6 L1.1,2.1 C2.4,2.2 4.1,1.9 6,0.9 Z")
    defs = linear("SHBody", [(0, FLAME), (1, EMBER)])
    defs += '<clipPath id="SHLeft"><rect x="0" y="0" width="6" height="12"/></clipPath>\n'
    body = path(shield, f'fill="{INK}" opacity="0.5" transform="translate(0,0.35)"')
    body += path(shield, 'fill="url(#SHBody)"')
    body += path(shield, f'fill="{WHITE}" opacity="0.22" clip-path="url(#SHLeft)"')
    body += path(shield, f'fill="none" stroke="{INK}" stroke-width="{n(LINE)}" stroke-linejoin="round"')
    tick = "M3.7,6.0 L5.3,7.6 L8.4,4.3"
    body += path(tick, f'fill="none" stroke="{INK}" stroke-width="{n(1.3 + 2 * LINE)}" stroke-linecap="round" stroke-linejoin="round"')
    body += path(tick, f'fill="none" stroke="{CREAM}" stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round"')
    out["IconShield"] = svg(12, 12, body, defs)

    # Rating: a chunky rounded star.
    pts = star_points(3.5, 3.8, 2.5, 1.28)
    d = poly(pts)
    defs = linear("STBody", [(0, FLAME), (1, ORANGE)])
    body = path(d, f'fill="{INK}" stroke="{INK}" stroke-width="{n(0.9 + 2 * LINE)}" stroke-linejoin="round"')
    body += path(d, f'fill="url(#STBody)" stroke="url(#STBody)" stroke-width="0.9" stroke-linejoin="round"')
    body += path(f"M{n(pts[9][0] + 0.05)},{n(pts[9][1] + 0.25)} L{n(pts[0][0] - 0.25)},{n(pts[0][1] + 0.8)}",
                 f'fill="none" stroke="{WHITE}" stroke-width="0.42" stroke-linecap="round" opacity="0.85"')
    out["IconStar"] = svg(7, 7, body, defs)
    return out


# ---------------------------------------------------------------- the first scene's backdrop

def flame_path(x, base, w, h, lean=0.0):
    """A flame tongue standing on (x, base): round belly, pointed tip leaning a little."""
    tx = x + lean * w
    return (f"M{n(x - w / 2)},{n(base - h * 0.3)} C{n(x - w / 2)},{n(base + h * 0.05)} {n(x + w / 2)},{n(base + h * 0.05)} "
            f"{n(x + w / 2)},{n(base - h * 0.3)} C{n(x + w / 2)},{n(base - h * 0.6)} {n(tx + w * 0.1)},{n(base - h * 0.75)} "
            f"{n(tx)},{n(base - h)} C{n(tx - w * 0.15)},{n(base - h * 0.7)} {n(x - w / 2)},{n(base - h * 0.6)} "
            f"{n(x - w / 2)},{n(base - h * 0.3)} Z")


def building(x, base, w, h, kind, rnd):
    """One rounded city block as a path, plus the spots where windows can be lit."""
    top = base - h
    r = min(w * 0.35, 1.6)
    shapes = []
    if kind == "dome":
        shapes.append(rrect(x, top + w * 0.35, w, h - w * 0.35 + 2, 0.6))
        shapes.append(ellipse(x + w / 2, top + w * 0.4, w / 2, w * 0.42))
    elif kind == "spire":
        shapes.append(rrect(x, top, w, h + 2, r))
        shapes.append(rrect(x + w / 2 - 0.3, top - 4.5, 0.6, 5, 0.3))
    elif kind == "step":
        shapes.append(rrect(x, top + 3.5, w, h - 1.5, r))
        shapes.append(rrect(x + w * 0.22, top, w * 0.56, h, r))
    else:
        shapes.append(rrect(x, top, w, h + 2, r))
    spots = []
    cols = max(1, int((w - 1.2) / 1.7))
    gap = (w - cols * 0.9) / (cols + 1)
    yy = top + (w * 0.5 if kind == "dome" else 2.0)
    while yy < base - 2.5:
        for c in range(cols):
            spots.append((x + gap + c * (0.9 + gap), yy))
        yy += 2.4
    antenna = (x + w / 2, top - 4.5) if kind == "spire" else None
    return "".join(shapes), spots, antenna


@picture
def first_backdrop():
    W, H = 95, 148
    rnd = random.Random(7)
    defs = linear("FBSky", [(0, "#0b0827"), (0.3, "#1a1049"), (0.58, "#33196a"), (0.72, "#4f237c"),
                            (0.8, "#7a3380"), (0.9, "#a8476f")], 0, 0, 0, H, user=True)
    defs += radial("FBGlow", [(0, FLAME, 0.85), (0.35, ORANGE, 0.45), (1, EMBER, 0)], 47.5, 128, 46, user=True)
    defs += blur_filter("FBBlur", 0.35)
    defs += blur_filter("FBFlameBlur", 0.9)
    defs += linear("FBRidge", [(0, "#3a2070"), (1, "#2a1660")], 0, 105, 0, 130, user=True)
    body = f'<rect width="{W}" height="{H}" fill="url(#FBSky)"/>\n'

    # The far layer of stars: many small, dim points, thinning out towards the horizon.
    far = ""
    for _ in range(230):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 112) ** 1.08 * 0.9
        if rnd.random() < y / 120:
            continue
        far += circle(x, y, rnd.uniform(0.1, 0.2), f'opacity="{n(rnd.uniform(0.35, 0.8))}"')
    body += group(far, f'fill="{LILAC}"')
    # The near layer: fewer, larger, cream; a few twinkle.
    near = ""
    for _ in range(42):
        x, y = rnd.uniform(2, W - 2), rnd.uniform(2, 96)
        near += circle(x, y, rnd.uniform(0.26, 0.42), f'opacity="{n(rnd.uniform(0.7, 1))}"')
    body += group(near, f'fill="{CREAM}"')
    twinkles = [(22, 16, 1.5), (33, 44, 1.1), (57, 12, 1.3), (83, 48, 1.2), (18, 70, 1.0), (77, 82, 1.1),
                (48, 30, 0.9), (8, 36, 1.2), (89, 20, 1.0)]
    tw = "".join(path(sparkle(x, y, r)) for x, y, r in twinkles)
    body += group(tw, f'fill="{CREAM}" filter="url(#FBBlur)" opacity="0.8"')
    body += group(tw, f'fill="{CREAM}"')

    # The moon is a picture of its own, which the first scene keeps in the screen's top right
    # corner, clear of the title on every screen.

    # The glow of the crater rising behind the skyline.
    body += f'<rect x="0" y="70" width="{W}" height="{H - 70}" fill="url(#FBGlow)"/>\n'

    # The far crater rim: a long low ridge with a warm rim light on its crest.
    ridge = ("M0,110 C7,106 13,105 20,106.5 C27,108 31,113 38,115 C44,116.5 51,116.5 57,115 "
             "C64,113 68,108 75,106.5 C82,105 88,106 95,109 L95,148 L0,148 Z")
    body += path(ridge, f'fill="none" stroke="{FLAME}" stroke-width="1.6" opacity="0.6" filter="url(#FBBlur)"')
    body += path(ridge, 'fill="url(#FBRidge)"')

    # The city inside the crater: a back row standing against the glow, flames on the crater
    # floor, and a lower front row with gaps through which the flames show.
    back = [(9, 7, 16, "box"), (18, 5, 25, "spire"), (25, 8, 17, "dome"), (34, 6, 29, "box"),
            (42, 9, 22, "step"), (53, 5, 34, "spire"), (60, 8, 19, "dome"), (69, 6, 26, "box"),
            (77, 7, 20, "step"), (86, 6, 14, "box")]
    front = [(3, 8, 9, "box"), (13, 7, 13, "dome"), (26, 7, 15, "step"), (37, 9, 10, "dome"),
             (51, 6, 14, "box"), (62, 9, 12, "dome"), (77, 6, 11, "spire"), (86, 8, 8, "box")]
    flames = [(22.5, 138, 2.6, 6.5, -0.2), (34.5, 138, 2.4, 5.5, 0.2), (48.5, 138, 3.2, 8.5, -0.15),
              (59, 138, 2.4, 6, 0.25), (73.5, 138, 3.4, 8, 0.15), (83.5, 138, 2.2, 5, -0.2)]
    for row, base, colour, lit_share in ((back, 134, "#1d0f45", 0.11), (front, 139, "#120928", 0.09)):
        shapes, spots, tips = "", [], []
        for x, w, h, kind in row:
            sh, sp, tip = building(x, base, w, h, kind, rnd)
            shapes += sh
            spots += sp
            if tip:
                tips.append(tip)
        body += group(shapes, f'fill="{colour}"')
        lit = ""
        for x, y in spots:
            if rnd.random() < lit_share:
                c = CREAM if rnd.random() < 0.6 else FLAME
                lit += rrect(x, y, 0.9, 1.2, 0.3, f'fill="{c}"')
        body += group(lit, f'filter="url(#FBBlur)" opacity="0.8"') + lit
        glowing = "".join(circle(x, y, 0.55) for x, y in tips)
        body += group(glowing, f'fill="{EMBER}" filter="url(#FBBlur)"') + group(glowing, f'fill="{FLAME}"')
        if row is back:
            fl = "".join(path(flame_path(*f)) for f in flames)
            body += group(fl, f'fill="{ORANGE}" filter="url(#FBFlameBlur)" opacity="0.9"')
            body += group(fl, f'fill="{ORANGE}"')
            inner = "".join(path(flame_path(x, b, w * 0.55, h * 0.55, l)) for x, b, w, h, l in flames)
            body += group(inner, f'fill="{FLAME}"')

    # Embers drifting up from the crater.
    em = ""
    for _ in range(26):
        x, y = rnd.uniform(14, 81), rnd.uniform(96, 126)
        em += circle(x, y, rnd.uniform(0.15, 0.32), f'opacity="{n(rnd.uniform(0.5, 1))}"')
    body += group(em, f'fill="{FLAME}"')

    # The near lip of the crater closing the bottom, low in the middle.
    lip = "M0,126 C14,130 30,137.5 47.5,138.5 C65,137.5 81,130 95,126 L95,148 L0,148 Z"
    body += path(lip, 'fill="#0d0722"')
    body += path("M0,126 C14,130 30,137.5 47.5,138.5 C65,137.5 81,130 95,126",
                 f'fill="none" stroke="{ORANGE}" stroke-width="{n(LINE)}" opacity="0.6"')
    return {"FirstBackdrop": svg(W, H, body, defs, scale=0.5)}


@picture
def moon():
    """A crescent moon with a faint halo, 20 units across with the halo."""
    S = 20
    c = S / 2
    defs = radial("MNGlow", [(0, CREAM, 0.3), (0.55, CREAM, 0.1), (1, CREAM, 0)], c, c, c, user=True)
    body = circle(c, c, c, 'fill="url(#MNGlow)"')
    body += path(f"M{n(c)},{n(c - 5.8)} A5.8,5.8 0 1 0 {n(c + 5.4)},{n(c + 2.2)} A4.6,4.6 0 1 1 {n(c)},{n(c - 5.8)} Z",
                 f'fill="{CREAM}"')
    return {"Moon": svg(S, S, body, defs)}


# ---------------------------------------------------------------- curtain

def curtain_left(uid):
    """The left half of the curtain; its inner (centre) edge is on the right. No circles: the
    halves are stretched unevenly to cover the screen."""
    W, H = 34, 128
    fold = W / 5
    hem = 117.5  # top of the hem at the troughs of the folds
    defs = linear(f"{uid}Fold", [(0, "#200e4a"), (0.3, "#43248a"), (0.56, "#6440ae"), (0.74, "#43248a"),
                                 (1, "#200e4a")], 0, 0, fold, 0, user=True, spread="repeat")
    defs += linear(f"{uid}Top", [(0, INK, 0.75), (1, INK, 0)], 0, 0, 0, 14, user=True)
    defs += linear(f"{uid}Outer", [(0, INK, 0.55), (1, INK, 0)], 0, 0, 6, 0, user=True)
    defs += linear(f"{uid}Light", [(0, ORANGE, 0), (1, ORANGE, 0.32)], 0, 98, 0, hem + 2, user=True)
    defs += linear(f"{uid}Hem", [(0, FLAME), (0.45, ORANGE), (1, EMBER)], 0, hem, 0, H, user=True)
    defs += blur_filter(f"{uid}Blur", 0.6)
    body = f'<rect width="{W}" height="{H}" fill="url(#{uid}Fold)"/>\n'
    # One highlight down each fold's crest, and a soft crease at each trough.
    crests = "".join(f"M{n(k * fold + fold * 0.56)},3 L{n(k * fold + fold * 0.56)},{n(hem)} " for k in range(5))
    body += path(crests, f'fill="none" stroke="{LILAC}" stroke-width="{n(LINE)}" stroke-linecap="round" opacity="0.45"')
    troughs = "".join(f"M{n(k * fold)},0 L{n(k * fold)},{n(hem + 2)} " for k in range(1, 5))
    body += path(troughs, f'fill="none" stroke="{INK}" stroke-width="{n(LINE)}" opacity="0.5"')
    body += f'<rect width="{W}" height="14" fill="url(#{uid}Top)"/>\n'
    body += f'<rect width="6" height="{H}" fill="url(#{uid}Outer)"/>\n'
    body += f'<rect y="98" width="{W}" height="{H - 98}" fill="url(#{uid}Light)"/>\n'
    # The hem: its top edge sags a little at each crest, following the folds.
    wave = f"M0,{n(hem)}"
    for k in range(5):
        x0 = k * fold
        wave += f" Q{n(x0 + fold * 0.56)},{n(hem + 3.2)} {n(x0 + fold)},{n(hem)}"
    hem_shape = wave + f" L{W},{H} L0,{H} Z"
    body += path(wave, f'fill="none" stroke="{FLAME}" stroke-width="1.8" filter="url(#{uid}Blur)" opacity="0.9"')
    body += path(hem_shape, f'fill="url(#{uid}Hem)"')
    body += path(wave, f'fill="none" stroke="{INK}" stroke-width="{n(LINE)}"')
    hl = f"M0.8,{n(hem + 1.0)}"
    for k in range(5):
        x0 = k * fold
        hl += f" Q{n(x0 + fold * 0.56)},{n(hem + 4.2)} {n(x0 + fold)},{n(hem + 1.0)}"
    body += path(hl, f'fill="none" stroke="{CREAM}" stroke-width="{n(LINE)}" opacity="0.8"')
    # A fringe of short tassels along the bottom.
    fringe = "".join(f"M{n(x)},{n(H - 3.2)} L{n(x)},{n(H - 0.8)} " for x in [0.9 + i * 1.3 for i in range(26)])
    body += path(fringe, f'fill="none" stroke="{EMBER}" stroke-width="{n(LINE)}" stroke-linecap="round" opacity="0.8"')
    # The cream trim down the inner edge, outlined like every other piece.
    trim_x = W - 1.6
    body += f'<rect x="{n(trim_x)}" y="0" width="1.6" height="{H}" fill="{CREAM}"/>\n'
    body += f'<rect x="{n(trim_x + 0.9)}" y="0" width="0.35" height="{H}" fill="{WHITE}" opacity="0.9"/>\n'
    body += path(f"M{n(trim_x)},0 L{n(trim_x)},{H}", f'fill="none" stroke="{INK}" stroke-width="{n(LINE)}"')
    return W, H, defs, body


# Below the shade of the top edge and above the warm light over the hem, the curtain's rows are
# all alike: the picture keeps its two ends and one unit of plain folds between them, and the
# game draws it sliced (the ends at their size, the folds stretched to the screen's height).
# The ends' heights are the slice borders the curtain's scene builder gives.
CURTAIN_TOP = 14
CURTAIN_FOLDS = 1
CURTAIN_BOTTOM = 30


def curtain_strip(uid, mirrored):
    W, H, defs, body = curtain_left(uid)
    if mirrored:
        body = group(body, f'transform="matrix(-1 0 0 1 {W} 0)"')
    upper = CURTAIN_TOP + CURTAIN_FOLDS
    left_out = H - CURTAIN_BOTTOM - upper  # plain rows the picture leaves out
    defs += f'<clipPath id="{uid}Upper"><rect width="{W}" height="{upper}"/></clipPath>\n'
    defs += f'<clipPath id="{uid}Lower"><rect y="{upper}" width="{W}" height="{CURTAIN_BOTTOM}"/></clipPath>\n'
    # Both ends are the whole curtain clipped, the lower one moved up by whole units, so every
    # pixel is the one the curtain drawn whole would have there.
    strip = group(body, f'clip-path="url(#{uid}Upper)"')
    strip += group(group(body, f'transform="translate(0,{-left_out})"'), f'clip-path="url(#{uid}Lower)"')
    return svg(W, upper + CURTAIN_BOTTOM, strip, defs)


@picture
def curtains():
    return {"CurtainLeft": curtain_strip("CL", False), "CurtainRight": curtain_strip("CR", True)}


# ---------------------------------------------------------------- titles

@picture
def title():
    """The logo: GLOW in glowing flame letters over CRATER in cream, with two twinkles."""
    W, H = 50, 16
    stroke, line = 1.4, LINE
    m = stroke / 2 + line + 0.45
    h1, h2 = 5.5, 4.5
    top2 = H - m - h2
    glow, w1 = line_of("GLOW", W / 2, m, h1, 0.92, stroke + 0.4)
    crater, w2 = line_of("CRATER", W / 2, top2, h2, 1.08, stroke + 0.3)
    d1, b1 = lettering("TG", glow, stroke, line, m, m + h1, body=FLAME, glow=ORANGE, glow_opacity=0.9,
                       glow_size=1.0)
    d2, b2 = lettering("TC", crater, stroke, line, top2, top2 + h2, glow_opacity=0.45)
    tw = path(sparkle(W / 2 - w1 / 2 - 4.2, m + h1 * 0.45, 1.5)) + path(sparkle(W / 2 + w1 / 2 + 4.2, m + h1 * 0.3, 1.1))
    body = group(tw, f'fill="{CREAM}" filter="url(#TGBlur)"') + group(tw, f'fill="{CREAM}"')
    return {"TitleGlowCrater": svg(W, H, body + b2 + b1, d1 + d2)}


@picture
def title_halo():
    """The night gathered behind the logo on the start screen: a soft dark oval that quiets the
    girders and the fires behind the letters, clear at its rim."""
    W, H = 64, 30
    defs = radial("THGlow", [(0, VIOLET_DEEP, 0.92), (0.55, VIOLET_DEEP, 0.75), (1, VIOLET_DEEP, 0)])
    body = f'<ellipse cx="{n(W / 2)}" cy="{n(H / 2)}" rx="{n(W / 2)}" ry="{n(H / 2)}" fill="url(#THGlow)"/>\n'
    # A soft gradient needs few pixels: stored at an eighth of its size.
    return {"TitleHalo": svg(W, H, body, defs, scale=0.125)}


def zigzag(x0, x1, y, period, depth, phase=0.0):
    """Points of a crack along y from x0 to x1, with teeth every `period` units."""
    pts = []
    k = math.floor((x0 - phase) / (period / 2))
    x = phase + k * period / 2
    while x < x1 + period / 2:
        up = (round((x - phase) / (period / 2)) % 2) == 0
        pts.append((min(max(x, x0), x1), y + (-depth / 2 if up else depth / 2)))
        x += period / 2
    # The ends meet the plate's sides on the crack's middle line.
    pts[0] = (x0, y)
    pts[-1] = (x1, y)
    return pts


@picture
def game_over_title():
    """Two halves of a glowing sign, GAME on the upper piece and OVER on the lower one. The
    crack between them has teeth every 5 units, so with the halves at rest 5 units apart
    (x = -2.5 and 2.5) the teeth line up again, as if the sign had slipped by one tooth."""
    W, H = 26, 12
    out = {}
    stroke, line = 1.5, LINE
    for name, word, crack_below in (("GameOverLeft", "GAME", True), ("GameOverRight", "OVER", False)):
        uid = name[-5:]
        x0, x1, y0, y1, r = 0.8, W - 0.8, 0.8, H - 0.8, 2.0
        if crack_below:
            teeth = zigzag(x0, x1, y1 - 0.7, 5, 1.4)
            plate = (f"M{n(x0)},{n(y0 + r)} Q{n(x0)},{n(y0)} {n(x0 + r)},{n(y0)} L{n(x1 - r)},{n(y0)} "
                     f"Q{n(x1)},{n(y0)} {n(x1)},{n(y0 + r)} L" + " L".join(f"{n(x)},{n(y)}" for x, y in teeth[::-1]) + " Z")
        else:
            teeth = zigzag(x0, x1, y0 + 0.7, 5, 1.4, phase=2.5)
            plate = ("M" + " L".join(f"{n(x)},{n(y)}" for x, y in teeth) +
                     f" L{n(x1)},{n(y1 - r)} Q{n(x1)},{n(y1)} {n(x1 - r)},{n(y1)} L{n(x0 + r)},{n(y1)} "
                     f"Q{n(x0)},{n(y1)} {n(x0)},{n(y1 - r)} Z")
        defs = linear(f"{uid}Plate", [(0, VIOLET, 0.92), (1, VIOLET_DEEP, 0.92)])
        body = path(plate, f'fill="{INK}" opacity="0.5" transform="translate(0,0.5)" stroke="{INK}" '
                           f'stroke-width="1.4" stroke-linejoin="round"')
        body += path(plate, f'fill="url(#{uid}Plate)" stroke="{CREAM}" stroke-width="{n(LINE)}" '
                            f'stroke-linejoin="round" stroke-linecap="round"')
        text_h = 6.0
        top = (H - text_h) / 2 + (-0.4 if crack_below else 0.4)
        els, _ = line_of(word, W / 2, top, text_h, 0.6, stroke + 0.4)
        d, b = lettering(uid, els, stroke, line, top, top + text_h, glow_opacity=0.6, glow_size=0.8)
        out[name] = svg(W, H, body + b, defs + d)
    return out


# ---------------------------------------------------------------- play-scene pieces

@picture
def hand():
    """A cartoon pointing hand in a cream glove. The fingertip is at (-3, +4.9) from the
    picture's centre: the swipe trail ends 3 units left of the hand's position."""
    W, H = 10, 11
    finger = rrect(0.85, 0.6, 2.3, 6.4, 1.15)
    knuckles = rrect(2.9, 3.9, 2.3, 3.3, 1.15) + rrect(4.95, 4.2, 2.2, 3.1, 1.1) + rrect(6.95, 4.6, 2.15, 2.9, 1.07)
    palm = rrect(1.0, 5.3, 8.1, 4.2, 2.0)
    thumb = rrect(0.9, 6.55, 4.7, 1.9, 0.95, 'transform="rotate(14 0.9 7.5)"')
    cuff = rrect(1.9, 9.0, 6.4, 1.6, 0.8)
    body = sticker(finger + knuckles + palm + cuff, CREAM)
    body += group(cuff, f'fill="{ORANGE}"')
    # Creases between the curled fingers, then the thumb folded over the palm.
    creases = "M3.05,5.0 L3.05,6.2 M5.05,5.2 L5.05,6.6 M7.05,5.5 L7.05,6.8"
    body += path(creases, f'fill="none" stroke="{INK}" stroke-width="{n(LINE * 0.8)}" stroke-linecap="round"')
    body += sticker(thumb, CREAM, line=LINE * 0.8)
    # One highlight down the pointing finger.
    body += path("M1.6,1.8 L1.6,4.8", f'fill="none" stroke="{WHITE}" stroke-width="0.45" stroke-linecap="round"')
    return {"Hand": svg(W, H, body)}


@picture
def hand_trail():
    """The swipe trail: a soft white streak (tinted cream by the game, which also fades it),
    20 units long at scale 1."""
    W, H = 20, 1.5
    defs = linear("HTEdge", [(0, WHITE, 0), (0.3, WHITE, 0.85), (0.5, WHITE, 1), (0.7, WHITE, 0.85), (1, WHITE, 0)])
    body = rrect(0, 0, W, H, H / 2, 'fill="url(#HTEdge)"')
    return {"HandTrail": svg(W, H, body, defs)}


@picture
def tap_mark():
    """A tap ripple: a dot in two rings. White, so that the game's cream tint shows true."""
    W = 6
    c = W / 2
    body = circle(c, c, 0.85, f'fill="{WHITE}"')
    body += circle(c, c, 1.75, f'fill="none" stroke="{WHITE}" stroke-width="{n(LINE)}" opacity="0.8"')
    body += circle(c, c, 2.6, f'fill="none" stroke="{WHITE}" stroke-width="{n(LINE * 0.8)}" opacity="0.45"')
    return {"TapMark": svg(W, W, body)}


def cog_path(cx, cy, teeth, r_out, r_in, turn):
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        a0 = turn + i * step
        for da, r in ((-0.30, r_in), (-0.18, r_out), (0.18, r_out), (0.30, r_in)):
            a = math.radians(a0 + da * step)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


@picture
def options_button():
    """The options button's four frames: a cog that turns a quarter of a tooth per frame, so
    the loop of four is seamless."""
    out = {}
    teeth = 8
    for k in range(4):
        defs, body = round_button(f"OB{k}", 10)
        cog = cog_path(5, 5, teeth, 3.1, 2.3, k * 360 / teeth / 4)
        body += path(cog, f'fill="{INK}" stroke="{INK}" stroke-width="{n(2 * LINE + 0.3)}" stroke-linejoin="round"')
        body += path(cog, f'fill="{CREAM}" stroke="{CREAM}" stroke-width="0.3" stroke-linejoin="round"')
        body += circle(5, 5, 1.05, f'fill="{VIOLET}" stroke="{INK}" stroke-width="{n(LINE)}"')
        body += path("M3.1,4.0 A2.1,2.1 0 0 1 4.2,3.0", f'fill="none" stroke="{WHITE}" stroke-width="0.4" stroke-linecap="round"')
        out[f"ButtonOptions{k}"] = svg(10, 10, body, defs)
    return out


@picture
def characters_button():
    """A round window with a little stage where the previewed alien stands, and an arrow badge
    that says there are more to see."""
    W = 14
    c = W / 2
    r = 6.0
    defs = radial("CBWindow", [(0, "#5b36a6"), (0.7, VIOLET_DARK), (1, VIOLET_DEEP)], 0.5, 0.42, 0.55)
    defs += radial("CBStage", [(0, FLAME, 0.8), (1, ORANGE, 0)])
    body = circle(c, c + 0.35, r + LINE, f'fill="{INK}" opacity="0.55"')
    body += circle(c, c, r, f'fill="url(#CBWindow)" stroke="{CREAM}" stroke-width="{n(LINE * 2)}"')
    body += circle(c, c, r - LINE, f'fill="none" stroke="{INK}" stroke-width="{n(LINE * 0.6)}" opacity="0.6"')
    body += ellipse(c, c + 3.6, 3.6, 0.9, 'fill="url(#CBStage)"')
    body += path(f"M{n(c - r * 0.7)},{n(c - r * 0.3)} A{n(r * 0.78)},{n(r * 0.78)} 0 0 1 {n(c)},{n(c - r * 0.78)}",
                 f'fill="none" stroke="{WHITE}" stroke-width="0.5" stroke-linecap="round" opacity="0.4"')
    bx, by = c + r * 0.72, c + r * 0.72
    body += circle(bx, by, 1.9, f'fill="{ORANGE}" stroke="{INK}" stroke-width="{n(LINE)}"')
    chevron = f"M{n(bx - 0.45)},{n(by - 0.85)} L{n(bx + 0.45)},{n(by)} L{n(bx - 0.45)},{n(by + 0.85)}"
    body += path(chevron, f'fill="none" stroke="{CREAM}" stroke-width="0.6" stroke-linecap="round" stroke-linejoin="round"')
    return {"ButtonCharacters": svg(W, W, body, defs)}


@picture
def best_score_button():
    """A plate for the best score in small digits, with a crown perched on its right end. The
    game centres the digits 0.5 left of and 0.25 above the picture's centre, so the plate is
    centred there too; the crown stays clear of a fourth digit."""
    W, H = 16, 8
    cx, cy = W / 2 - 0.5, H / 2 - 0.25
    pw, ph = 12.0, 5.0
    defs = linear("BSPlate", [(0, VIOLET, 0.95), (1, VIOLET_DEEP, 0.95)])
    defs += linear("BSCrown", [(0, FLAME), (1, ORANGE)])
    body = rrect(cx - pw / 2, cy - ph / 2 + 0.4, pw, ph, ph / 2, f'fill="{INK}" opacity="0.5"')
    body += rrect(cx - pw / 2, cy - ph / 2, pw, ph, ph / 2, f'fill="url(#BSPlate)" stroke="{CREAM}" stroke-width="{n(LINE)}"')
    body += rrect(cx - pw / 2 + 1.6, cy - ph / 2 + 0.6, pw - 3.2, 0.45, 0.22, f'fill="{LILAC}" opacity="0.5"')
    crown = ("M0,3 L0,0.6 L1.0,1.7 L2.0,0 L3.0,1.7 L4.0,0.6 L4.0,3 Z")
    tips = circle(0, 0.6, 0.45) + circle(2.0, 0, 0.45) + circle(4.0, 0.6, 0.45)
    shape = path(crown) + tips
    crown_g = sticker(shape, "url(#BSCrown)")
    crown_g += path("M0.7,2.2 L3.3,2.2", f'fill="none" stroke="{WHITE}" stroke-width="0.35" stroke-linecap="round" opacity="0.8"')
    body += group(crown_g, 'transform="translate(11.9,0.5) rotate(15) scale(0.85)"')
    return {"ButtonBestScore": svg(W, H, body, defs)}


@picture
def options_toggles():
    """The two toggles of the options panel and the off mark laid over either of them."""
    out = {}
    S = 9
    c = S / 2
    defs, body = round_button("TM", S)
    note = ("M3.4,6.4 m-1.1,0 a1.1,0.85 -20 1 0 2.2,0 a1.1,0.85 -20 1 0 -2.2,0 "
            "M6.3,5.7 m-1.1,0 a1.1,0.85 -20 1 0 2.2,0 a1.1,0.85 -20 1 0 -2.2,0")
    beam = "M4.4,6.3 L4.4,2.9 L7.3,2.3 L7.3,5.6"
    icon = path(beam, f'fill="none" stroke="{INK}" stroke-width="{n(0.7 + 2 * LINE)}" stroke-linejoin="round" stroke-linecap="round"')
    icon += path(note, f'fill="{INK}" stroke="{INK}" stroke-width="{n(2 * LINE)}"')
    icon += path(beam, f'fill="none" stroke="{CREAM}" stroke-width="0.7" stroke-linejoin="round" stroke-linecap="round"')
    icon += path(note, f'fill="{CREAM}"')
    out["ButtonMusic"] = svg(S, S, body + group(icon, 'transform="translate(-0.45,-0.25)"'), defs)

    defs, body = round_button("TS", S)
    speaker = "M2.1,3.8 L3.4,3.8 L5.1,2.3 L5.1,6.7 L3.4,5.2 L2.1,5.2 Z"
    waves = "M6.0,3.6 Q6.6,4.5 6.0,5.4 M6.9,2.9 Q7.9,4.5 6.9,6.1"
    icon = sticker(path(speaker), CREAM)
    icon += path(waves, f'fill="none" stroke="{INK}" stroke-width="{n(0.55 + 2 * LINE)}" stroke-linecap="round"')
    icon += path(waves, f'fill="none" stroke="{CREAM}" stroke-width="0.55" stroke-linecap="round"')
    out["ButtonSounds"] = svg(S, S, body + group(icon, 'transform="translate(-0.45,0)"'), defs)

    # Shake and flashes: a lightning bolt between two jolt marks.
    defs, body = round_button("TJ", S)
    bolt = "M5.0,1.9 L2.9,4.9 L4.4,4.9 L3.7,7.2 L6.1,3.9 L4.6,3.9 Z"
    jolts = "M1.9,3.2 L1.5,4.5 M7.1,4.6 L7.5,5.9"
    icon = sticker(path(bolt, 'stroke-linejoin="round"'), CREAM)
    icon += path(jolts, f'fill="none" stroke="{INK}" stroke-width="{n(0.5 + 2 * LINE)}" stroke-linecap="round"')
    icon += path(jolts, f'fill="none" stroke="{CREAM}" stroke-width="0.5" stroke-linecap="round"')
    out["ButtonMotion"] = svg(S, S, body + icon, defs)

    a = 2.7
    slash = f"M{n(c - a)},{n(c - a)} L{n(c + a)},{n(c + a)}"
    body = path(slash, f'fill="none" stroke="{INK}" stroke-width="{n(1.1 + 2 * LINE)}" stroke-linecap="round"')
    body += path(slash, f'fill="none" stroke="{RED}" stroke-width="1.1" stroke-linecap="round"')
    body += path(f"M{n(c - a + 0.15)},{n(c - a - 0.2)} L{n(c - 0.6)},{n(c - 1.0)}",
                 f'fill="none" stroke="{WHITE}" stroke-width="0.32" stroke-linecap="round" opacity="0.8"')
    out["MarkOff"] = svg(S, S, body)
    return out


@picture
def backdrops():
    """Full-screen dimmers, one unit square: the game scales them over the screen."""
    return {
        "PauseBackdrop": svg(1, 1, f'<rect width="1" height="1" fill="{VIOLET_DEEP}" opacity="0.55"/>\n'),
        "OptionsBackdrop": svg(1, 1, f'<rect width="1" height="1" fill="{VIOLET_DEEP}" opacity="0.7"/>\n'),
        # Opaque white, for dimmers whose colour and alpha the game sets itself.
        "BlankSquare": svg(1, 1, f'<rect width="1" height="1" fill="{WHITE}"/>\n'),
    }

def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for key, fn in PICTURES.items():
        if only and key not in only:
            continue
        for name, text in fn().items():
            with open(os.path.join(OUT, name + ".svg"), "w") as f:
                f.write(text)


if __name__ == "__main__":
    main()
