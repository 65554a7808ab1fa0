"""The play scene's world art: floor slab, flames, smoke, plank, barriers, flash, sky, stars and
the two gradient bands.

Drawings use a viewBox ten times finer than the world units given by width/height, so that
10 drawing units make one world unit. None of these pictures is tinted by the game except the
flash, which the platform recolours (black, white, pale yellow) and therefore is drawn white.
"""

import math
import random

from art_svg import circle, document, ellipse, num, rounded_rect

K = 10  # drawing units per world unit
LW = 2.56  # the one line weight, as on the aliens (0.256 units)
OUT = "#2b2833"
CREAM = "#fffada"  # the accent colour (255, 250, 218)
SKY_TOP = "#120c38"  # deep indigo
SKY_MID = "#27175c"
SKY_BOTTOM = "#48237a"  # violet

# The skyline stones and girders.
STONE_TOP = "#9d8fd6"
STONE = "#5a4b98"
STONE_DARK = "#3d3175"
LAMP = "#ffd66e"
LAMP_GLOW = "#ffb347"

# Fire, from the outer rim to the core.
FIRE_RIM = "#b3261e"
FIRE_OUTER = "#ff5b24"
FIRE_MID = "#ff9b26"
FIRE_INNER = "#ffd84a"

# Plank and barriers.
PLANK = "#d9cdf6"
PLANK_SHADE = "#a394d8"
HUB = "#4e4190"
BEACON = "#ff9a3c"
BEACON_OFF = "#6d6784"

SMOKE = "#77728a"
SMOKE_LIGHT = "#a9a5b8"
SMOKE_LINE = "#4a4558"


def doc(w, h, body, defs=""):
    return document(w, h, w * K, h * K, body, defs)


def outlined(d, fill, stroke=OUT, w=LW):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{num(w)}" stroke-linejoin="round"/>'


def stroke_line(d, colour=OUT, w=LW):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{num(w)}" stroke-linecap="round" stroke-linejoin="round"/>'


# ---------------------------------------------------------------------------------------------
# Floor slab: one floor of the crater city's tower, a stone ledge on a lit girder. It spans 95
# units so that it covers the widest screen; its middle is the middle of the picture. Small
# pillars mark the borders of the four 15.75-unit lanes of the nominal 63-unit width.

FLOOR_W, FLOOR_H = 95, 3


def floor_svg():
    w, h = FLOOR_W * K, FLOOR_H * K
    mid = w / 2
    lane = 157.5
    out = [
        # Girder face and ledge, each with its own outline.
        outlined(f"M0,9H{w}V27H0Z", STONE),
        f'<path d="M0,21H{w}V26H0Z" fill="{STONE_DARK}"/>',
    ]
    # Truss: a zigzag of struts behind the lamps.
    zig = "M0,11" + "".join(f"L{num(x + 12.5)},25L{num(x + 25)},11" for x in range(0, w, 25))
    out.append(stroke_line(zig, STONE_DARK, 2.2))
    # Windows of light along the girder, every 25 units, skipping the lane pillars.
    pillars = [mid + k * lane for k in (-3, -2, -1, 0, 1, 2, 3)]
    lamps = []
    for x in range(0, w + 1, 25):
        cx = x + 12.5
        if cx > w or any(abs(cx - p) < 12 for p in pillars):
            continue
        lamps.append(cx)
    # A few windows are dark, as in a city at night; the pattern is fixed so floors match.
    lit = [x for i, x in enumerate(lamps) if (i * 7 + 3) % 9 not in (0, 4)]
    glow = "".join(f'<circle cx="{num(x)}" cy="17" r="6.5" fill="url(#floorGlow)"/>' for x in lit)
    win = "".join(outlined(rounded_rect(x - 3, 14, 6, 6, 2), LAMP if x in lit else STONE_DARK, OUT, 1.6) for x in lamps)
    out.append(glow + win)
    # Ledge on top: lighter stone with a cream edge, outlined.
    out.append(outlined(f"M0,2.5H{w}V10.5H0Z", STONE_TOP))
    out.append(f'<path d="M0,3.8H{w}V5.2H0Z" fill="{CREAM}" opacity="0.8"/>')
    # Lane pillars: squat blocks with a bolt, standing over the girder.
    for p in pillars:
        out.append(outlined(rounded_rect(p - 5, 1.5, 10, 27, 2.5), STONE_TOP))
        out.append(f'<path d="M{num(p - 3.7)},3H{num(p - 1.7)}V26.5H{num(p - 3.7)}Z" fill="{CREAM}" opacity="0.7"/>')
        out.append(outlined(circle(p + 0.5, 17, 2), HUB, OUT, 1.6))
    defs = (
        f'<radialGradient id="floorGlow"><stop offset="0" stop-color="{LAMP_GLOW}" stop-opacity="0.75"/>'
        f'<stop offset="1" stop-color="{LAMP_GLOW}" stop-opacity="0"/></radialGradient>'
    )
    return doc(FLOOR_W, FLOOR_H, "".join(out), defs)


