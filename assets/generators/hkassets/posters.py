"""The rule posters shown beside the table: "Pic/hk1", "Pic/hk2", "Pic/gd1", "Pic/gd2" and
"Pic/table5", one per rule set, in Traditional Chinese. The minimum fan is shown by its own
picture next to the poster, so a poster names only the choices its table offers."""

from .canvas import Canvas

WIDTH, HEIGHT = 512, 384
PAPER_TOP = (252, 244, 220)
PAPER_BOTTOM = (238, 222, 184)
RED = (170, 24, 30)
INK = (40, 30, 24)

HONG_KONG_PAY = ["港式番種 34 種，十三番爆棚", "出銃者付: 2 的番數次方 + 20 蚊", "例: 3 番 = 28 蚊；13 番 = 8212 蚊"]
GUANGDONG_PAY = ["番數無上限", "出銃者付: 約番數乘番數 + 10 蚊", "例: 3 番 = 19 蚊；10 番 = 133 蚊"]
SELF_DRAW = "自摸: 三家各付一半"
FALSE_WIN = "詐胡: 賠 600 蚊，三家各收 200"
GREEDY = "電腦: 有得上就上，有得碰就碰，有得槓就槓"
COLLECTOR = "電腦: 揀定一門做清一色，或者做對對糊"

POSTERS = {
    "hk1": ("第一枱 · 港式麻雀", [*HONG_KONG_PAY, SELF_DRAW, GREEDY, "起胡: 唔使番", FALSE_WIN]),
    "hk2": ("第三枱 · 港式中級", [*HONG_KONG_PAY, SELF_DRAW, COLLECTOR, "起胡: 唔使番 / 三番起胡", FALSE_WIN]),
    "gd1": (
        "第二枱 · 廣東麻雀",
        ["港式番種 + 廣東番種 38 種", *GUANGDONG_PAY, SELF_DRAW, GREEDY, "起胡: 唔使番 / 三番起胡", FALSE_WIN],
    ),
    "gd2": (
        "第四枱 · 廣東中級",
        ["港式番種 + 廣東番種 38 種", *GUANGDONG_PAY, SELF_DRAW, COLLECTOR, "起胡: 唔使番 / 五番起胡", FALSE_WIN],
    ),
    "table5": (
        "第五枱 · 大鑊飯",
        ["港式 + 廣東 + 特別番種 19 種", *GUANGDONG_PAY, SELF_DRAW, COLLECTOR, "起胡: 唔使番 / 五番起胡", FALSE_WIN],
    ),
}


def poster(fonts, title, lines):
    c = Canvas(WIDTH, HEIGHT)
    c.rounded_rect((0, 0, WIDTH, HEIGHT), 18, fill=(120, 70, 30))
    c.gradient_rounded_rect((6, 6, WIDTH - 6, HEIGHT - 6), 14, PAPER_TOP, PAPER_BOTTOM)
    c.rounded_rect((14, 14, WIDTH - 14, 76), 10, fill=RED)
    c.text_fit(title, (30, 20, WIDTH - 30, 70), fonts.serif, (255, 236, 180), largest=40)
    size = 22
    line_height = (HEIGHT - 100) / len(lines)
    for k, line in enumerate(lines):
        y = 92 + k * line_height
        c.circle(34, y + size * 0.55, 4, fill=RED)
        while c.text_width(line, fonts.sans, size) > WIDTH - 70 and size > 12:
            size -= 1
        c.text_at(line, 46, y, fonts.sans, size, INK)
    return c


def pictures(fonts):
    for name, (title, lines) in POSTERS.items():
        yield f"Pic/{name}", poster(fonts, title, lines)
