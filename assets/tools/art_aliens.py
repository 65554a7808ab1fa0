"""The 24 alien shapes: body, eyes (three gazes) and eyelids (three blink phases).

Every picture of one shape is drawn on the same 8 x 8 unit canvas (a 100 x 100 viewBox) under
the same transform, so body, eyes and eyelids overlay exactly. Every body's lowest line ends on
a common baseline (0.16 units above the canvas bottom) so that every alien sits on the plank
the same way.

The body and the eyelids are light neutral greys: the game multiplies them by the roster tint
(or by black for a burnt alien), so any hue drawn here would muddy the four colours. The eyes
keep their own white, dark pupils and catch-light and are never tinted.
"""

import math

from art_png import covered_box
from art_svg import (
    circle,
    document,
    ellipse,
    mirror_points,
    num,
    polar_points,
    rounded_polygon,
    rounded_rect,
    smooth_closed,
    smooth_open,
)

SIZE = 8  # world units, width and height of every alien picture
VIEW = 100
LW = 3.2  # the one line weight (0.256 units)
OUT = "#2b2833"  # outline, mouths
BASE = "#ececec"  # body colour before the tint
SHADE = "#b7b7b7"  # shaded side of the body
SPOT = "#cfcfcf"  # markings on the body
HIGH = "#ffffff"  # the single highlight
SCLERA = "#ffffff"
PUPIL = "#221c33"
SHADE_OFFSET = (-5.5, -7.5)  # light comes from the top left


# ---------------------------------------------------------------------------------------------
# Building blocks of a body. A layer is a list of parts that share one outline; later layers
# overlap earlier ones (horns behind the head, the cap over the stem...).


def P(d):
    """A filled part."""
    return ("p", d)


def S(d, w):
    """A stroked part: a limb or stalk of width w."""
    return ("s", d, w)


def layer(*parts, shade=True):
    return {"parts": list(parts), "shade": shade}


def line(d, w=LW):
    return (
        f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{num(w)}" '
        f'stroke-linecap="round" stroke-linejoin="round"/>'
    )


def dark(d):
    return f'<path d="{d}" fill="{OUT}" stroke="{OUT}" stroke-width="{num(LW)}" stroke-linejoin="round"/>'


def spot(d, colour=SPOT):
    return f'<path d="{d}" fill="{colour}"/>'


def piece(d, colour=BASE):
    """A small outlined piece in body colour: teeth, fangs, a bow."""
    return f'<path d="{d}" fill="{colour}" stroke="{OUT}" stroke-width="{num(LW)}" stroke-linejoin="round"/>'


def smile(cx, cy, w, depth):
    return line(f"M{num(cx - w / 2)},{num(cy)}Q{num(cx)},{num(cy + depth)} {num(cx + w / 2)},{num(cy)}")


def open_mouth(cx, cy, w, depth):
    """A happy D-shaped open mouth."""
    return dark(f"M{num(cx - w / 2)},{num(cy)}Q{num(cx)},{num(cy + depth * 2)} {num(cx + w / 2)},{num(cy)}Z")


def o_mouth(cx, cy, rx, ry):
    return dark(ellipse(cx, cy, rx, ry))


def render_layer(lay, uid):
    out = []
    paths = [p for p in lay["parts"] if p[0] == "p"]
    strokes = [p for p in lay["parts"] if p[0] == "s"]
    # Outline: every part drawn fat in the line colour, then filled on top, so that the parts
    # of one layer merge into a single silhouette with one outer line.
    for p in strokes:
        out.append(
            f'<path d="{p[1]}" fill="none" stroke="{OUT}" stroke-width="{num(p[2] + 2 * LW)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
        )
    for p in paths:
        out.append(f'<path d="{p[1]}" fill="{OUT}" stroke="{OUT}" stroke-width="{num(2 * LW)}" stroke-linejoin="round"/>')
    for p in strokes:
        out.append(
            f'<path d="{p[1]}" fill="none" stroke="{BASE}" stroke-width="{num(p[2])}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
        )
    for p in paths:
        out.append(f'<path d="{p[1]}" fill="{BASE}"/>')
    if lay["shade"] and paths:
        clip = "".join(f'<path d="{p[1]}"/>' for p in paths)
        lit = "".join(f'<path d="{p[1]}"/>' for p in paths)
        out.append(
            f'<clipPath id="{uid}"><g>{clip}</g></clipPath>'
            f'<g clip-path="url(#{uid})"><rect x="-10" y="-10" width="120" height="120" fill="{SHADE}"/>'
            f'<g fill="{BASE}" transform="translate({num(SHADE_OFFSET[0])},{num(SHADE_OFFSET[1])})">{lit}</g></g>'
        )
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# The 24 shapes. Coordinates are in the 100 x 100 viewBox, x to the right, y downwards.