# ---------------------------------------------------------------------------------------------
# Flames: eight frames of one looping fire, 14 x 15, standing on the bottom edge. A floor is 18
# units high, so a flame standing on its slab stays clear of the slab above.

FLAME_W, FLAME_H = 14, 15
FLAME_DESIGN_H = 160  # the tongues are designed 16 high and squashed to fit


def teardrop(cx, cy, r, tx, ty):
    """A flame tongue: a round bottom of radius r around (cx, cy) rising to a point (tx, ty)."""
    return (
        f"M{num(tx)},{num(ty)}"
        f"C{num(tx + (cx + r - tx) * 0.25)},{num(ty + (cy - ty) * 0.45)} {num(cx + r)},{num(cy - r * 0.95)} {num(cx + r)},{num(cy)}"
        f"A{num(r)},{num(r)} 0 0 1 {num(cx - r)},{num(cy)}"
        f"C{num(cx - r)},{num(cy - r * 0.95)} {num(tx + (cx - r - tx) * 0.25)},{num(ty + (cy - ty) * 0.45)} {num(tx)},{num(ty)}Z"
    )


def flame_tongues(k):
    """The three tongues of frame k as (cx, cy, r, tx, ty) in drawing units; they loop over 8."""
    f = 2 * math.pi * k / 8
    main = (70, 100, 54, 70 + 9 * math.sin(f), 10 + 7 * math.sin(2 * f + 1))
    left = (38, 120, 34, 22 + 6 * math.sin(f + 2.1), 50 + 9 * math.sin(2 * f + 2.5))
    right = (100, 118, 36, 120 + 6 * math.sin(f + 4.2), 44 + 9 * math.sin(2 * f + 4.4))
    return [main, left, right]


def scaled(t, s, ox=70, oy=156):
    cx, cy, r, tx, ty = t
    return (ox + (cx - ox) * s, oy + (cy - oy) * s, r * s, ox + (tx - ox) * s, oy + (ty - oy) * s)


def flame_svg(k):
    tongues = flame_tongues(k)
    out = [f'<ellipse cx="70" cy="92" rx="70" ry="66" fill="url(#flameGlow{k})"/>']
    # Outer fire with one rim line around the union of its tongues.
    outer = [teardrop(*t) for t in tongues]
    out += [f'<path d="{d}" fill="{FIRE_RIM}" stroke="{FIRE_RIM}" stroke-width="{num(2 * LW)}" stroke-linejoin="round"/>' for d in outer]
    out += [f'<path d="{d}" fill="{FIRE_OUTER}"/>' for d in outer]
    for s, colour, count in ((0.72, FIRE_MID, 3), (0.47, FIRE_INNER, 2), (0.24, CREAM, 1)):
        out += [f'<path d="{teardrop(*scaled(t, s))}" fill="{colour}"/>' for t in tongues[:count]]
    # Two embers rising off the tips; each climbs over the loop and fades out.
    for i, (x0, drift) in enumerate(((40, 10), (98, -8))):
        p = ((k + 4 * i) % 8) / 8
        y = 44 - 40 * p
        x = x0 + drift * p + 4 * math.sin(2 * math.pi * p + i)
        a = (1 - p) * min(1, p * 4 + 0.25)
        out.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(4.2 - 2 * p)}" fill="{FIRE_INNER}" opacity="{num(a)}"/>')
    defs = (
        f'<radialGradient id="flameGlow{k}">'
        f'<stop offset="0" stop-color="{FIRE_MID}" stop-opacity="0.55"/>'
        f'<stop offset="0.6" stop-color="{FIRE_OUTER}" stop-opacity="0.2"/>'
        f'<stop offset="1" stop-color="{FIRE_OUTER}" stop-opacity="0"/></radialGradient>'
    )
    squash = FLAME_H * K / FLAME_DESIGN_H
    return doc(FLAME_W, FLAME_H, f'<g transform="scale(1,{num(squash)})">{"".join(out)}</g>', defs)


