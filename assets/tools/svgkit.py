"""Small helpers for writing the game's SVG art by hand in world units.

Every picture is drawn in world units (width/height attributes equal the viewBox), so the
build's `rsvg-convert -z 32` turns one unit into 32 pixels.
"""

import math

# The palette of the night over the crater city.
INK = "#1b1038"  # the one outline colour
CREAM = "#fffada"  # the accent, RGB 255, 250, 218
WHITE = "#ffffff"
ORANGE = "#ff8f2e"
FLAME = "#ffc35a"
EMBER = "#ff6a2e"
RED = "#ff4f5a"
VIOLET_DEEP = "#1e1046"
VIOLET_DARK = "#2c175e"
VIOLET = "#48278c"
VIOLET_LIGHT = "#6e47b8"
LILAC = "#a78be0"

LINE = 0.5  # the one line weight of outlines and rims, in world units


def n(v):
    """A number written short: three decimals at most, no trailing zeros."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(width, height, body, defs="", scale=1):
    # scale < 1 rasterises a big picture at fewer pixels; the game then draws it at its full
    # world size (a UI image with an explicit size), which keeps textures under 4096 pixels.
    head = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(width * scale)}" '
        f'height="{n(height * scale)}" viewBox="0 0 {n(width)} {n(height)}">\n'
    )
    d = f"<defs>\n{defs}</defs>\n" if defs else ""
    return head + d + body + "</svg>\n"


def blur_filter(fid, std):
    return (
        f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{n(std)}"/></filter>\n'
    )


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, user=None, spread=None):
    """A gradient; stops are (offset, colour) or (offset, colour, opacity)."""
    units = ""
    if user:
        units = ' gradientUnits="userSpaceOnUse"'
    sp = f' spreadMethod="{spread}"' if spread else ""
    s = f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{units}{sp}>'
    for st in stops:
        op = f' stop-opacity="{n(st[2])}"' if len(st) > 2 else ""
        s += f'<stop offset="{n(st[0])}" stop-color="{st[1]}"{op}/>'
    return s + "</linearGradient>\n"


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, user=False, fx=None, fy=None):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    foc = ""
    if fx is not None:
        foc = f' fx="{n(fx)}" fy="{n(fy)}"'
    s = f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{foc}{units}>'
    for st in stops:
        op = f' stop-opacity="{n(st[2])}"' if len(st) > 2 else ""
        s += f'<stop offset="{n(st[0])}" stop-color="{st[1]}"{op}/>'
    return s + "</radialGradient>\n"


def rrect(x, y, w, h, r, extra=""):
    return (
        f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}" ry="{n(r)}" {extra}/>\n'
    )


def circle(cx, cy, r, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" {extra}/>\n'


def ellipse(cx, cy, rx, ry, extra=""):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" {extra}/>\n'


def path(d, extra=""):
    return f'<path d="{d}" {extra}/>\n'


def poly(points, closed=True):
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r):
    """A four-pointed twinkle with soft concave sides."""
    return (
        f"M{n(cx)},{n(cy - r)} Q{n(cx)},{n(cy)} {n(cx + r)},{n(cy)} "
        f"Q{n(cx)},{n(cy)} {n(cx)},{n(cy + r)} Q{n(cx)},{n(cy)} {n(cx - r)},{n(cy)} "
        f"Q{n(cx)},{n(cy)} {n(cx)},{n(cy - r)} Z"
    )


def group(content, extra=""):
    return f"<g {extra}>\n{content}</g>\n"


def sticker(shapes, fill, line=LINE, outline=INK):
    """Shapes drawn as one chunky piece: an outline pass under a fill pass, so that
    overlapping parts merge into a single silhouette with one rim around it."""
    out = group(shapes, f'fill="{outline}" stroke="{outline}" stroke-width="{n(2 * line)}" stroke-linejoin="round"')
    out += group(shapes, f'fill="{fill}"')
    return out
