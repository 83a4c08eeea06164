"""The tile faces: "Pic/UI/1".."Pic/UI/34" by face index (dots, bamboo, characters, winds,
dragons) and "Pic/UI/0", the zero that completes the digit pictures 0..9 whose other nine are
the dots tiles. The pieces take their pictures by tile id, "Pic/Tiles/0".."Pic/Tiles/143": the
flowers 136..143 (plants 梅蘭菊竹, then seasons 春夏秋冬) are drawn there, every other id is a
copy of its face picture."""

import math

from .canvas import Canvas

WIDTH, HEIGHT = 128, 170

IVORY_TOP = (252, 248, 234)
IVORY_BOTTOM = (238, 228, 198)
RIM = (200, 184, 140)
BLUE = (28, 76, 156)
GREEN = (24, 118, 58)
DARK_GREEN = (12, 74, 36)
RED = (196, 30, 42)
DARK_RED = (120, 16, 24)
INK = (24, 30, 52)
GOLD = (226, 170, 40)

NUMERALS = "一二三四五六七八九"
WINDS = "東南西北"
FLOWER_NAMES = "梅蘭菊竹春夏秋冬"


def blank_tile():
    c = Canvas(WIDTH, HEIGHT)
    c.rounded_rect((1, 1, WIDTH - 1, HEIGHT - 1), 16, fill=RIM)
    c.gradient_rounded_rect((3, 3, WIDTH - 3, HEIGHT - 3), 14, IVORY_TOP, IVORY_BOTTOM)
    return c


# Dots -----------------------------------------------------------------------------------------


def dot(c, x, y, r, colour):
    """One coin: a coloured ring, an ivory ring and a coloured centre with a light spot."""
    c.circle(x, y, r, fill=colour)
    c.circle(x, y, r * 0.74, fill=IVORY_TOP)
    c.circle(x, y, r * 0.56, fill=colour)
    c.circle(x, y, r * 0.2, fill=IVORY_TOP)
    for k in range(8):  # the notches round the rim of a cast coin
        a = k * math.pi / 4
        c.circle(x + math.cos(a) * r * 0.87, y + math.sin(a) * r * 0.87, r * 0.07, fill=IVORY_TOP)


def one_dot(c):
    x, y = 64, 85
    c.circle(x, y, 47, fill=DARK_GREEN)
    c.circle(x, y, 43, fill=IVORY_TOP)
    for k in range(16):
        a = k * math.pi / 8
        c.circle(x + math.cos(a) * 35, y + math.sin(a) * 35, 5.5, fill=BLUE)
    c.circle(x, y, 26, fill=RED)
    c.circle(x, y, 20, fill=IVORY_TOP)
    c.circle(x, y, 15, fill=RED)
    c.circle(x, y, 5, fill=IVORY_TOP)


DOT_LAYOUTS = {
    2: (26, [(64, 50, GREEN), (64, 120, BLUE)]),
    3: (19, [(32, 42, BLUE), (64, 85, RED), (96, 128, GREEN)]),
    4: (22, [(38, 52, BLUE), (90, 52, GREEN), (38, 118, GREEN), (90, 118, BLUE)]),
    5: (18, [(34, 46, BLUE), (94, 46, GREEN), (64, 85, RED), (34, 124, GREEN), (94, 124, BLUE)]),
    6: (
        18,
        [(40, 38, GREEN), (88, 38, GREEN)] + [(x, y, RED) for y in (90, 132) for x in (40, 88)],
    ),
    7: (
        15,
        [(28, 30, GREEN), (64, 46, GREEN), (100, 62, GREEN)]
        + [(x, y, RED) for y in (100, 140) for x in (40, 88)],
    ),
    8: (16, [(x, y, BLUE) for y in (31, 67, 103, 139) for x in (40, 88)]),
    9: (
        15,
        [
            (x, y, colour)
            for y, colour in ((38, BLUE), (85, RED), (132, GREEN))
            for x in (30, 64, 98)
        ],
    ),
}


def dots_tile(n):
    c = blank_tile()
    if n == 1:
        one_dot(c)
    else:
        r, spots = DOT_LAYOUTS[n]
        for x, y, colour in spots:
            dot(c, x, y, r, colour)
    return c


# Bamboo ---------------------------------------------------------------------------------------