# ---------------------------------------------------------------------------------------------
# Smoke: eight frames of grey puffs rising from the bottom edge and fading. The game shows the
# picture centred 13 units above the burnt alien, so the bottom edge meets the alien's head.

SMOKE_W, SMOKE_H = 10, 18


def puff(cx, cy, r, opacity, seed):
    lobes = [(cx, cy, r), (cx - r * 0.62, cy + r * 0.25, r * 0.68), (cx + r * 0.6, cy + r * 0.3, r * 0.6)]
    if seed % 2:
        lobes = [(2 * cx - x, y, rr) for x, y, rr in lobes]
    parts = [circle(x, y, rr) for x, y, rr in lobes]
    out = "".join(f'<path d="{d}" fill="{SMOKE_LINE}" stroke="{SMOKE_LINE}" stroke-width="{num(2 * LW)}"/>' for d in parts)
    out += "".join(f'<path d="{d}" fill="{SMOKE}"/>' for d in parts)
    out += f'<path d="{ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.42, r * 0.26, -30)}" fill="{SMOKE_LIGHT}"/>'
    return f'<g opacity="{num(opacity)}">{out}</g>'


def smoke_svg(k):
    out = []
    # Four puffs at uneven distances along the loop; each rises the full height once per loop
    # of eight frames, swelling, drifting sideways and fading out.
    puffs = []
    for i, offset in enumerate((0.0, 0.3, 0.55, 0.8)):
        p = (k / 8 + offset) % 1
        y = 160 - 130 * p
        r = 14 + 17 * p
        x = 50 + 7 * math.sin(2 * math.pi * p + 1.7 * i) * p
        a = min(1.0, 0.4 + p * 4) * (1 - p) ** 0.8
        puffs.append((p, x, y, r, a, i))
    for p, x, y, r, a, i in sorted(puffs, reverse=True):
        out.append(puff(x, y, r, a, i))
    return doc(SMOKE_W, SMOKE_H, "".join(out))


# ---------------------------------------------------------------------------------------------
# Plank, barriers, the ejected barrier and the flash.

PLANK_W, PLANK_H = 60, 4


def plank_svg():
    # The beam is 2.8 units thick; its top, where the alien slides, is 1.4 above the middle.
    w = PLANK_W * K
    beam = rounded_rect(2, 6, w - 4, 28, 14)
    out = [
        outlined(beam, PLANK),
        # Shaded underside and a cream top edge: the single highlight.
        f'<clipPath id="plankClip"><path d="{beam}"/></clipPath>',
        f'<g clip-path="url(#plankClip)"><path d="M0,25H{w}V36H0Z" fill="{PLANK_SHADE}"/>'
        f'<path d="M16,9.5H{w - 16}V13.5H16Z" fill="{CREAM}"/></g>',
    ]
    # Panel seams and rivets along the beam.
    for i in range(1, 8):
        x = i * 75
        if i == 4:
            continue
        out.append(stroke_line(f"M{x},16V30", PLANK_SHADE, 2.2))
        out.append(f'<circle cx="{x - 6}" cy="20" r="1.8" fill="{PLANK_SHADE}"/><circle cx="{x + 6}" cy="20" r="1.8" fill="{PLANK_SHADE}"/>')
    # End caps.
    out.append(outlined(rounded_rect(2, 6, 24, 28, 14), HUB))
    out.append(outlined(rounded_rect(w - 26, 6, 24, 28, 14), HUB))
    # The pivot hub in the middle.
    out.append(outlined(circle(w / 2, 20, 18), HUB))
    out.append(outlined(circle(w / 2, 20, 8), CREAM))
    out.append(f'<circle cx="{num(w / 2 - 2.8)}" cy="17.2" r="2.4" fill="#ffffff"/>')
    return doc(PLANK_W, PLANK_H, "".join(out))


