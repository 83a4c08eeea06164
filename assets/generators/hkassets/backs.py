"""The tile materials under "Pic/Materials/": the plain back every hand starts with, the green
back of item 1, the yellow back that item 3 puts on the 1 of bamboo, and the ivory body for the
piece's sides. The three backs must differ at a glance: that difference is what the items sell."""

from .canvas import Canvas, mix
from .tiles import HEIGHT, IVORY_BOTTOM, IVORY_TOP, WIDTH

BACKS = {
    "back": ((44, 92, 160), (22, 56, 110)),
    "greenside": ((40, 160, 90), (16, 100, 52)),
    "yellowside": ((252, 206, 40), (222, 150, 10)),
}


def back(top, bottom):
    c = Canvas(WIDTH, HEIGHT)
    c.rounded_rect((0, 0, WIDTH, HEIGHT), 16, fill=mix(bottom, (0, 0, 0), 0.3))
    c.gradient_rounded_rect((3, 3, WIDTH - 3, HEIGHT - 3), 14, top, bottom)
    light = mix(top, (255, 255, 255), 0.35)
    c.rounded_rect((14, 14, WIDTH - 14, HEIGHT - 14), 9, outline=light, width=2)
    # An embossed knot in the middle, as on the backs of carved sets.
    c.circle(WIDTH / 2, HEIGHT / 2, 22, outline=light, width=2)
    c.polygon(
        [
            (WIDTH / 2, HEIGHT / 2 - 14),
            (WIDTH / 2 + 14, HEIGHT / 2),
            (WIDTH / 2, HEIGHT / 2 + 14),
            (WIDTH / 2 - 14, HEIGHT / 2),
        ],
        outline=light,
        width=2,
    )
    return c


def body():
    c = Canvas(WIDTH, HEIGHT)
    c.gradient_rounded_rect((0, 0, WIDTH, HEIGHT), 4, IVORY_TOP, IVORY_BOTTOM)
    return c


def pictures(fonts):
    for name, (top, bottom) in BACKS.items():
        yield f"Pic/Materials/{name}", back(top, bottom)
    yield "Pic/Materials/body", body()