def stick(length, thickness, colour, dark):
    """One bamboo stick standing upright, with its three joints."""
    pad = 2
    s = Canvas(round(thickness + 2 * pad), round(length + 2 * pad))
    x0, y0, x1, y1 = pad, pad, pad + thickness, pad + length
    s.rounded_rect((x0, y0, x1, y1), thickness * 0.45, fill=dark)
    s.rounded_rect((x0 + 1.6, y0 + 1.6, x1 - 1.6, y1 - 1.6), thickness * 0.4, fill=colour)
    mid = (x0 + x1) / 2
    s.line([(mid, y0 + 5), (mid, y1 - 5)], fill=dark, width=max(1.2, thickness * 0.12))
    for y in (y0 + 3.5, (y0 + y1) / 2, y1 - 3.5):
        s.rounded_rect((x0 - 0.5, y - 2.2, x1 + 0.5, y + 2.2), 2, fill=dark)
        s.line([(x0 + 2, y), (x1 - 2, y)], fill=IVORY_TOP, width=1.1)
    return s


def sticks(c, length, thickness, spots):
    colours = {"g": (GREEN, DARK_GREEN), "r": (RED, DARK_RED), "b": (BLUE, INK)}
    for x, y, kind, *turn in spots:
        c.paste(stick(length, thickness, *colours[kind]), x, y, turn[0] if turn else 0)


def plume(c, base, tip, width, colour):
    """A tail feather: a teardrop from base to tip with an eye near the tip."""
    (bx, by), (tx, ty) = base, tip
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    points = []
    for k in range(13):
        t = k / 12
        half = width * math.sin(math.pi * t**0.8) * (0.35 + 0.65 * t)
        points.append((bx + dx * t + nx * half, by + dy * t + ny * half))
    for k in range(12, -1, -1):
        t = k / 12
        half = width * math.sin(math.pi * t**0.8) * (0.35 + 0.65 * t)
        points.append((bx + dx * t - nx * half, by + dy * t - ny * half))
    c.polygon(points, fill=colour, outline=INK, width=1.2)
    ex, ey = bx + dx * 0.72, by + dy * 0.72
    c.circle(ex, ey, width * 0.55, fill=GOLD)
    c.circle(ex, ey, width * 0.28, fill=RED)


def bird(c):
    """The sparrow of the one of bamboo, perched on a branch and facing left."""
    c.line([(14, 150), (114, 138)], fill=(120, 78, 36), width=5)
    for tip, colour in (((96, 18), GREEN), ((116, 38), BLUE), ((118, 72), GREEN)):
        plume(c, (70, 104), tip, 11, colour)
    c.line([(50, 118), (46, 146)], fill=RED, width=3)
    c.line([(64, 120), (64, 143)], fill=RED, width=3)
    c.polygon([(30, 74), (50, 70), (62, 92), (38, 96)], fill=GREEN)
    c.ellipse(58, 102, 26, 22, fill=GREEN, outline=INK, width=1.5)
    c.ellipse(46, 106, 14, 13, fill=(250, 226, 160))
    c.polygon([(56, 90), (86, 96), (80, 112), (60, 118)], fill=BLUE, outline=INK, width=1.2)
    for k in range(3):
        c.line([(64 + 6 * k, 100 + 2 * k), (62 + 5 * k, 114)], fill=INK, width=1)
    c.circle(40, 66, 16, fill=GREEN, outline=INK, width=1.5)
    for x, y in ((36, 48), (43, 46), (50, 50)):
        c.circle(x, y, 4, fill=RED)
    c.polygon([(26, 62), (10, 69), (26, 73)], fill=GOLD, outline=INK, width=1)
    c.circle(35, 63, 4.4, fill=IVORY_TOP)
    c.circle(34, 63, 2.4, fill=INK)


BAMBOO_LAYOUTS = {
    2: (56, 16, [(64, 50, "g"), (64, 120, "g")]),
    3: (56, 15, [(64, 50, "g"), (40, 120, "g"), (88, 120, "g")]),
    4: (56, 15, [(40, 50, "g"), (88, 50, "g"), (40, 120, "g"), (88, 120, "g")]),
    5: (56, 14, [(30, 50, "g"), (98, 50, "g"), (64, 85, "r"), (30, 120, "g"), (98, 120, "g")]),
    6: (56, 14, [(x, y, "g") for y in (50, 120) for x in (32, 64, 96)]),
    7: (44, 13, [(64, 36, "r")] + [(x, y, "g") for y in (88, 138) for x in (32, 64, 96)]),
    8: (
        58,
        14,
        [
            (24, 50, "g"),
            (50, 50, "g", -22),
            (78, 50, "g", 22),
            (104, 50, "g"),
            (24, 120, "g"),
            (50, 120, "g", 22),
            (78, 120, "g", -22),
            (104, 120, "g"),
        ],
    ),
    9: (44, 13, [(x, y, "r" if x == 64 else "g") for y in (36, 85, 134) for x in (32, 64, 96)]),
}


