"""Pictures of the start menu and the venues: the title, the restaurant's menu board, coupon
sign and television, the game room's fast-food sign and the instructions poster of the
introduction building."""

from .canvas import Canvas, mix
from .posters import poster
from .tiles import GOLD, RED, face_picture

HOW_TO_PLAY = [
    "輪到你就㩒一隻牌打出去",
    "有得上、碰、槓或者食糊，會出掣俾你揀",
    "四組牌加一對眼就食得糊",
    "聽牌之後電腦會自動幫你打",
    "冇晒精力要去食飯，錢輸晒可以去好食餐廳",
    "買飯票之後，喺求籤箱前面搖一搖抽支籤",
]


def title(fonts):
    c = Canvas(512, 200)
    c.gradient_rounded_rect((0, 0, 512, 200), 24, (180, 24, 32), (110, 10, 20))
    c.rounded_rect((10, 10, 502, 190), 16, outline=GOLD, width=3)
    for k, face in enumerate((34, 33, 32)):
        c.paste(
            face_picture(fonts, face).scaled(0.45), 44 + k * 34, 100 + abs(k - 1) * 6, -14 + k * 14
        )
    c.text_fit(
        "香港麻雀",
        (150, 30, 490, 170),
        fonts.serif,
        GOLD,
        largest=110,
        stroke=2,
        stroke_fill=(90, 10, 10),
    )
    return c


def board(fonts, heading, lines, colour, size=(256, 320)):
    """A hanging board with a heading and a few short lines."""
    w, h = size
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 16, fill=(90, 50, 20))
    c.gradient_rounded_rect(
        (6, 6, w - 6, h - 6), 12, mix(colour, (255, 255, 255), 0.1), mix(colour, (0, 0, 0), 0.25)
    )
    c.text_fit(heading, (20, 16, w - 20, h * 0.32), fonts.serif, GOLD, largest=70)
    line_height = (h * 0.62) / len(lines)
    for k, line in enumerate(lines):
        top = h * 0.36 + k * line_height
        c.text_fit(
            line,
            (20, top, w - 20, top + line_height * 0.8),
            fonts.sans,
            (255, 246, 222),
            largest=34,
        )
    return c


def television(fonts):
    c = Canvas(320, 200)
    c.rounded_rect((0, 0, 320, 200), 12, fill=(30, 30, 34))
    c.gradient_rounded_rect((12, 12, 308, 176), 4, (60, 120, 200), (20, 40, 90))
    c.text_fit("新聞", (100, 50, 220, 130), fonts.serif, (255, 255, 255), largest=60)
    c.rect((140, 182, 180, 196), fill=(60, 60, 66))
    return c


def pictures(fonts):
    yield "Pic/Venues/title", title(fonts)
    yield "Pic/Venues/menu", board(fonts, "餐牌", ["是日午餐", "$30", "食飽精力返晒嚟"], (40, 90, 50))
    yield "Pic/Venues/coupon", board(fonts, "飯票", ["愛心飯票", "$24 一張", "每日抽籤一次"], RED)
    yield "Pic/Venues/tv", television(fonts)
    yield "Pic/Venues/fastfood", board(fonts, "快餐", ["午餐", "麵包"], (150, 40, 30), size=(256, 200))
    yield "Pic/Venues/howto", poster(fonts, "玩法簡介", HOW_TO_PLAY)
