"""Chunky rounded glyphs drawn as thick strokes along centrelines.

Each glyph is a list of strokes in a unit box (x right, y down, 0..1). A stroke is a
sequence of commands: ("M", x, y), ("L", x, y), ("C", x1, y1, x2, y2, x, y), or a whole
ellipse ("E", cx, cy, rx, ry). They are mapped to world units before stroking, so a glyph
box of any proportion keeps an even line.
"""

from svgkit import INK, CREAM, WHITE, FLAME, n, blur_filter, group, linear

GLYPHS = {
    "0": [[("E", 0.5, 0.5, 0.5, 0.5)]],
    "1": [[("M", 0.12, 0.24), ("L", 0.56, 0.0), ("L", 0.56, 1.0)], [("M", 0.12, 1.0), ("L", 1.0, 1.0)]],
    "2": [[("M", 0.0, 0.27), ("C", 0.02, -0.07, 1.0, -0.1, 1.0, 0.32), ("C", 1.0, 0.56, 0.35, 0.72, 0.0, 1.0),
           ("L", 1.0, 1.0)]],
    "3": [[("M", 0.02, 0.13), ("C", 0.3, -0.06, 1.0, -0.06, 1.0, 0.25), ("C", 1.0, 0.44, 0.72, 0.48, 0.38, 0.48)],
          [("M", 0.38, 0.48), ("C", 0.78, 0.48, 1.02, 0.56, 1.0, 0.75), ("C", 0.98, 1.06, 0.25, 1.06, 0.0, 0.86)]],
    "4": [[("M", 0.5, 0.0), ("L", 0.0, 0.68), ("L", 1.0, 0.68)], [("M", 0.76, 0.34), ("L", 0.76, 1.0)]],
    "5": [[("M", 0.96, 0.0), ("L", 0.08, 0.0), ("L", 0.03, 0.44), ("C", 0.3, 0.34, 1.0, 0.3, 1.0, 0.68),
           ("C", 1.0, 1.04, 0.28, 1.06, 0.0, 0.87)]],
    "6": [[("M", 0.88, 0.04), ("C", 0.32, -0.04, 0.0, 0.3, 0.0, 0.66), ("C", 0.0, 0.9, 0.2, 1.0, 0.5, 1.0),
           ("C", 0.82, 1.0, 1.0, 0.88, 1.0, 0.67), ("C", 1.0, 0.46, 0.82, 0.36, 0.52, 0.36),
           ("C", 0.26, 0.36, 0.05, 0.48, 0.01, 0.62)]],
    "7": [[("M", 0.0, 0.0), ("L", 1.0, 0.0), ("L", 0.36, 1.0)]],
    "8": [[("E", 0.5, 0.245, 0.4, 0.245)], [("E", 0.5, 0.73, 0.5, 0.27)]],
    # A rounded G, L, O, W, C, R, A, T, E, M, V for the logo and the game-over sign.
    "A": [[("M", 0.0, 1.0), ("L", 0.5, 0.0), ("L", 1.0, 1.0)], [("M", 0.24, 0.64), ("L", 0.76, 0.64)]],
    "C": [[("M", 0.96, 0.2), ("C", 0.74, -0.06, 0.0, -0.07, 0.0, 0.5), ("C", 0.0, 1.07, 0.74, 1.06, 0.96, 0.8)]],
    "E": [[("M", 1.0, 0.0), ("L", 0.0, 0.0), ("L", 0.0, 1.0), ("L", 1.0, 1.0)], [("M", 0.0, 0.5), ("L", 0.78, 0.5)]],
    "G": [[("M", 0.96, 0.18), ("C", 0.74, -0.06, 0.0, -0.07, 0.0, 0.5), ("C", 0.0, 1.07, 1.0, 1.08, 1.0, 0.56),
           ("L", 0.56, 0.56)]],
    "L": [[("M", 0.0, 0.0), ("L", 0.0, 1.0), ("L", 1.0, 1.0)]],
    "M": [[("M", 0.0, 1.0), ("L", 0.0, 0.0), ("L", 0.5, 0.62), ("L", 1.0, 0.0), ("L", 1.0, 1.0)]],
    "O": [[("E", 0.5, 0.5, 0.5, 0.5)]],
    "R": [[("M", 0.0, 1.0), ("L", 0.0, 0.0), ("L", 0.5, 0.0), ("C", 1.06, 0.0, 1.06, 0.56, 0.5, 0.56),
           ("L", 0.0, 0.56)], [("M", 0.48, 0.56), ("L", 1.0, 1.0)]],
    "T": [[("M", 0.0, 0.0), ("L", 1.0, 0.0)], [("M", 0.5, 0.0), ("L", 0.5, 1.0)]],
    "V": [[("M", 0.0, 0.0), ("L", 0.5, 1.0), ("L", 1.0, 0.0)]],
    "W": [[("M", 0.0, 0.0), ("L", 0.23, 1.0), ("L", 0.5, 0.34), ("L", 0.77, 1.0), ("L", 1.0, 0.0)]],
}