def _shape0():
    # Jelly blob with two ball antennae, two big eyes.
    body = smooth_closed(
        [(50, 24), (72, 27), (85, 45), (89, 68), (84, 88), (66, 96), (34, 96), (16, 88), (11, 68), (15, 45), (28, 27)]
    )
    a1 = smooth_open([(40, 27), (36, 17), (29, 11)])
    a2 = smooth_open([(60, 27), (64, 17), (71, 11)])
    return dict(
        layers=[layer(S(a1, 4), S(a2, 4), P(circle(27, 10, 5.5)), P(circle(73, 10, 5.5))), layer(P(body))],
        highlight=(29, 40, 7, 4, -40),
        eyes=[(37, 54, 10, 12), (63, 54, 10, 12)],
        details=[smile(50, 76, 14, 7)],
    )


def _shape1():
    # Tall capsule with a ball antenna and stubby arms, one big eye.
    body = rounded_rect(28, 24, 44, 72, 22)
    arms = [ellipse(26, 68, 7, 4.5, -35), ellipse(74, 68, 7, 4.5, 35)]
    stalk = smooth_open([(50, 25), (51, 17), (56, 11)])
    ball = circle(58, 9, 5.5)
    return dict(
        layers=[layer(S(stalk, 4), P(ball), P(arms[0]), P(arms[1])), layer(P(body))],
        highlight=(38, 36, 4, 7, 20),
        eyes=[(50, 48, 14, 14)],
        details=[o_mouth(50, 77, 3.5, 4.5)],
    )


def _shape2():
    # Squat wide dome, three eyes in a row.
    body = "M12,96Q4,96 5,86C7,60 27,42 50,42C73,42 93,60 95,86Q96,96 88,96Z"
    return dict(
        layers=[layer(P(body))],
        highlight=(25, 58, 8, 3.5, -28),
        eyes=[(29, 71, 8, 9), (50, 64, 9, 10.5), (71, 71, 8, 9)],
        details=[smile(50, 86, 18, 6)],
    )


def _shape3():
    # Rounded five-pointed star, two eyes.
    star = polar_points(50, 56, lambda i: 45 if i % 2 == 0 else 25, 10)
    return dict(
        layers=[layer(P(smooth_closed(star, 0.9)))],
        highlight=(37, 34, 3.5, 6.5, 35),
        eyes=[(41, 52, 7, 9), (59, 52, 7, 9)],
        details=[smile(50, 66, 10, 5)],
    )


def _shape4():
    # Rounded cube with bolt ears and a short handle on top, two eyes and a boxy grin.
    body = rounded_rect(15, 30, 70, 66, 15)
    handle = "M40,31V20Q40,15 45,15H55Q60,15 60,20V31"
    return dict(
        layers=[
            layer(S(handle, 4.5), P(rounded_rect(5, 52, 12, 16, 4)), P(rounded_rect(83, 52, 12, 16, 4))),
            layer(P(body)),
        ],
        highlight=(26, 41, 6, 3, -20),
        eyes=[(37, 56, 9, 10), (63, 56, 9, 10)],
        details=[
            dark(rounded_rect(38, 75, 24, 8, 3)),
            spot("M42.5,75h4v3.5h-4zM48,75h4v3.5h-4zM53.5,75h4v3.5h-4z", BASE),
        ],
    )


