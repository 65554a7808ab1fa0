"""Measures what a drawing covers by rasterising it with rsvg-convert and reading the PNG back.

Only what the generators need: 8-bit RGBA, non-interlaced PNGs as rsvg-convert writes them.
"""

import os
import struct
import subprocess
import tempfile
import zlib


def read_rgba(path):
    """Returns (width, height, rows) where each row is a bytearray of RGBA bytes."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            interlace = body[12]
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError(f"{path}: expected 8-bit RGBA without interlacing")
    raw = zlib.decompress(idat)
    stride, bpp = width * 4, 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def covered_box(svg_text, zoom=32):
    """The box (left, top, right, bottom) of the non-transparent pixels, as fractions 0..1."""
    with tempfile.TemporaryDirectory() as tmp:
        src, png = os.path.join(tmp, "m.svg"), os.path.join(tmp, "m.png")
        with open(src, "w", encoding="ascii") as f:
            f.write(svg_text)
        subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", png, src], check=True)
        width, height, rows = read_rgba(png)
    ys = [y for y, row in enumerate(rows) if any(row[3::4])]
    cols = [0] * width
    for row in rows:
        for x, a in enumerate(row[3::4]):
            if a:
                cols[x] = 1
    xs = [x for x, c in enumerate(cols) if c]
    return xs[0] / width, ys[0] / height, (xs[-1] + 1) / width, (ys[-1] + 1) / height