def _turned(strokes):
    """The glyph turned half a turn (a 9 is a 6 upside down)."""
    out = []
    for stroke in strokes:
        s = []
        for cmd in stroke:
            k, *v = cmd
            if k == "E":
                s.append(("E", 1 - v[0], 1 - v[1], v[2], v[3]))
            else:
                s.append((k, *[1 - c for c in v]))
        out.append(s)
    return out


GLYPHS["9"] = _turned(GLYPHS["6"])

# Width of each glyph's box relative to the others.
WIDTH = {"M": 1.22, "W": 1.34, "L": 0.78, "E": 0.86, "T": 0.96, "1": 0.8}


def glyph_elements(ch, x0, y0, w, h):
    """SVG elements (geometry only) of one glyph mapped into the box (x0, y0, w, h)."""
    els = []
    for stroke in GLYPHS[ch]:
        if stroke[0][0] == "E":
            _, cx, cy, rx, ry = stroke[0]
            els.append(f'<ellipse cx="{n(x0 + cx * w)}" cy="{n(y0 + cy * h)}" rx="{n(rx * w)}" ry="{n(ry * h)}"/>')
            continue
        d = []
        for k, *v in stroke:
            pts = [f"{n(x0 + v[i] * w)},{n(y0 + v[i + 1] * h)}" for i in range(0, len(v), 2)]
            d.append(k + " ".join(pts))
        els.append(f'<path d="{" ".join(d)}"/>')
    return "\n".join(els) + "\n"


def line_of(text, x_centre, y_top, h, aspect, gap, space=None):
    """Elements of a line of glyphs centred on x_centre; returns (elements, total width).
    aspect is a glyph box's width over its height; gap is between centreline boxes."""
    w = h * aspect
    space = gap * 1.6 if space is None else space
    widths = [0 if c == " " else WIDTH.get(c, 1.0) * w for c in text]
    total = 0.0
    for i, c in enumerate(text):
        total += space if c == " " else widths[i]
        if i + 1 < len(text) and c != " " and text[i + 1] != " ":
            total += gap
    x = x_centre - total / 2
    els = ""
    for i, c in enumerate(text):
        if c == " ":
            x += space
            continue
        els += glyph_elements(c, x, y_top, widths[i], h)
        x += widths[i]
        if i + 1 < len(text) and text[i + 1] != " ":
            x += gap
    return els, total


def lettering(uid, elements, stroke, line, top, bottom, body=CREAM, glow=FLAME, glow_opacity=0.5,
              glow_size=None, highlight=WHITE, outline=INK):
    """Stroked glyphs as chunky stickers: a soft glow, the dark outline, the flat body and a
    thin highlight along the upper left of the upper part of each stroke; top and bottom
    are the glyphs' extent in y. Returns (defs, body)."""
    g = 0.7 if glow_size is None else glow_size
    defs = blur_filter(f"{uid}Blur", g * 0.5) if glow else ""
    # The highlight lives in the upper part of each glyph only: the mask is the body's
    # strokes painted with a fade from white at the top to black below the middle.
    defs += linear(f"{uid}Fade", [(0, "#fff"), (0.32, "#fff"), (0.5, "#000")], 0, top, 0, bottom, user=True)
    defs += (
        f'<mask id="{uid}Mask" maskUnits="userSpaceOnUse" x="-100" y="-100" width="400" height="400">'
        f'<g fill="none" stroke="url(#{uid}Fade)" stroke-width="{n(stroke)}" stroke-linecap="round" '
        f'stroke-linejoin="round">{elements}</g></mask>\n'
    )
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    out = ""
    if glow:
        out += group(elements, f'{common} stroke="{glow}" stroke-width="{n(stroke + 2 * line + g)}" '
                               f'opacity="{n(glow_opacity)}" filter="url(#{uid}Blur)"')
    out += group(elements, f'{common} stroke="{outline}" stroke-width="{n(stroke + 2 * line)}"')
    out += group(elements, f'{common} stroke="{body}" stroke-width="{n(stroke)}"')
    if highlight:
        off = stroke * 0.2
        hl = group(elements, f'{common} stroke="{highlight}" stroke-width="{n(stroke * 0.34)}" '
                             f'transform="translate({n(-off * 0.6)},{n(-off)})"')
        out += group(hl, f'mask="url(#{uid}Mask)"')
    return defs, out