BARRIER_W, BARRIER_H = 3, 8


def barrier_svg(mirror, broken):
    sx = -1 if mirror else 1
    out = []
    if broken:
        post = "M4,18H26V50L22,55L27,61L21,66L16,62L11,68L7,63L4,66Z"
    else:
        post = "M4,18H26V74H4Z"
    out.append(f'<clipPath id="post{int(mirror)}{int(broken)}"><path d="{post}"/></clipPath>')
    out.append(outlined(post, PLANK))
    stripes = "".join(f"M0,{y}L30,{y - 12 * sx}V{y - 12 * sx + 6}L0,{y + 6}Z" for y in (36, 56))
    out.append(
        f'<g clip-path="url(#post{int(mirror)}{int(broken)})"><path d="{stripes}" fill="{PLANK_SHADE}"/>'
        f'<path d="M6.5,20h3V74h-3Z" fill="{CREAM}"/></g>'
    )
    if broken:
        out.append(stroke_line("M13,24L17,33L12,40L16,47", OUT, 2))
    else:
        # Foot plate bolted to the plank.
        out.append(outlined(rounded_rect(1.5, 70, 27, 8, 3), HUB))
    # Beacon cap: lit while the barrier stands, dead once it is blown away.
    light = BEACON_OFF if broken else BEACON
    if not broken:
        out.append(f'<circle cx="15" cy="13" r="14" fill="url(#beaconGlow)"/>')
    out.append(outlined(rounded_rect(2, 14, 26, 7, 2.5), HUB))
    out.append(outlined("M6,15A9,9 0 0 1 24,15Z", light))
    out.append(f'<circle cx="11.5" cy="10.5" r="2" fill="{CREAM}"/>')
    defs = (
        f'<radialGradient id="beaconGlow"><stop offset="0" stop-color="{BEACON}" stop-opacity="0.7"/>'
        f'<stop offset="1" stop-color="{BEACON}" stop-opacity="0"/></radialGradient>'
    )
    return doc(BARRIER_W, BARRIER_H, "".join(out), defs)


FLASH_SIZE = 2  # the platform scales the flash by 8, so it shows 16 x 16


def flash_svg():
    c = FLASH_SIZE * K / 2
    rays = []
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        long = 9.6 if i % 2 == 0 else 7.4
        tip = (c + long * math.cos(a), c + long * math.sin(a))
        side = 1.5
        l = (c + 3 * math.cos(a) - side * math.sin(a), c + 3 * math.sin(a) + side * math.cos(a))
        r = (c + 3 * math.cos(a) + side * math.sin(a), c + 3 * math.sin(a) - side * math.cos(a))
        rays.append(f"M{num(l[0])},{num(l[1])}L{num(tip[0])},{num(tip[1])}L{num(r[0])},{num(r[1])}Z")
    body = (
        f'<circle cx="{num(c)}" cy="{num(c)}" r="{num(c)}" fill="url(#flashGlow)"/>'
        f'<path d="{"".join(rays)}" fill="#ffffff" opacity="0.85" stroke="#ffffff" stroke-width="0.8" stroke-linejoin="round"/>'
        f'<circle cx="{num(c)}" cy="{num(c)}" r="4.6" fill="#ffffff"/>'
    )
    defs = (
        '<radialGradient id="flashGlow"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
        '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
    )
    return doc(FLASH_SIZE, FLASH_SIZE, body, defs)