def _shape5():
    # Pear with a leaf sprout, three small eyes.
    body = smooth_closed([(50, 26), (61, 29), (67, 42), (79, 60), (85, 80), (74, 95), (50, 97), (26, 95), (15, 80), (21, 60), (33, 42), (39, 29)])
    stem = smooth_open([(50, 27), (50, 19), (52, 14)])
    leaf = ellipse(62, 12, 10, 5, -20)
    return dict(
        layers=[layer(S(stem, 4), P(leaf)), layer(P(body))],
        highlight=(29, 66, 4, 8, 20),
        eyes=[(41, 46, 6, 7.5), (59, 46, 6, 7.5), (50, 64, 7, 8)],
        details=[smile(50, 82, 12, 6), spot(ellipse(27, 80, 4, 3), SPOT), spot(ellipse(73, 80, 4, 3), SPOT)],
    )


def _shape6():
    # Ghost with a scalloped hem and little arms, tall oval eyes.
    body = (
        "M18,90L18,48C18,25 32,13 50,13C68,13 82,25 82,48L82,90"
        "Q74,101 66,91Q58,101 50,91Q42,101 34,91Q26,101 18,90Z"
    )
    return dict(
        layers=[layer(P(ellipse(14, 58, 7, 5, -30)), P(ellipse(86, 58, 7, 5, 30)), P(body))],
        highlight=(30, 28, 6, 3.5, -45),
        eyes=[(39, 42, 7, 11), (61, 42, 7, 11)],
        details=[o_mouth(50, 67, 5, 6)],
    )


def _shape7():
    # Jellyfish: a dome cap over four wavy tentacles, two eyes.
    cap = "M8,60C8,30 28,14 50,14C72,14 92,30 92,60Q88,70 81,64Q74,71 66,64Q58,71 50,64Q42,71 34,64Q26,71 19,64Q12,70 8,60Z"
    tentacles = [
        smooth_open([(23, 62), (18, 72), (26, 82), (20, 93)]),
        smooth_open([(41, 64), (37, 74), (44, 84), (39, 94)]),
        smooth_open([(59, 64), (63, 74), (56, 84), (61, 94)]),
        smooth_open([(77, 62), (82, 72), (74, 82), (80, 93)]),
    ]
    return dict(
        layers=[layer(*[S(t, 6.5) for t in tentacles]), layer(P(cap))],
        highlight=(25, 32, 7, 3.5, -40),
        eyes=[(37, 43, 8, 10), (63, 43, 8, 10)],
        details=[smile(50, 57, 9, 5)],
    )


def _shape8():
    # Round body with curved horns and little fangs, two eyes.
    horn = "M28,40C16,34 10,22 13,6C20,17 30,23 41,29Z"
    horn_r = "M72,40C84,34 90,22 87,6C80,17 70,23 59,29Z"
    return dict(
        layers=[layer(P(horn), P(horn_r)), layer(P(circle(50, 61, 35)))],
        highlight=(29, 44, 7, 4, -45),
        eyes=[(38, 57, 8, 9.5), (62, 57, 8, 9.5)],
        details=[
            piece("M40,77.5L43,84L46,78.6Z"),
            piece("M60,77.5L57,84L54,78.6Z"),
            line("M35,74Q50,84 65,74"),
        ],
    )


def _shape9():
    # Low slug body with two eye stalks.
    body = smooth_closed([(50, 52), (72, 56), (87, 72), (90, 90), (80, 96), (20, 96), (10, 90), (13, 72), (28, 56)])
    s1 = smooth_open([(41, 60), (36, 42), (28, 24)])
    s2 = smooth_open([(59, 60), (64, 42), (72, 24)])
    return dict(
        layers=[layer(S(s1, 6), S(s2, 6), P(circle(27, 20, 12.5)), P(circle(73, 20, 12.5))), layer(P(body))],
        highlight=(27, 68, 7, 3, -25),
        eyes=[(27, 20, 10, 10), (73, 20, 10, 10)],
        details=[open_mouth(50, 75, 18, 6)],
    )


