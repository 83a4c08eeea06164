"""The scoring-item pictures of the result panel: "Pic/UI/h"1..34 (Hong Kong items),
"Pic/UI/z"1..38 (Guangdong items) and "Pic/UI/zz"1..19 (third-table items). Each shows the
item's Cantonese name and, in a small line, its fan; the panel shows the counted value beside
it with the digit pictures."""

from .canvas import Canvas

# (Cantonese name, fan at Hong Kong tables, fan at the other tables)
HONG_KONG = [
    ("自摸", 1, 1),
    ("莊家", 1, 1),
    ("圈風", 1, 1),
    ("門風", 1, 1),
    ("正花", 1, 1),
    ("無花", 1, 1),
    ("紅中", 1, 1),
    ("發財", 1, 1),
    ("白板", 1, 1),
    ("門前清", 1, 1),
    ("搶槓", 1, 1),
    ("平糊", 1, 3),
    ("槓上開花", 1, 5),
    ("海底撈月", 1, 5),
    ("一台花", 2, 5),
    ("對對糊", 3, 5),
    ("混一色", 3, 5),
    ("七隻花", 3, 15),
    ("小三元", 5, 10),
    ("清一色", 7, 15),
    ("混么九", 8, 15),
    ("大三元", 13, 40),
    ("十三么", 13, 40),
    ("小四喜", 13, 40),
    ("大四喜", 13, 40),
    ("字一色", 13, 40),
    ("清么九", 13, 40),
    ("坎坎糊", 13, 40),
    ("天糊", 13, 40),
    ("地糊", 13, 40),
    ("八仙過海", 13, 40),
    ("十八羅漢", 13, 40),
    ("九子連環", 13, 40),
    ("槓上槓", 13, 40),
]

# (Cantonese name, fan)
GUANGDONG = [
    ("斷么九", 3),
    ("不求人", 3),
    ("缺一門", 1),
    ("二五八將", 1),
    ("邊張", 1),
    ("嵌張", 1),
    ("單吊", 1),
    ("全求人", 3),
    ("一般高", 1),
    ("五門齊", 5),
    ("四歸一", 3),
    ("全帶么", 3),
    ("一條龍", 5),
    ("老少副", 1),
    ("老少刻", 1),
    ("三色同順", 5),
    ("兩般高", 10),
    ("四明刻", 1),
    ("三暗刻", 5),
    ("七對子", 15),
    ("三般高", 20),
    ("全帶將", 15),
    ("三數刻", 15),
    ("兩數刻", 30),
    ("四歸三", 5),
    ("四歸四", 15),
    ("全大", 15),
    ("全中", 15),
    ("全小", 15),
    ("花龍", 1),
    ("混龍", 1),
    ("雙頭龍", 10),
    ("三色同刻", 5),
    ("自搶自槓", 1),
    ("一色三步高", 15),
    ("十三爛", 7),
    ("十四爛", 20),
    ("嵌五", 1),
]

THIRD_TABLE = [
    ("無字", 1),
    ("食絕張", 1),
    ("食生張", 1),
    ("半條龍", 1),
    ("喜相逢", 1),
    ("雙同刻", 1),
    ("三同刻將", 3),
    ("雙暗刻", 3),
    ("雙槓", 3),
    ("三槓", 15),
    ("推不倒", 7),
    ("大三風", 20),
    ("三連刻", 15),
    ("四連刻", 40),
    ("一色四同順", 40),
    ("綠一色", 40),
    ("藍一色", 40),
    ("連七對", 40),
    ("報聽", 1),
]

WIDTH, HEIGHT = 320, 96
FRAMES = {
    "h": ((176, 24, 32), (120, 10, 18)),  # Hong Kong: red scroll
    "z": ((28, 110, 70), (12, 70, 40)),  # Guangdong: jade
    "zz": ((40, 70, 150), (20, 40, 100)),  # third table: blue
}
GOLD = (250, 210, 90)
CREAM = (255, 246, 222)


def banner(fonts, table, name, caption):
    c = Canvas(WIDTH, HEIGHT)
    top, bottom = FRAMES[table]
    c.rounded_rect((0, 0, WIDTH, HEIGHT), 14, fill=GOLD)
    c.gradient_rounded_rect((4, 4, WIDTH - 4, HEIGHT - 4), 11, top, bottom)
    c.rounded_rect((10, 10, WIDTH - 10, HEIGHT - 10), 7, outline=GOLD, width=1.5)
    c.text_fit(
        name, (24, 14, 216, 82), fonts.serif, CREAM, largest=56, stroke=0.8, stroke_fill=bottom
    )
    c.text_fit(caption, (220, 30, 304, 66), fonts.sans, GOLD, largest=26)
    return c


def fan_caption(hong_kong, other):
    return f"{hong_kong}番" if hong_kong == other else f"{hong_kong}/{other}番"


def pictures(fonts):
    for number, (name, hong_kong, other) in enumerate(HONG_KONG, start=1):
        yield f"Pic/UI/h{number}", banner(fonts, "h", name, fan_caption(hong_kong, other))
    for number, (name, fan) in enumerate(GUANGDONG, start=1):
        yield f"Pic/UI/z{number}", banner(fonts, "z", name, f"{fan}番")
    for number, (name, fan) in enumerate(THIRD_TABLE, start=1):
        yield f"Pic/UI/zz{number}", banner(fonts, "zz", name, f"{fan}番")