# ---------------------------------------------------------------------------------------------
# Sky, bands and stars.

SKY_W, SKY_H = 95, 148
BAND_W, BAND_H = 95, 31
STARS_W, STARS_H = 95, 126  # one tile; the star field stacks its tiles 126 apart
# The repeated pictures: the faint back stars four to a tile, two across and two up; the bright
# front ones two, one above the other, as wide as the tile (side by side, a few bright stars
# would show as pairs at one height).
STARS_BACK_COPY = (STARS_W / 2, STARS_H / 2)
STARS_FRONT_COPY = (STARS_W, STARS_H / 2)
STARS_EDGE = 5  # half a unit of empty sky inside a copy's edges, beyond every star's glow

# These pictures cover the whole screen, so they are rasterised smaller than they are shown and
# the scene scales them back up (a picture of scale s is drawn at 1/s of its world size): a smooth
# gradient needs few pixels, and stars stay crisp at half the rate. It keeps some 150 MB of
# pixels out of memory and their decoding out of every launch.
SKY_SCALE = 4  # the sky and both bands; their sizes stay whole pixels at 32 per unit
STARS_SCALE = 2


def shrunk(w, h, scale, body, defs=""):
    return document(w / scale, h / scale, w * K, h * K, body, defs)


def sky_parts():
    # The tallest screen shows 147 units; the nominal one 126. The outer 11 units at each end
    # keep the end colour, so the bands (which start from the same colours) blend on both.
    top, bottom = 11 / SKY_H, 1 - 11 / SKY_H
    defs = (
        f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="{num(top)}" stop-color="{SKY_TOP}"/><stop offset="0.5" stop-color="{SKY_MID}"/>'
        f'<stop offset="{num(bottom)}" stop-color="{SKY_BOTTOM}"/></linearGradient>'
    )
    return f'<rect width="{SKY_W * K}" height="{SKY_H * K}" fill="url(#sky)"/>', defs


def sky_svg():
    body, defs = sky_parts()
    return shrunk(SKY_W, SKY_H, SKY_SCALE, body, defs)


def band_svg(colour, from_top):
    y1, y2 = ("0", "1") if from_top else ("1", "0")
    defs = (
        f'<linearGradient id="band" x1="0" y1="{y1}" x2="0" y2="{y2}">'
        f'<stop offset="0" stop-color="{colour}" stop-opacity="1"/>'
        f'<stop offset="0.3" stop-color="{colour}" stop-opacity="0.72"/>'
        f'<stop offset="0.65" stop-color="{colour}" stop-opacity="0.28"/>'
        f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></linearGradient>'
    )
    return shrunk(BAND_W, BAND_H, SKY_SCALE, f'<rect width="{BAND_W * K}" height="{BAND_H * K}" fill="url(#band)"/>', defs)


def sparkle(x, y, s):
    """A four-pointed twinkle of half-size s."""
    t = s * 0.22
    return (
        f"M{num(x)},{num(y - s)}Q{num(x + t)},{num(y - t)} {num(x + s)},{num(y)}"
        f"Q{num(x + t)},{num(y + t)} {num(x)},{num(y + s)}Q{num(x - t)},{num(y + t)} {num(x - s)},{num(y)}"
        f"Q{num(x - t)},{num(y - t)} {num(x)},{num(y - s)}Z"
    )