def _shape10():
    # Cat-eared body with whiskers, two eyes.
    ear_l = rounded_polygon([(16, 50), (19, 11), (46, 34)], [4, 6, 4])
    ear_r = rounded_polygon(mirror_points([(16, 50), (19, 11), (46, 34)]), [4, 6, 4])
    body = smooth_closed([(50, 30), (74, 33), (86, 50), (88, 74), (80, 93), (50, 97), (20, 93), (12, 74), (14, 50), (26, 33)])
    inner_l = rounded_polygon([(23, 37), (24, 20), (36, 31)], 3)
    inner_r = rounded_polygon(mirror_points([(23, 37), (24, 20), (36, 31)]), 3)
    return dict(
        layers=[layer(P(ear_l), P(ear_r)), layer(P(body))],
        highlight=(26, 50, 6, 3.5, -40),
        eyes=[(37, 59, 8, 9.5), (63, 59, 8, 9.5)],
        details=[
            spot(inner_l, SHADE),
            spot(inner_r, SHADE),
            dark("M47,71L53,71L50,74.5Z"),
            line("M44,77Q47,81 50,77Q53,81 56,77"),
            line("M28,72L6,68", 2.4),
            line("M28,77L7,80", 2.4),
            line("M72,72L94,68", 2.4),
            line("M72,77L93,80", 2.4),
        ],
    )


def _shape11():
    # Spiky urchin, one big eye.
    spikes = polar_points(50, 54, lambda i: 43 if i % 2 == 0 else 31, 24)
    return dict(
        layers=[layer(P(rounded_polygon(spikes, [4 if i % 2 == 0 else 6 for i in range(24)])))],
        highlight=(32, 36, 5, 3, -45),
        eyes=[(50, 50, 14, 14)],
        details=[smile(50, 74, 14, 6)],
    )


def _shape12():
    # Egg with a row of rounded back plates over its head, two eyes.
    body = smooth_closed([(50, 30), (68, 35), (81, 53), (84, 76), (72, 94), (50, 97), (28, 94), (16, 76), (19, 53), (32, 35)])
    plates = []
    for k, deg in enumerate((-152, -121, -90, -59, -28)):
        a = math.radians(deg)
        tall = 27 if k == 2 else (23 if k in (1, 3) else 17)
        ux, uy = math.cos(a), math.sin(a)
        base = (50 + 28 * ux, 64 + 32 * uy)
        tip = (50 + (28 + tall) * ux, 64 + (32 + tall) * uy)
        half = 10
        plates.append(
            P(
                rounded_polygon(
                    [(base[0] - uy * half, base[1] + ux * half), tip, (base[0] + uy * half, base[1] - ux * half)],
                    [2, 7, 2],
                )
            )
        )
    return dict(
        layers=[layer(*plates), layer(P(body))],
        highlight=(30, 50, 5, 3.5, -40),
        eyes=[(39, 60, 8, 10), (61, 60, 8, 10)],
        details=[line("M40,80Q50,87 60,80"), piece("M47,82.8L47,87.5L53,87.5L53,82.8Z"), spot(ellipse(30, 78, 4, 2.6)), spot(ellipse(70, 78, 4, 2.6))],
    )


def _shape13():
    # Round walker on two legs, one big eye.
    legs = [smooth_open([(39, 70), (37, 86)]), smooth_open([(61, 70), (63, 86)])]
    feet = [ellipse(31, 90, 10, 5.5), ellipse(69, 90, 10, 5.5)]
    return dict(
        layers=[layer(S(legs[0], 8), S(legs[1], 8), P(feet[0]), P(feet[1])), layer(P(circle(50, 44, 32)))],
        highlight=(31, 28, 6, 3.5, -45),
        eyes=[(50, 42, 14, 13)],
        details=[smile(50, 64, 14, 5)],
    )


def _shape14():
    # Rounded triangle with three eyes in a triangle.
    tri = rounded_polygon([(50, 8), (95, 95), (5, 95)], [14, 16, 16])
    return dict(
        layers=[layer(P(tri))],
        highlight=(37, 42, 3, 7, 30),
        eyes=[(50, 47, 7, 8), (38, 68, 7.5, 8.5), (62, 68, 7.5, 8.5)],
        details=[smile(50, 84, 10, 5)],
    )


