"""Small SVG helpers shared by the art generators: path builders and document wrapping.

All numbers are written with few decimals so that the committed SVGs stay short and stable.
"""

import math


def num(v):
    """Formats a coordinate compactly: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{num(p[0])},{num(p[1])}"


def smooth_closed(points, tension=1.0):
    """A closed Catmull-Rom curve through the points, as cubic Bezier segments."""
    n = len(points)
    d = [f"M{pt(points[0])}"]
    for i in range(n):
        p0, p1 = points[(i - 1) % n], points[i]
        p2, p3 = points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    return "".join(d) + "Z"


def smooth_open(points, tension=1.0):
    """An open Catmull-Rom curve through the points (end tangents point at their neighbour)."""
    n = len(points)
    d = [f"M{pt(points[0])}"]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    return "".join(d)


def rounded_polygon(points, radius):
    """A closed polygon whose corners are rounded with quadratic curves.

    `radius` is one number or one per corner; it is clamped to half of each adjacent edge.
    """
    n = len(points)
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * n
    ins, outs = [], []
    for i in range(n):
        p, prev, nxt = points[i], points[i - 1], points[(i + 1) % n]
        lp = math.dist(p, prev)
        ln = math.dist(p, nxt)
        r = min(radii[i], lp / 2, ln / 2)
        ins.append((p[0] + (prev[0] - p[0]) * r / lp, p[1] + (prev[1] - p[1]) * r / lp))
        outs.append((p[0] + (nxt[0] - p[0]) * r / ln, p[1] + (nxt[1] - p[1]) * r / ln))
    d = [f"M{pt(outs[0])}"]
    for i in range(1, n + 1):
        k = i % n
        d.append(f"L{pt(ins[k])}Q{pt(points[k])} {pt(outs[k])}")
    return "".join(d) + "Z"


def ellipse(cx, cy, rx, ry, rot=0.0):
    """An ellipse as a path, turned by `rot` degrees (clockwise on screen)."""
    a = math.radians(rot)
    x1, y1 = cx + rx * math.cos(a), cy + rx * math.sin(a)
    x2, y2 = cx - rx * math.cos(a), cy - rx * math.sin(a)
    return (
        f"M{num(x1)},{num(y1)}A{num(rx)},{num(ry)} {num(rot)} 1 1 {num(x2)},{num(y2)}"
        f"A{num(rx)},{num(ry)} {num(rot)} 1 1 {num(x1)},{num(y1)}Z"
    )


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rounded_rect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (
        f"M{num(x + r)},{num(y)}H{num(x + w - r)}A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)}"
        f"V{num(y + h - r)}A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)}"
        f"H{num(x + r)}A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)}"
        f"V{num(y + r)}A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)}Z"
    )


def mirror_points(points, axis=50.0):
    return [(2 * axis - x, y) for x, y in points]


def polar_points(cx, cy, radius_of_angle, count, start_deg=-90.0):
    """Points around a centre; `radius_of_angle(i)` gives the radius of point i."""
    pts = []
    for i in range(count):
        a = math.radians(start_deg + 360.0 * i / count)
        r = radius_of_angle(i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def document(width, height, view_w, view_h, body, defs=""):
    """A complete SVG file whose width/height are world units and whose drawing uses the viewBox."""
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width)}" height="{num(height)}" '
        f'viewBox="0 0 {num(view_w)} {num(view_h)}">{defs_block}{body}</svg>\n'
    )