def stars_svg(front):
    """One copy of a layer's repeated star picture. The star field's tiles (95 x 126, stacked
    126 apart) are each covered by copies of it side by side; no star comes near a copy's edges,
    so neighbouring copies meet on empty sky, with no star cut and no seam to see."""
    rng = random.Random(7 if front else 3)
    copy_w, copy_h = STARS_FRONT_COPY if front else STARS_BACK_COPY
    w, h = copy_w * K, copy_h * K
    tints = [CREAM, "#ffffff", "#d8ccff", "#ffe3b0"]
    out = []
    # As many stars to the area as a tile of the whole field had (26 and 150).
    count = 13 if front else 38
    for _ in range(count):
        colour = rng.choice(tints)
        if front:
            big = rng.random() < 0.45
            reach = 14 if big else 6
            r = rng.uniform(3.2, 4.6)
            a = rng.uniform(0.75, 1.0)
            s_size = rng.uniform(8, 12)
        else:
            reach = 3
            r = rng.uniform(1.3, 2.4)
            a = rng.uniform(0.35, 0.75)
        keep = reach + STARS_EDGE
        x = rng.uniform(keep, w - keep)
        y = rng.uniform(keep, h - keep)
        if front:
            out.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r * 2.6)}" fill="url(#starGlow)" opacity="{num(a)}"/>')
            if big:
                out.append(f'<path d="{sparkle(x, y, s_size)}" fill="{colour}" opacity="{num(a)}"/>')
            out.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r)}" fill="{colour}" opacity="{num(a)}"/>')
        else:
            out.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(r)}" fill="{colour}" opacity="{num(a)}"/>')
    defs = (
        '<radialGradient id="starGlow"><stop offset="0" stop-color="#ffffff" stop-opacity="0.5"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
    )
    return shrunk(copy_w, copy_h, STARS_SCALE, "".join(out), defs if front else "")


# ---------------------------------------------------------------------------------------------
# Depth of the sky: far nebulae, a ringed planet and the haze over the crater's far rim. It shows
# on every screen (the star field only on wide ones), so tall screens are not a flat gradient.

DEPTH_W, DEPTH_H = 95, 148


def depth_parts():
    w, h = DEPTH_W * K, DEPTH_H * K
    defs = (
        '<filter id="haze" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="60"/></filter>'
        '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>'
        '<linearGradient id="planet" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#8b6fd6"/><stop offset="1" stop-color="#3a2a7a"/></linearGradient>'
        '<linearGradient id="rimHaze" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#6a3a9a" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#8a4a9a" stop-opacity="0.55"/></linearGradient>'
        '<radialGradient id="craterGlow" cx="0.5" cy="1" r="0.75">'
        f'<stop offset="0" stop-color="{FIRE_MID}" stop-opacity="0.3"/>'
        f'<stop offset="0.5" stop-color="{FIRE_OUTER}" stop-opacity="0.1"/>'
        f'<stop offset="1" stop-color="{FIRE_OUTER}" stop-opacity="0"/></radialGradient>'
    )
    body = []
    # Nebulae: soft violet and rose clouds, darker lanes between them.
    clouds = [(220, 330, 280, 120, "#7a52c8", 0.5), (700, 250, 240, 100, "#b060c0", 0.38),
              (600, 660, 300, 110, "#6a44b8", 0.45), (200, 930, 260, 90, "#9a50b0", 0.36),
              (760, 1060, 260, 100, "#7a52c8", 0.4)]
    for cx, cy, rx, ry, colour, a in clouds:
        body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{colour}" opacity="{num(a)}" '
                    f'filter="url(#haze)" transform="rotate(-14 {cx} {cy})"/>')
    # A far ringed planet, dim, with the one line weight and a single highlight.
    px, py, pr = 290, 760, 40
    ring = f'<ellipse cx="{px}" cy="{py}" rx="{pr * 1.9}" ry="{pr * 0.45}" fill="none" stroke="#b9a6ee" stroke-width="{num(LW * 2)}" opacity="0.5" transform="rotate(-18 {px} {py})"/>'
    body.append('<g opacity="0.55">')
    body.append(f'<circle cx="{px}" cy="{py}" r="{pr}" fill="url(#planet)" stroke="{OUT}" stroke-width="{num(LW)}"/>')
    body.append(f'<path d="M{px - pr * 0.62},{py - pr * 0.2} A{pr * 0.7},{pr * 0.7} 0 0 1 {px - pr * 0.05},{py - pr * 0.7}" '
                f'fill="none" stroke="#ffffff" stroke-width="{num(LW * 2.4)}" stroke-linecap="round" opacity="0.45"/>')
    body.append(ring)
    body.append('</g>')
    # A small far moon on the other side.
    body.append(f'<circle cx="700" cy="330" r="15" fill="#7d66c4" opacity="0.45" stroke="{OUT}" stroke-width="{num(LW)}"/>')
    # The far rim of the crater low in the sky, lost in haze.
    rim = (f"M0,{h - 330} C120,{h - 370} 220,{h - 360} 330,{h - 335} C430,{h - 312} 520,{h - 320} 620,{h - 350} "
           f"C720,{h - 378} 840,{h - 372} {w},{h - 340} L{w},{h} L0,{h} Z")
    body.append(f'<path d="{rim}" fill="#3a2070" opacity="0.55"/>')
    body.append(f'<rect x="0" y="{h - 420}" width="{w}" height="420" fill="url(#rimHaze)"/>')
    # The crater's fires glowing up from far below.
    body.append(f'<rect x="0" y="{h - 520}" width="{w}" height="520" fill="url(#craterGlow)"/>')
    return "".join(body), defs