def _shape15():
    # Oval body with long bunny ears and buck teeth, two eyes.
    ear_l = ellipse(36, 26, 8, 21, -14)
    ear_r = ellipse(64, 26, 8, 21, 14)
    return dict(
        layers=[layer(P(ear_l), P(ear_r)), layer(P(ellipse(50, 69, 36, 28)))],
        highlight=(27, 56, 6, 3.5, -30),
        eyes=[(38, 64, 7, 8.5), (62, 64, 7, 8.5)],
        details=[
            spot(ellipse(35, 24, 3.5, 13, -14), SHADE),
            spot(ellipse(65, 24, 3.5, 13, 14), SHADE),
            piece("M45,80L45,87L55,87L55,80Z"),
            line("M50,80L50,87", 2.2),
            line("M42,79Q46,82 50,79Q54,82 58,79"),
        ],
    )


def _shape16():
    # Puffy cloud, three eyes in an arc.
    puffs = [circle(24, 78, 17), circle(76, 78, 17), circle(50, 79, 17), circle(32, 52, 19), circle(64, 46, 22), circle(50, 64, 26), circle(14, 64, 9), circle(86, 62, 10)]
    return dict(
        layers=[layer(*[P(p) for p in puffs])],
        highlight=(26, 44, 6, 3, -40),
        eyes=[(35, 62, 6.5, 7.5), (50, 57, 7, 8), (65, 62, 6.5, 7.5)],
        details=[o_mouth(50, 80, 4, 3.5)],
    )


def _shape17():
    # Pointy-headed blob waving both arms, two eyes, open happy mouth.
    body = smooth_closed([(50, 26), (64, 34), (77, 56), (82, 80), (70, 96), (50, 97), (30, 96), (18, 80), (23, 56), (36, 34)])
    arm_l = smooth_open([(26, 64), (14, 52), (11, 36)])
    arm_r = smooth_open([(74, 64), (86, 52), (89, 36)])
    return dict(
        layers=[layer(S(arm_l, 7), S(arm_r, 7), P(circle(11, 31, 6.5)), P(circle(89, 31, 6.5))), layer(P(body))],
        highlight=(36, 44, 3.5, 6, 35),
        eyes=[(41, 58, 7, 9), (59, 58, 7, 9)],
        details=[open_mouth(50, 74, 16, 6)],
    )


def _shape18():
    # Mushroom: spotted cap over a short stem, two beady eyes on the stem.
    cap = "M5,46C5,20 27,7 50,7C73,7 95,20 95,46Q95,55 85,55L15,55Q5,55 5,46Z"
    stem = rounded_rect(27, 42, 46, 54, 17)
    return dict(
        layers=[layer(P(stem)), layer(P(cap))],
        highlight=(22, 26, 7, 3.5, -35),
        eyes=[(41, 69, 6, 7.5), (59, 69, 6, 7.5)],
        details=[
            spot(circle(50, 22, 6.5)),
            spot(circle(74, 33, 5)),
            spot(circle(30, 42, 4.5)),
            spot(circle(60, 44, 3.5)),
            smile(50, 84, 8, 4),
        ],
    )


def _shape19():
    # Ringed planet body on little feet, one eye.
    ring_back = "M7,62A43,11 -12 0 1 93,44"
    ring_front = "M93,44A43,11 -12 0 1 7,62"
    return dict(
        layers=[
            layer(S(ring_back, 6), P(ellipse(40, 91, 7, 5)), P(ellipse(60, 91, 7, 5))),
            layer(P(circle(50, 57, 31))),
            layer(S(ring_front, 6)),
        ],
        highlight=(32, 38, 6, 3.5, -45),
        eyes=[(50, 45, 12, 12)],
        details=[smile(50, 76, 10, 4)],
    )


def _shape20():
    # Snowman: small head on a round belly, stub arms and a bow tie, two eyes.
    return dict(
        layers=[layer(P(ellipse(22, 68, 8, 4.5, -30)), P(ellipse(78, 68, 8, 4.5, 30)), P(circle(50, 73, 24)), P(circle(50, 35, 21)))],
        highlight=(37, 25, 5, 3, -40),
        eyes=[(42, 34, 6, 7.5), (58, 34, 6, 7.5)],
        details=[
            smile(50, 45, 8, 4),
            piece("M50,56L40,51L40,61Z"),
            piece("M50,56L60,51L60,61Z"),
            piece(circle(50, 56, 3)),
            spot(circle(50, 72, 3.2), SHADE),
            spot(circle(50, 84, 3.2), SHADE),
        ],
    )


