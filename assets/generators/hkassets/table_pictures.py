"""Pictures of the table scene besides the tiles: dice faces, the call bubbles, the dealer
marker, the two spinning markers and the cloth.

"Pic/UI/dice" holds the six faces in one picture, a 3 x 2 grid of 128-pixel squares: 1 2 3 on
the top row, 4 5 6 below. For the turns that show each value, a die wears them on its sides
+y 1, -x 2, -z 3, +z 4, +x 5, -y 6."""

import math
import random

from .canvas import Canvas, mix
from .tiles import BLUE, GOLD, GREEN, INK, RED

PIP_SPOTS = {
    1: [(64, 64)],
    2: [(36, 36), (92, 92)],
    3: [(34, 34), (64, 64), (94, 94)],
    4: [(38, 38), (90, 38), (38, 90), (90, 90)],
    5: [(34, 34), (94, 34), (64, 64), (34, 94), (94, 94)],
    6: [(40, 32), (88, 32), (40, 64), (88, 64), (40, 96), (88, 96)],
}


def die_face(n):
    """Face n of a Chinese die: the one and the four have red pips, the one a large one."""
    c = Canvas(128, 128)
    c.rounded_rect((0, 0, 128, 128), 20, fill=(200, 196, 186))
    c.gradient_rounded_rect((3, 3, 125, 125), 18, (255, 255, 252), (232, 228, 218))
    colour = RED if n in (1, 4) else INK
    r = 22 if n == 1 else 11
    for x, y in PIP_SPOTS[n]:
        c.circle(x, y, r, fill=mix(colour, (0, 0, 0), 0.25))
        c.circle(x - 1, y - 1, r - 1.5, fill=colour)
    return c


# The call bubbles: resource name, text, colour of the text.
BUBBLES = [
    ("col", "碰", BLUE),
    ("up", "上", GREEN),
    ("steel", "槓", RED),
    ("flower", "花", (200, 50, 120)),
    ("listen", "聽", (220, 110, 10)),
    ("boss", "莊", RED),
    ("fillflower1", "補花", (200, 50, 120)),
    ("fillflower2", "再補花", (200, 50, 120)),
]


def bubble(fonts, text, colour):
    """A speech bubble with its tail at the bottom, transparent around it."""
    c = Canvas(200, 150)
    outline = INK
    c.polygon([(78, 104), (100, 146), (118, 104)], fill=outline)
    c.rounded_rect((4, 4, 196, 112), 44, fill=outline)
    c.polygon([(84, 100), (100, 136), (112, 100)], fill=(255, 255, 255))
    c.rounded_rect((8, 8, 192, 108), 40, fill=(255, 255, 255))
    c.text_fit(text, (24, 14, 176, 102), fonts.serif, colour, largest=84)
    return c


def dealer_marker(fonts):
    """A red disc reading 莊 with an arrow at its top; the scene turns it toward the dealer."""
    c = Canvas(128, 128)
    c.polygon([(64, 2), (86, 28), (42, 28)], fill=GOLD, outline=INK, width=1.5)
    c.circle(64, 72, 50, fill=GOLD)
    c.circle(64, 72, 45, fill=RED)
    c.text_fit("莊", (34, 42, 94, 102), fonts.serif, (255, 246, 220), largest=60)
    return c


def ring_marker(colour, gaps):
    """A ring broken into arcs, so that its turning shows."""
    c = Canvas(128, 128)
    span = 360 / gaps
    for k in range(gaps):
        c.arc(
            64, 64, 56, k * span + 8, (k + 1) * span - 8, fill=mix(colour, (0, 0, 0), 0.3), width=12
        )
        c.arc(64, 64, 55, k * span + 10, (k + 1) * span - 10, fill=colour, width=9)
    return c


def star_marker():
    """The winning-tile marker: a gold star ring."""
    c = ring_marker(GOLD, 8)
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        x, y = 64 + math.cos(a) * 56, 64 + math.sin(a) * 56
        c.polygon(
            [(x + math.cos(a + t) * 8, y + math.sin(a + t) * 8) for t in (0, 2.1, 4.2)],
            fill=RED,
        )
    return c


def dice_sheet():
    sheet = Canvas(384, 256)
    for n in range(1, 7):
        sheet.paste(die_face(n), 64 + 128 * ((n - 1) % 3), 64 + 128 * ((n - 1) // 3))
    return sheet


def cloth():
    """The table's green baize, with a fixed grain so that every build draws the same cloth."""
    c = Canvas(64, 64, background=(18, 104, 56, 255))
    grain = random.Random(1995)
    for _ in range(900):
        x, y = grain.uniform(0, 64), grain.uniform(0, 64)
        shade = grain.uniform(-1, 1)
        colour = mix((18, 104, 56), (60, 150, 90) if shade > 0 else (8, 70, 36), abs(shade) * 0.5)
        c.circle(x, y, grain.uniform(0.3, 0.8), fill=colour + (255,))
    return c


def pictures(fonts):
    for n in range(1, 7):
        yield f"Pic/Dice/{n}", die_face(n)
    yield "Pic/UI/dice", dice_sheet()
    for name, text, colour in BUBBLES:
        yield f"Pic/Bubble/{name}", bubble(fonts, text, colour)
    yield "Pic/UI/boss", dealer_marker(fonts)
    yield "Pic/Table/trace", ring_marker(RED, 4)
    yield "Pic/Table/trace2", star_marker()
    yield "Pic/Table/cloth", cloth()