def deep_sky_svg():
    # The play scene's sky with its depth painted in: one opaque picture, drawn without
    # blending, where a see-through layer over the sky cost a blended pass of the whole screen.
    sky, sky_defs = sky_parts()
    depth, depth_defs = depth_parts()
    return shrunk(SKY_W, SKY_H, SKY_SCALE, sky + depth, sky_defs + depth_defs)


# ---------------------------------------------------------------------------------------------
# The far city: the crater's wall beside the playfield, its towers and lit windows far off, warm
# with the crater's glow from below. One opaque tile (the right-hand wall; the left one is it
# mirrored), repeated up the screen's edges: nothing crosses its top or bottom edge, so copies
# meet without a seam. Opaque, so that where it stands it replaces the sky rather than adding
# to it.

FAR_CITY_W, FAR_CITY_H = 8, 16
WALL_DEEP = "#1a1040"
WALL = "#2a1a5c"
TOWER = "#35226e"
TOWER_LIT = "#43308a"


def far_city_svg():
    w, h = FAR_CITY_W * K, FAR_CITY_H * K
    defs = ('<linearGradient id="wall" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{WALL}"/><stop offset="1" stop-color="{WALL_DEEP}"/></linearGradient>'
            '<linearGradient id="glow" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{FIRE_OUTER}" stop-opacity="0.28"/>'
            f'<stop offset="0.5" stop-color="{FIRE_MID}" stop-opacity="0.08"/>'
            f'<stop offset="1" stop-color="{FIRE_MID}" stop-opacity="0"/></linearGradient>')
    body = [f'<rect width="{w}" height="{h}" fill="url(#wall)"/>']
    rng = random.Random(11)
    # Three far towers standing one behind the other, each with its column of windows.
    towers = [(6, 20, TOWER), (30, 22, TOWER_LIT), (56, 18, TOWER)]
    for x, tw, colour in towers:
        body.append(f'<rect x="{x}" y="0" width="{tw}" height="{h}" fill="{colour}"/>')
        body.append(f'<rect x="{x}" y="0" width="2" height="{h}" fill="{STONE_TOP}" opacity="0.18"/>')
        for row in range(8):
            for col in range(2):
                if rng.random() < 0.45:
                    continue
                wx = x + 4 + col * (tw - 12)
                wy = 8 + row * 20
                lamp = LAMP if rng.random() < 0.6 else LAMP_GLOW
                body.append(f'<rect x="{wx}" y="{wy}" width="4" height="6" rx="1" fill="{lamp}" '
                            f'opacity="{num(rng.uniform(0.35, 0.8))}"/>')
    # The crater's glow on the wall's inner face, and its rim catching the light.
    body.append(f'<rect width="{w}" height="{h}" fill="url(#glow)"/>')
    body.append(f'<rect x="0" y="0" width="3" height="{h}" fill="{LAMP_GLOW}" opacity="0.35"/>')
    return doc(FAR_CITY_W, FAR_CITY_H, "".join(body), defs)


# ---------------------------------------------------------------------------------------------
# Small particles: embers rising from the fires, the sparks and the debris of a blown barrier,
# and the white burst of a fire contact.