def _shape21():
    # Drop with a curled tip, two eyes.
    body = "M50,14C58,30 83,46 83,69C83,86 69,97 50,97C31,97 17,86 17,69C17,46 42,30 50,14Z"
    curl = smooth_open([(50, 16), (48, 8), (55, 3), (62, 6), (61, 12), (56, 12)])
    return dict(
        layers=[layer(S(curl, 4.5), P(body))],
        highlight=(33, 50, 3.5, 7, 35),
        eyes=[(40, 63, 7.5, 9.5), (60, 63, 7.5, 9.5)],
        details=[smile(50, 81, 10, 5), spot(ellipse(28, 78, 3.5, 2.5)), spot(ellipse(72, 78, 3.5, 2.5))],
    )


def _shape22():
    # Round body with bat wings and little feet, two eyes.
    wing_l = "M31,46Q18,30 5,25Q3,38 6,50Q10,45 15,50Q14,56 12,60Q18,55 23,59Q23,63 22,66Q27,63 32,64Z"
    wing_r = "M69,46Q82,30 95,25Q97,38 94,50Q90,45 85,50Q86,56 88,60Q82,55 77,59Q77,63 78,66Q73,63 68,64Z"
    return dict(
        layers=[layer(P(wing_l), P(wing_r), P(ellipse(41, 91, 7, 5)), P(ellipse(59, 91, 7, 5))), layer(P(circle(50, 58, 29)))],
        highlight=(33, 42, 6, 3.5, -45),
        eyes=[(40, 55, 7.5, 9.5), (60, 55, 7.5, 9.5)],
        details=[o_mouth(50, 72, 3, 3.5), spot(ellipse(32, 72, 3.5, 2.5)), spot(ellipse(68, 72, 3.5, 2.5))],
    )


def _shape23():
    # Tall crown-topped body with four eyes.
    crown = rounded_polygon(
        [(17, 96), (17, 30), (28, 14), (39, 30), (50, 8), (61, 30), (72, 14), (83, 30), (83, 96)],
        [12, 4, 7, 2.5, 7, 2.5, 7, 4, 12],
    )
    return dict(
        layers=[layer(P(crown))],
        highlight=(27, 42, 3, 6, 10),
        eyes=[(38, 48, 7, 8), (62, 48, 7, 8), (40, 68, 5.5, 6.5), (60, 68, 5.5, 6.5)],
        details=[smile(50, 84, 12, 5)],
    )


SHAPES = [globals()[f"_shape{n}"] for n in range(24)]


# ---------------------------------------------------------------------------------------------
# Pictures.


def body_drawing(n):
    s = SHAPES[n]()
    parts = [render_layer(lay, f"a{n}l{i}") for i, lay in enumerate(s["layers"])]
    # The highlight sits on the main mass: the last layer that is not a thin overlay.
    main = max(i for i, lay in enumerate(s["layers"]) if any(p[0] == "p" for p in lay["parts"]))
    cx, cy, rx, ry, rot = s["highlight"]
    parts.insert(main + 1, f'<path d="{ellipse(cx, cy, rx, ry, rot)}" fill="{HIGH}"/>')
    return "".join(parts) + "".join(s["details"])


BASELINE = 98.0  # where every body's lowest line ends (0.16 units above the canvas bottom)
MARGIN = 1.5  # room kept free at the other edges
_fits = {}


def fit(n):
    """The transform that stands shape n on the common baseline and keeps it inside the canvas.

    The drawings are designed by eye; their exact extent (curves, line weight) is measured on a
    rasterised copy, so that every alien rests on the plank at the same height.
    """
    if n not in _fits:
        pad = 20
        big = VIEW + 2 * pad
        probe = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(SIZE * big / VIEW)}" height="{num(SIZE * big / VIEW)}" '
            f'viewBox="{-pad} {-pad} {big} {big}">{body_drawing(n)}</svg>'
        )
        l, t, r, b = (v * big - pad for v in covered_box(probe))
        scale = min(1.0, (BASELINE - MARGIN) / (b - t), (VIEW / 2 - MARGIN) / max(VIEW / 2 - l, r - VIEW / 2))
        _fits[n] = f"translate(50,{num(BASELINE)}) scale({scale:.4f}) translate(-50,{num(-b)})"
    return _fits[n]


