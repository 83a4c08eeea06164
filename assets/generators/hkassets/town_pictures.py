"""Pictures of the town and its panels: the venue signs, the walker's direction buttons, the
fortune-stick card, the six table items and the three things the player can own."""

import math

from .backs import BACKS, back
from .canvas import Canvas, mix
from .tiles import GOLD, RED, bamboo_tile, blank_tile

# Venue signs: resource name, Chinese name, English line, board colour.
SIGNS = [
    ("gameroom", "麻雀館", "MAHJONG", (150, 20, 30)),
    ("shop", "士多", "SHOP", (30, 100, 160)),
    ("nice", "好食餐廳", "GOOD FOOD", (200, 110, 20)),
    ("bread", "麵包舖", "BAKERY", (150, 90, 40)),
    ("gov", "政府大樓", "GOV", (60, 70, 90)),
    ("fortune", "求籤", "FORTUNE", (170, 30, 90)),
]

# The six items of the shop and the table, in item order.
TOOL_NAMES = ["綠背", "揀牌", "黃背", "放大鏡", "爛手", "發寶"]


def sign(fonts, chinese, english, colour):
    c = Canvas(256, 96)
    c.rounded_rect((0, 0, 256, 96), 12, fill=GOLD)
    c.gradient_rounded_rect(
        (4, 4, 252, 92), 9, mix(colour, (255, 255, 255), 0.15), mix(colour, (0, 0, 0), 0.2)
    )
    c.text_fit(chinese, (16, 8, 240, 66), fonts.serif, (255, 244, 210), largest=58)
    c.text_fit(english, (40, 68, 216, 88), fonts.sans, GOLD, largest=18)
    return c


def round_button(colour=(40, 90, 170)):
    c = Canvas(96, 96)
    c.circle(48, 48, 46, fill=mix(colour, (0, 0, 0), 0.35))
    c.circle(48, 46, 42, fill=colour)
    return c


def arrow_forward():
    c = round_button()
    c.polygon(
        [(48, 16), (74, 46), (58, 46), (58, 78), (38, 78), (38, 46), (22, 46)], fill=(255, 255, 255)
    )
    return c


def arrow_turn(clockwise):
    """A quarter-turn arrow: right when clockwise, left otherwise."""
    c = round_button()
    c.arc(48, 50, 22, 200, 340, fill=(255, 255, 255), width=10)
    tip_x = 69 if clockwise else 27
    c.polygon([(tip_x - 12, 40), (tip_x + 12, 40), (tip_x, 58)], fill=(255, 255, 255))
    return c


def arrow_back():
    """The U-turn arrow."""
    c = round_button()
    c.arc(48, 44, 18, 180, 360, fill=(255, 255, 255), width=10)
    c.line([(30, 44), (30, 74)], fill=(255, 255, 255), width=10)
    c.polygon([(54, 50), (78, 50), (66, 70)], fill=(255, 255, 255))
    return c


def stick_card():
    """The card the drawn fortune stick is written on: red paper with a gold frame."""
    c = Canvas(300, 420)
    c.rounded_rect((0, 0, 300, 420), 14, fill=GOLD)
    c.gradient_rounded_rect((6, 6, 294, 414), 10, (214, 40, 40), (160, 20, 24))
    c.rounded_rect((16, 16, 284, 404), 6, outline=GOLD, width=2)
    return c


def framed_icon(fonts, name, draw):
    """An item icon on a cream card with its name on a red band below."""
    c = Canvas(128, 128)
    c.rounded_rect((0, 0, 128, 128), 16, fill=(180, 150, 90))
    c.rounded_rect((3, 3, 125, 125), 14, fill=(255, 248, 228))
    draw(c)
    c.rounded_rect((8, 96, 120, 122), 8, fill=RED)
    c.text_fit(name, (14, 98, 114, 120), fonts.sans, (255, 244, 214), largest=22)
    return c