def bamboo_tile(n):
    c = blank_tile()
    if n == 1:
        bird(c)
    else:
        length, thickness, spots = BAMBOO_LAYOUTS[n]
        sticks(c, length, thickness, spots)
    return c


# Characters, winds and dragons ----------------------------------------------------------------


def characters_tile(fonts, n):
    c = blank_tile()
    size = c.fitted_size("四", fonts.serif, 84, 64, 70)
    c.text(NUMERALS[n - 1], 64, 46, fonts.serif, size, INK, stroke=1, stroke_fill=INK)
    c.text_fit("萬", (16, 84, 112, 158), fonts.serif, RED, largest=84)
    return c


def wind_tile(fonts, w):
    c = blank_tile()
    c.text_fit(WINDS[w], (14, 22, 114, 148), fonts.serif, INK, largest=110)
    return c


def dragon_tile(fonts, d):
    c = blank_tile()
    if d == 0:
        c.text_fit("中", (12, 18, 116, 152), fonts.serif, RED, largest=120)
    elif d == 1:
        c.text_fit("發", (10, 18, 118, 152), fonts.serif, GREEN, largest=120)
    else:
        c.rounded_rect((18, 20, 110, 150), 6, outline=BLUE, width=7)
        c.rounded_rect((28, 30, 100, 140), 3, outline=BLUE, width=2.5)
    return c


# Flowers --------------------------------------------------------------------------------------


def blossom(c, x, y, r, petal, centre, petals=5):
    for k in range(petals):
        a = k * 2 * math.pi / petals - math.pi / 2
        c.circle(x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62, r * 0.48, fill=petal)
    c.circle(x, y, r * 0.32, fill=centre)


def plum(c):
    brown = (110, 66, 36)
    c.line([(30, 120), (58, 88), (72, 56), (94, 34)], fill=brown, width=5)
    c.line([(58, 88), (92, 80)], fill=brown, width=3.5)
    for x, y, r in ((72, 56, 14), (94, 36, 12), (90, 80, 11), (44, 104, 11), (60, 40, 8)):
        blossom(c, x, y, r, (220, 64, 96), GOLD)


def orchid(c):
    for bend, length in ((-38, 80), (-12, 92), (14, 86), (40, 70)):
        points = []
        for k in range(9):
            t = k / 8
            a = math.radians(bend * t - 90 + bend * 0.3)
            points.append((64 + math.cos(a) * length * t, 128 + math.sin(a) * length * t))
        c.line(points, fill=GREEN, width=4)
    blossom(c, 50, 58, 14, (150, 70, 170), GOLD, petals=3)
    blossom(c, 84, 46, 12, (150, 70, 170), GOLD, petals=3)


def chrysanthemum(c):
    c.line([(64, 130), (64, 80)], fill=GREEN, width=4)
    c.ellipse(50, 112, 12, 6, fill=GREEN)
    c.ellipse(78, 104, 12, 6, fill=GREEN)
    for ring, r, colour in ((0, 34, (236, 150, 30)), (1, 24, (246, 196, 50))):
        for k in range(18):
            a = (k + ring * 0.5) * 2 * math.pi / 18
            c.line([(64, 66), (64 + math.cos(a) * r, 66 + math.sin(a) * r)], fill=colour, width=5)
    c.circle(64, 66, 8, fill=(170, 90, 20))


def bamboo_plant(c):
    for x, top in ((52, 22), (78, 36)):
        c.paste(stick(104 - (top - 22), 11, GREEN, DARK_GREEN), x, (top + 132) / 2)
    for x, y, turn in ((60, 44, 50), (88, 58, -50), (44, 70, -40), (86, 90, 45)):
        leaf = Canvas(12, 36)
        leaf.ellipse(6, 18, 5, 17, fill=DARK_GREEN)
        c.paste(leaf, x, y, turn)