def ember_svg():
    c = 5
    defs = ('<radialGradient id="emberGlow"><stop offset="0" stop-color="#ffd84a" stop-opacity="0.9"/>'
            '<stop offset="0.5" stop-color="#ff9b26" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#ff5b24" stop-opacity="0"/></radialGradient>')
    body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#emberGlow)"/>'
            f'<circle cx="{c}" cy="{c}" r="1.6" fill="{FIRE_INNER}"/>')
    return doc(1, 1, body, defs)


def spark_svg():
    # A short bright streak, drawn lying along x; the burst turns each one along its flight.
    body = (f'<path d="M2,5 L18,5" stroke="{FIRE_MID}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
            f'<path d="M3,5 L17,5" stroke="{CREAM}" stroke-width="2.4" stroke-linecap="round"/>')
    return doc(2, 1, body)


def debris_svg(k):
    # Chunks of the barrier's post: its violet stone with the one outline, no two alike.
    shapes = [
        "M3,4 L13,2 L17,9 L10,16 L2,12 Z",
        "M2,6 L9,2 L16,5 L14,14 L5,15 Z",
        "M4,3 L15,4 L13,12 L6,16 L2,9 Z",
    ]
    colours = [STONE_TOP, PLANK_SHADE, STONE]
    body = outlined(shapes[k], colours[k])
    return doc(1.8, 1.8, body)


def burst_svg():
    # The fire contact's white burst: a soft round glow with a hard core, drawn white so that
    # the game fades it.
    c = 20
    defs = ('<radialGradient id="burst"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.35" stop-color="#fff4d0" stop-opacity="0.8"/>'
            '<stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient>')
    return doc(4, 4, f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#burst)"/>', defs)


def edge_mark_svg():
    # The mark on an open end of the plank after its barrier is blown: a warm glow rising from
    # the end, a bright post in its heart and a chevron pointing down over the edge. Drawn once,
    # turned for the other end; the game fades it in and out.
    w, h = 5, 9
    cx = w * K / 2
    defs = ('<radialGradient id="edgeGlow" cx="0.5" cy="0.75" r="0.6">'
            f'<stop offset="0" stop-color="{FIRE_INNER}" stop-opacity="0.85"/>'
            f'<stop offset="0.45" stop-color="{FIRE_OUTER}" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="{FIRE_RIM}" stop-opacity="0"/></radialGradient>')
    body = f'<rect width="{w * K}" height="{h * K}" fill="url(#edgeGlow)"/>'
    body += (f'<path d="M{num(cx)},14 L{num(cx)},56" stroke="{CREAM}" stroke-width="{num(LW * 2.2)}" '
             'stroke-linecap="round" opacity="0.9"/>')
    body += stroke_line(f"M{num(cx - 11)},66 L{num(cx)},78 L{num(cx + 11)},66", CREAM, LW * 2)
    # Stored at half its size: a glow and two strokes need few pixels.
    return shrunk(w, h, 2, body, defs)


def pictures():
    """Yields (name, svg text) for every world picture."""
    yield "Floor", floor_svg()
    for k in range(8):
        yield f"Flamme{k}", flame_svg(k)
    for k in range(8):
        yield f"Fumee{k}", smoke_svg(k)
    yield "Plank", plank_svg()
    yield "BarrierLeft", barrier_svg(False, False)
    yield "BarrierRight", barrier_svg(True, False)
    yield "BarrierBroken", barrier_svg(False, True)
    yield "Flash", flash_svg()
    yield "EdgeMark", edge_mark_svg()
    yield "Sky", sky_svg()
    yield "DeepSky", deep_sky_svg()
    yield "FarCity", far_city_svg()
    yield "GradientTop", band_svg(SKY_TOP, True)
    yield "GradientBottom", band_svg(SKY_BOTTOM, False)
    yield "StarsBack", stars_svg(False)
    yield "StarsFront", stars_svg(True)
    yield "Ember", ember_svg()
    yield "Spark", spark_svg()
    for k in range(3):
        yield f"Debris{k}", debris_svg(k)
    yield "Burst", burst_svg()