def green_backs(c):
    c.paste(back(*BACKS["greenside"]).scaled(0.42), 50, 50, -8)
    c.paste(back(*BACKS["greenside"]).scaled(0.42), 78, 50, 8)


def choose_tiles(c):
    c.paste(blank_tile().scaled(0.42), 64, 48)
    c.line([(48, 48), (60, 62), (84, 30)], fill=(30, 140, 60), width=7)


def yellow_backs(c):
    c.paste(back(*BACKS["yellowside"]).scaled(0.42), 48, 50, -8)
    c.paste(bamboo_tile(1).scaled(0.42), 80, 50, 8)


def magnifier(c):
    c.line([(76, 70), (104, 90)], fill=(110, 70, 30), width=12)
    c.circle(56, 50, 30, fill=(60, 60, 70))
    c.circle(56, 50, 24, fill=(200, 230, 250))
    c.arc(56, 50, 16, 200, 260, fill=(255, 255, 255), width=4)


def bad_hand(c):
    c.paste(blank_tile().scaled(0.42), 64, 48)
    c.line([(42, 26), (86, 72)], fill=RED, width=9)
    c.line([(86, 26), (42, 72)], fill=RED, width=9)


def reshuffle(c):
    for start in (20, 200):
        c.arc(64, 50, 32, start, start + 140, fill=(30, 110, 180), width=8)
    for a in (160, 340):
        r = math.radians(a)
        x, y = 64 + math.cos(r) * 32, 50 + math.sin(r) * 32
        c.polygon(
            [(x - 10, y), (x + 10, y), (x, y + (14 if a == 160 else -14))], fill=(30, 110, 180)
        )
    c.paste(blank_tile().scaled(0.26), 64, 50)


def bread(c):
    c.ellipse(64, 56, 46, 30, fill=(190, 120, 50))
    c.ellipse(64, 50, 42, 24, fill=(226, 160, 80))
    for x in (44, 64, 84):
        c.line([(x - 6, 40), (x + 6, 60)], fill=(170, 100, 40), width=4)


def shoes(c):
    c.polygon(
        [(20, 74), (22, 40), (50, 36), (62, 56), (104, 62), (110, 80), (20, 80)], fill=(220, 60, 50)
    )
    c.rect((18, 80, 112, 88), fill=(250, 250, 250))
    for x in (36, 46, 56):
        c.line([(x, 44), (x + 6, 56)], fill=(255, 255, 255), width=3)


def bag(c):
    c.arc(64, 36, 18, 180, 360, fill=(90, 60, 30), width=6)
    c.rounded_rect((30, 34, 98, 90), 14, fill=(60, 110, 70))
    c.rounded_rect((42, 56, 86, 84), 8, fill=(80, 140, 90))
    c.line([(44, 56), (84, 56)], fill=(40, 80, 50), width=3)


TOOL_DRAWINGS = [green_backs, choose_tiles, yellow_backs, magnifier, bad_hand, reshuffle]
BELONGINGS = [("bread", "麵包", bread), ("shoes", "波鞋", shoes), ("bag", "背囊", bag)]


def pictures(fonts):
    for name, chinese, english, colour in SIGNS:
        yield f"Pic/Town/{name}", sign(fonts, chinese, english, colour)
    yield "Pic/Town/stickcard", stick_card()
    yield "Pic/Buttons/forward", arrow_forward()
    yield "Pic/Buttons/right", arrow_turn(clockwise=True)
    yield "Pic/Buttons/back", arrow_back()
    yield "Pic/Buttons/left", arrow_turn(clockwise=False)
    for number, (name, draw) in enumerate(zip(TOOL_NAMES, TOOL_DRAWINGS), start=1):
        yield f"Pic/Tools/{number}", framed_icon(fonts, name, draw)
    for name, chinese, draw in BELONGINGS:
        yield f"Pic/Tools/{name}", framed_icon(fonts, chinese, draw)