def spring(c):
    c.line([(64, 132), (64, 70)], fill=(110, 66, 36), width=6)
    for x, y, r in ((64, 52, 28), (40, 72, 18), (88, 72, 18)):
        c.circle(x, y, r, fill=(70, 160, 70))
    for x, y in ((56, 44), (74, 58), (44, 74), (90, 68), (66, 30)):
        blossom(c, x, y, 6, (236, 120, 150), GOLD)


def summer(c):
    c.circle(64, 60, 24, fill=(236, 80, 40))
    for k in range(12):
        a = k * math.pi / 6
        c.line(
            [
                (64 + math.cos(a) * 30, 60 + math.sin(a) * 30),
                (64 + math.cos(a) * 42, 60 + math.sin(a) * 42),
            ],
            fill=(236, 150, 30),
            width=4,
        )
    for x in (36, 64, 92):  # waves under the sun
        c.arc(x, 120, 14, 200, 340, fill=BLUE, width=3)


def autumn(c):
    """A maple leaf: five pointed lobes, the lower two short, on a stalk."""
    points = []
    for k in range(120):
        a = k * 2 * math.pi / 120
        lobes = abs(math.cos(2.5 * a)) ** 2
        r = (18 + 26 * lobes) * (1 - 0.35 * max(0.0, -math.cos(a)))
        r += 2.5 * math.cos(15 * a)  # the toothed edge
        points.append((64 + math.sin(a) * r, 72 - math.cos(a) * r))
    c.line([(64, 72), (64, 132)], fill=(110, 66, 36), width=3.5)
    c.polygon(points, fill=(206, 84, 24), outline=DARK_RED, width=1.2)
    for a in (0, 72, -72):
        r = math.radians(a)
        c.line([(64, 74), (64 + math.sin(r) * 30, 74 - math.cos(r) * 30)], fill=DARK_RED, width=1.5)


def winter(c):
    ice = (60, 120, 200)
    for k in range(6):
        a = k * math.pi / 3
        ex, ey = 64 + math.cos(a) * 40, 68 + math.sin(a) * 40
        c.line([(64, 68), (ex, ey)], fill=ice, width=4)
        for t in (0.5, 0.75):
            mx, my = 64 + math.cos(a) * 40 * t, 68 + math.sin(a) * 40 * t
            for side in (-1, 1):
                b = a + side * math.pi / 4
                c.line(
                    [(mx, my), (mx + math.cos(b) * 10, my + math.sin(b) * 10)], fill=ice, width=3
                )
    c.circle(64, 68, 6, fill=ice)


FLOWER_MOTIFS = [plum, orchid, chrysanthemum, bamboo_plant, spring, summer, autumn, winter]


def flower_tile(fonts, k):
    """Flower k (0..7) in tile-id order; plants carry a red number, seasons a blue one."""
    c = blank_tile()
    FLOWER_MOTIFS[k](c)
    number_colour = RED if k < 4 else BLUE
    c.text_fit(str(k % 4 + 1), (10, 8, 34, 36), fonts.sans, number_colour, largest=30)
    c.text_fit(FLOWER_NAMES[k], (74, 118, 116, 160), fonts.serif, number_colour, largest=40)
    return c


def zero_tile():
    c = blank_tile()
    c.ellipse(64, 85, 34, 56, outline=BLUE, width=12)
    c.ellipse(64, 85, 20, 40, outline=RED, width=4)
    return c


def face_picture(fonts, face_index):
    """The picture of face index 1..34."""
    if face_index <= 9:
        return dots_tile(face_index)
    if face_index <= 18:
        return bamboo_tile(face_index - 9)
    if face_index <= 27:
        return characters_tile(fonts, face_index - 18)
    if face_index <= 31:
        return wind_tile(fonts, face_index - 28)
    return dragon_tile(fonts, face_index - 32)


def pictures(fonts):
    """(resource path, canvas) for every tile picture drawn."""
    yield "Pic/UI/0", zero_tile()
    for face_index in range(1, 35):
        yield f"Pic/UI/{face_index}", face_picture(fonts, face_index)
    for tile_id in range(136, 144):
        yield f"Pic/Tiles/{tile_id}", flower_tile(fonts, tile_id - 136)


def copies():
    """(resource path, path it copies): the pieces of non-flower tiles show their face."""
    for tile_id in range(136):
        yield f"Pic/Tiles/{tile_id}", f"Pic/UI/{tile_id // 4 + 1}"