def picture(n, drawing):
    return document(SIZE, SIZE, VIEW, VIEW, f'<g transform="{fit(n)}">{drawing}</g>')


def body_svg(n):
    return picture(n, body_drawing(n))


GAZES = {"-Centre": 0, "-Gauche": -1, "-Droite": 1}


def eyes_svg(n, gaze):
    s = SHAPES[n]()
    side = GAZES[gaze]
    out = []
    for i, (cx, cy, rx, ry) in enumerate(s["eyes"]):
        pr = 0.6 * min(rx, ry)
        dx = side * (rx - pr) * 0.85
        dy = 0.12 * ry if side == 0 else 0.05 * ry
        px, py = cx + dx, cy + dy
        cid = f"e{n}{gaze[1]}{i}"
        out.append(
            f'<clipPath id="{cid}"><path d="{ellipse(cx, cy, rx, ry)}"/></clipPath>'
            f'<path d="{ellipse(cx, cy, rx, ry)}" fill="{SCLERA}"/>'
            f'<g clip-path="url(#{cid})"><path d="{circle(px, py, pr)}" fill="{PUPIL}"/>'
            f'<path d="{circle(px - pr * 0.36, py - pr * 0.38, pr * 0.32)}" fill="{SCLERA}"/></g>'
            f'<path d="{ellipse(cx, cy, rx, ry)}" fill="none" stroke="{OUT}" stroke-width="{num(LW)}"/>'
        )
    return picture(n, "".join(out))


# How far each blink phase closes the lids (fraction of the eye's height) and how much the
# lid's edge bows down in its middle.
PHASES = {"-A": (0.16, 0.1), "-B": (0.56, 0.3), "-C": (1.2, 0.0)}


def eyelids_svg(n, phase):
    s = SHAPES[n]()
    cover, bow = PHASES[phase]
    out = []
    for i, (cx, cy, rx, ry) in enumerate(s["eyes"]):
        cid = f"p{n}{phase[1]}{i}"
        top = cy - ry - LW
        edge = cy - ry + cover * 2 * ry
        x0, x1 = cx - rx - LW, cx + rx + LW
        lid = f"M{num(x0)},{num(top)}H{num(x1)}V{num(edge)}Q{num(cx)},{num(edge + bow * ry * 2)} {num(x0)},{num(edge)}Z"
        edge_line = f"M{num(x0)},{num(edge)}Q{num(cx)},{num(edge + bow * ry * 2)} {num(x1)},{num(edge)}"
        inner = f'<path d="{lid}" fill="{BASE}"/>'
        if phase == "-C":
            # Closed: the lid fills the eye and a curved lash line shows the shut eye.
            lash = f"M{num(cx - rx * 0.62)},{num(cy + ry * 0.02)}Q{num(cx)},{num(cy + ry * 0.55)} {num(cx + rx * 0.62)},{num(cy + ry * 0.02)}"
            inner += f'<path d="{ellipse(cx + rx * 0.1, cy - ry * 0.35, rx * 0.75, ry * 0.45)}" fill="{HIGH}" opacity="0.4"/>'
            inner += line(lash)
        else:
            inner += line(edge_line)
        out.append(
            f'<clipPath id="{cid}"><path d="{ellipse(cx, cy, rx, ry)}"/></clipPath>'
            f'<g clip-path="url(#{cid})">{inner}</g>'
            f'<path d="{ellipse(cx, cy, rx, ry)}" fill="none" stroke="{OUT}" stroke-width="{num(LW)}"/>'
        )
    return picture(n, "".join(out))


def pictures():
    """Yields (name, svg text) for all 168 alien pictures."""
    for n in range(24):
        yield f"Alien{n}", body_svg(n)
        for gaze in GAZES:
            yield f"Eyes{n}{gaze}", eyes_svg(n, gaze)
        for phase in PHASES:
            yield f"Paupieres{n}{phase}", eyelids_svg(n, phase)
