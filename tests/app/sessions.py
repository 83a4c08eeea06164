#!/usr/bin/env python3
"""Scripted sessions of hkmahjong in a virtual X display, checked on screenshots and state.

Usage: sessions.py --app BIN --xvfb XVFB_RUN --scenes DIR --assets DIR --work DIR CASE
Exit 0 passed, 1 failed, 77 skipped.

Each case walks one stretch of the game as a player would, through the real window: the
start menu to the first table, a hand at the table back to the game room, the table at other
window shapes with the camera swung, the game room's table choice, the town's walk into the
restaurant and on to the fortune box, the introduction building, and a shake by key.
"""

import argparse
import os
import random
import re
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw

# The helpers beside this file are imported without leaving compiled copies in the sources.
sys.dont_write_bytecode = True
from session_kit import (Failure, SceneFile, Session, around, bright, check, check_control,
                         check_text_at, check_world_drawn, count, distance, distinct_colours,
                         label, mean, near, points, read_store, region, scene_timings,
                         write_store)

HERE = Path(__file__).resolve().parent
SKIP = 77

# Walker button presses, each waited out until the walker stands still again.
WALK = {"forward": "Up", "right": "Right", "back": "Down", "left": "Left"}


def walk(*presses):
    lines = []
    for press in presses:
        lines += [f"clickon Canvas/movep/{WALK[press]}", "until town.btnclicked 0 20"]
    return lines


# From the game-room door (stopping point 3, facing +x) to the restaurant's door.
TO_RESTAURANT = walk("back", "forward", "forward", "left") + ["clickon Canvas/movep/Left"]
# From the restaurant (stopping point 8) to the fortune spot (point 1, facing +z).
RESTAURANT_TO_FORTUNE = walk("left", "right", "forward", "forward", "right", "left", "left")
# From stopping point 3 to the fortune spot, and to the introduction building's door.
TO_FORTUNE = walk("right", "left", "left")
TO_INTRODUCTION = walk("back", "forward", "right") + ["clickon Canvas/movep/Right"]
# Six quick sweeps of the mouse across the window, one per frame: fast enough to shake even
# when a loaded machine stretches a frame to the longest step the loop takes (0.25 s).
MOUSE_SHAKE = [f"move {140 if i % 2 else 1140} 400" for i in range(6)]


class Case:
    def __init__(self, args, name, screen="1280x720"):
        self.args = args
        self.s = Session(args.app, args.xvfb, args.work, name, screen)

    def scene(self, name):
        return SceneFile(self.args.scenes, name)

    def run(self, lines, *app_args, store=None, timeout=200, name="script.txt", wm=False,
            verbose=True):
        script = self.s.script(lines, name)
        out = self.s.run(["--script", script, "--scenes", self.args.scenes, "--assets",
                          self.args.assets, "--store", store or self.s.store_path()] +
                         (["--verbose"] if verbose else []) + list(app_args), timeout=timeout,
                         wm=wm)
        check(out.returncode == 0, f"{self.s.dir.name}: exit {out.returncode}\n"
              f"{out.stdout[-1500:]}\n{out.stderr[-1500:]}")
        return out


def needs_game_assets(args):
    if not (Path(args.assets) / "manifest.txt").exists():
        print(f"skipped: the game's pictures are not generated in {args.assets}")
        return False
    return True


def changed_to(out, scene):
    timings = [t for t in scene_timings(out.stdout) if t[0] == scene]
    check(timings, f"no first frame reported for scene {scene}")
    return timings[0]


# ---- the test program's own pictures -----------------------------------------------------------

def make_test_assets(root):
    """A face picture (red with a white ring) and a back (blue), with their manifest."""
    pics = root / "Pic" / "T"
    pics.mkdir(parents=True, exist_ok=True)
    face = Image.new("RGBA", (64, 84), (220, 30, 30, 255))
    ImageDraw.Draw(face).ellipse((8, 18, 56, 66), outline=(255, 255, 255, 255), width=6)
    face.save(pics / "face.png")
    Image.new("RGBA", (64, 84), (30, 60, 220, 255)).save(pics / "back.png")
    (root / "manifest.txt").write_text("Pic/T/face\nPic/T/back\n")
    return root


def case_command_line(args):
    s = Session(args.app, args.xvfb, args.work, "command_line")
    out = s.run(["--version"], display=False)
    check(out.returncode == 0 and re.match(r"hkmahjong \d+\.\d+\.\d+", out.stdout),
          f"--version: {out.returncode} {out.stdout!r}")
    out = s.run(["--help"], display=False)
    check(out.returncode == 0 and "--seed" in out.stdout, "--help")
    for bad in (["--mode", "12"], ["--frobnicate"], ["--seed", "x"], ["--width"]):
        out = s.run(bad, display=False)
        check(out.returncode == 2, f"{bad}: exit {out.returncode}")
        check(len(out.stderr.strip().splitlines()) == 1, f"{bad}: not one line: {out.stderr!r}")

    assets = make_test_assets(s.dir / "assets")
    script = s.script(["wait 1", "jump 3", "quit"])
    out = s.run(["--script", script, "--assets", str(assets)], display=False)
    check(out.returncode == 2 and "line 2" in out.stderr, f"bad script: {out.stderr!r}")

    # A listed picture that is not there is named, before anything else happens.
    (assets / "manifest.txt").write_text("Pic/T/face\nPic/T/gone\n")
    out = s.run(["--assets", str(assets), "--store", s.store_path()], display=False)
    check(out.returncode == 1 and "Pic/T/gone" in out.stderr, f"missing asset: {out.stderr!r}")
    (assets / "manifest.txt").write_text("Pic/T/face\n")

    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # An empty driver variable asks for no driver: SDL would fall back to an invisible window.
    proc = subprocess.run([args.app, "--assets", str(assets), "--store", s.store_path()],
                          capture_output=True, text=True, env=dict(env, SDL_VIDEODRIVER=""),
                          timeout=60)
    check(proc.returncode == 1, f"no display: exit {proc.returncode}")
    check(len(proc.stderr.strip().splitlines()) == 1 and "window" in proc.stderr,
          f"no display: {proc.stderr!r}")
    # The game's scenes are set up while the window opens: a game that cannot open one takes
    # nothing from the player (entering the table costs energy).
    write_store(s.store_path("kept.db"), saveenery=5)
    before = read_store(s.store_path("kept.db"))
    proc = subprocess.run([args.app, "--mode", "1", "--scenes", args.scenes, "--assets",
                           str(assets), "--store", s.store_path("kept.db")],
                          capture_output=True, text=True, env=env, timeout=60)
    check(proc.returncode == 1 and "window" in proc.stderr, f"no display: {proc.stderr!r}")
    check(read_store(s.store_path("kept.db")) == before,
          f"no display: the store changed to {read_store(s.store_path('kept.db'))}")


def case_render(args):
    s = Session(args.app, args.xvfb, args.work, "render")
    assets = make_test_assets(s.dir / "assets")
    script = s.script([
        "wait 1",
        "point FaceUp", "point FaceDown", "point Bubble", "point Canvas/Panel/Title",
        "point Rising", "screenshot plain.png",
        "state idle_before.json",
        "wait 2",
        "state idle_after.json",
        "key H",
        "wait 0.2",
        "screenshot help.png",
        "quit",
    ])
    common = ["--scenes", str(HERE / "scenes"), "--scene", "render", "--assets", str(assets),
              "--seed", "7", "--store", s.store_path()]
    out = s.run(common + ["--script", script])
    check(out.returncode == 0, f"render session: exit {out.returncode}\n{out.stderr}")
    at = points(out.stdout)
    check(len(at) == 5, f"points: {out.stdout}")

    img = s.image("plain.png")
    check(img.size == (1280, 720), f"size {img.size}")
    felt = around(img, 640, 200)
    check(felt[1] > felt[0] + 30 and felt[1] > felt[2] + 30, f"felt not green: {felt}")
    face = around(img, *at["FaceUp"], r=2)
    check(face[0] > 150 and face[1] < 90, f"face picture not shown: {face}")
    back = around(img, *at["FaceDown"], r=2)
    check(back[2] > 150 and back[0] < 90, f"back material not shown: {back}")
    bx, by = at["Bubble"]
    bubble = region(img, bx - 60, by - 30, 120, 60)
    check(count(bubble, bright) > 80, "bubble label not written")
    check(count(bubble, lambda p: p[0] > 150 and p[1] < 60) > 400, "bubble not red")
    tx, ty = at["Canvas/Panel/Title"]
    title = region(img, tx - 150, ty - 40, 300, 80)
    check(count(title, lambda p: max(p) < 60) > 150, "panel text not rendered")
    check(near(mean(region(img, 45, 35, 20, 20)), (230, 204, 26)), "panel colour")
    check(distinct_colours(img, 300, 150, 680, 420) > 50, "table area is flat")
    # Of two spinning quads, the one half under the felt shows its upper half; the one all
    # under it is left out of every frame.
    rx, ry = at["Rising"]
    cyan = count(region(img, rx - 40, ry - 40, 80, 80), lambda p: p[0] < 60 and min(p[1:]) > 150)
    check(cyan > 300, f"the spinner half under the felt shows {cyan} pixels")

    before, after = s.state("idle_before.json"), s.state("idle_after.json")
    drawn = after["frames"]["drawn"] - before["frames"]["drawn"]
    redrawn = after["frames"]["stillRedraws"] - before["frames"]["stillRedraws"]
    check(drawn >= 20, f"the spinning marker drew only {drawn} frames in 2 s")
    check(redrawn <= 1, f"still layer redrawn {redrawn} times while idle")
    walks = drawn - (after["frames"]["partialUpdates"] - before["frames"]["partialUpdates"])
    check(walks <= 1, f"the whole scene walked on {walks} of {drawn} idle frames")
    layouts = after["frames"]["canvasLayouts"] - before["frames"]["canvasLayouts"]
    check(layouts <= 1, f"the on-screen layer was laid out on {layouts} of {drawn} idle frames")
    hidden = after["frames"]["hiddenMoving"] - before["frames"]["hiddenMoving"]
    check(hidden == drawn, f"the spinner under the felt was left out of {hidden} of {drawn} frames")

    helped = s.image("help.png")
    centre = region(helped, 400, 250, 480, 220)
    check(mean(centre)[1] < mean(region(img, 400, 250, 480, 220))[1], "help overlay not shown")
    # The lines stand in two columns from the panel's top.
    check(count(region(helped, 80, 100, 1120, 200), bright) > 300, "help text not rendered")

    # A 4:3 window: bars above and below the 16:9 picture, the canvas inside it. The store is
    # damaged this time: it is moved aside, said so, and the game runs on.
    Path(s.store_path()).write_bytes(b"not a database at all" * 100)
    script = s.script(["wait 1", "point Canvas/Panel/Title", "screenshot narrow.png", "quit"])
    out = s.run(common + ["--script", script, "--width", "960", "--height", "720"])
    check(out.returncode == 0, f"narrow session: exit {out.returncode}\n{out.stderr}")
    check(re.search(r"^hkmahjong: progress store .* moved it to ", out.stdout, re.M),
          f"damaged store not reported: {out.stdout}")
    img = s.image("narrow.png")
    check(img.size == (960, 720), f"size {img.size}")
    check(max(around(img, 480, 40)) < 10 and max(around(img, 480, 680)) < 10, "no bars")
    check(distinct_colours(img, 0, 100, 960, 520) > 50, "picture missing between the bars")
    check(near(mean(region(img, 36, 120, 12, 12)), (230, 204, 26)), "panel not in 16:9 area")


# ---- the game's scenes -------------------------------------------------------------------------

def case_menu(args):
    """A fresh install: the start menu and its settings, then the first start goes straight to
    a table in mode 4; the next program start goes to the game room."""
    c = Case(args, "menu")
    menu = c.scene("0")
    world = ["Lantern0", "Lantern1", "Felt", "Handtile3", "Handtile10"]
    out = c.run(["wait 0.5"] + [f"point {p}" for p in world] + [
        "screenshot menu.png", "state menu.json",
        "clickon Canvas/Setting", "wait 0.3", "screenshot setting.png",
        "windowshot setting_shown.png", "state setting.json",
        "clickon Canvas/Settingpanel/Fps30", "wait 0.2", "state fps30.json",
        "clickon Canvas/Settingpanel/Cancel", "wait 0.2", "state closed.json",
        "clickon Canvas/Start", "until scene 1 10", "until shown Canvas/Start 10", "wait 0.3",
        "state table.json", "quit"], "--seed", "5")

    st, img = c.s.state("menu.json"), c.s.image("menu.png")
    check(st["scene"] == "0", f"opened on {st['scene']}, not the start menu")
    check_world_drawn(img, st, menu, {p: points(out.stdout)[p] for p in world})
    for button in ("Canvas/Start", "Canvas/Setting", "Canvas/Quit"):
        check_control(img, st, menu, button)
    check(label(st, "Canvas/Sp"), "no quotation shown")
    sp = st["labels"]["Canvas/Sp"]["rect"]
    check(count(region(img, *sp), bright) > 100, "the quotation is not written")
    check("Canvas/Settingpanel" not in st["panels"], "settings panel shown at start")

    st, img = c.s.state("setting.json"), c.s.image("setting.png")
    check_control(img, st, menu, "Canvas/Settingpanel", kind="panels")
    # The display shows the frame drawn, pixel for pixel: a panel opened over a still scene
    # was once laid over the last frame shown instead of over the scene's still picture.
    shown = c.s.image("setting_shown.png").convert("RGB").getdata()
    differing = sum(1 for p, q in zip(shown, img.convert("RGB").getdata()) if p != q)
    check(differing == 0, f"the settings panel: {differing} pixels shown unlike the frame drawn")
    for button in ("Canvas/Settingpanel/Fps30", "Canvas/Settingpanel/Cancel"):
        check_control(img, st, menu, button)
    check(label(st, "Canvas/Settingpanel/Text") == "男聲", "fresh voice is not male")
    check(label(st, "Canvas/Settingpanel/Text2") == "20 FPS", "fresh frame rate is not 20")
    check(label(c.s.state("fps30.json"), "Canvas/Settingpanel/Text2") == "30 FPS",
          "30 FPS not chosen")
    check("Canvas/Settingpanel" not in c.s.state("closed.json")["panels"], "panel not closed")

    st = c.s.state("table.json")
    check(st["scene"] == "1", f"the first start led to {st['scene']}")
    progress = st["progress"]
    check((progress["gamemodei"], progress["firstplay"], progress["enery"]) == (4, 100, 7),
          f"first table: {progress}")
    check(st["fps"] == 30, f"the table runs at {st['fps']} fps")
    stored = read_store(c.s.store_path())
    check((stored.get("savefirstplay"), stored.get("savefpstarget"), stored.get("saveenery")) ==
          (100, 30, 7), f"store after the first start: {stored}")
    changed_to(out, "1")

    # A player who has reached a save point before starts in the game room, at his frame rate.
    # This time without --verbose: the terminal says only the seed and what the script asked
    # for; the timings and the game's log lines are in the log file.
    write_store(c.s.store_path("again.db"), savefpstarget=30)
    out = c.run(["wait 0.3", "clickon Canvas/Start", "until scene GameRoom 10", "wait 0.2",
                 "state again.json", "quit"], "--seed", "5", store=c.s.store_path("again.db"),
                name="again.txt", verbose=False)
    st = c.s.state("again.json")
    check(st["scene"] == "GameRoom" and st["fps"] == 30, f"second start: {st['scene']}")
    said = [l for l in out.stdout.splitlines() if not re.match(r"(click|screenshot|state) ", l)]
    check(len(said) == 1 and said[0].startswith("hkmahjong 0.") and "seed 5" in said[0],
          f"the terminal is not quiet: {said}")
    log = (c.s.dir / "state" / "hkmahjong" / "hkmahjong.log").read_text()
    check(re.search(r"^[\d-]+ [\d:]+ hkmahjong: scene GameRoom drawn \d+ ms", log, re.M),
          f"no timing in the log file: {log[-500:]}")


def deal_lines():
    """From a table's start button to the human's first prompt of the hand."""
    return [
        "speed 8",
        "until shown Canvas/Start 20", "wait 0.3",
        "screenshot start.png", "state start.json",
        "clickon Canvas/Start",
        "until shown Canvas/Owner | shown Canvas/Pan1/Pass 20",
        "clickon Canvas/Pan1/Pass",
        "until shown Canvas/Owner 20",
        "clickon Canvas/Owner",
        "until shown Canvas/Ownerthrow | table.gamestate 2 20",
        "clickon Canvas/Ownerthrow",
        "until table.gamestate 2 20",
        "until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat 60",
        "wait 0.4",
        "screenshot dealt.png", "state dealt.json",
    ]


def check_all_hands_drawn(img, st, where):
    """Every seat's hand, discards, melds and flowers lie inside the 3D picture, and a tile is
    drawn at each of them."""
    vx, vy, vw, vh = st["camera"]["viewport"]
    w, h = img.size
    x0, y0, x1, y1 = vx * w, (1 - vy - vh) * h, (vx + vw) * w, (1 - vy) * h
    for seat in st["seats"]:
        check(len(seat["at"]["hand"]) == seat["hand"], f"{where}: seat {seat['seat']} hand hidden")
        for kind, pts in seat["at"].items():
            for x, y in pts:
                check(x0 + 10 < x < x1 - 10 and y0 + 10 < y < y1 - 10,
                      f"{where}: seat {seat['seat']} {kind} tile at {x:.0f},{y:.0f} out of view")
                tile = region(img, x - 9, y - 9, 19, 19)
                # A face (light, or gold when chosen) or a back (blue), never the felt's green.
                check(count(tile, lambda p: (p[0] > 150 and p[1] > 130) or p[2] > p[1] + 40) > 40,
                      f"{where}: no tile drawn for seat {seat['seat']} {kind} at {x:.0f},{y:.0f}")


def case_table(args):
    """The first table in mode 4: a hand played by clicks and keys to its result panel, then back
    to the game room."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "table")
    table = c.scene("1")
    lines = deal_lines()
    # Each cycle answers what the table waits for: a prompt is passed, a turn discards the
    # last tile of the hand by a click on it, and the result panel's button leads to the game
    # room. In cycle 1 the keyboard plays instead: P passes, "," chooses the tile before the
    # drawn one and Return discards it.
    cycles = 60
    for i in range(cycles):
        by_keys = i == 1
        lines += [
            "until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat | "
            "shown Canvas/Winpan/Next 60",
            "wait 0.1",
            f"state c{i}.json", f"screenshot c{i}.png",
            "clickon Canvas/Winpan/Backroom",
            "wait 0.1",
            "quitif scene GameRoom",
            "key P" if by_keys else "clickon Canvas/Pass",
            "wait 0.1",
        ] + (["key ,", "key Return"] if by_keys else ["clickhand -1"]) + [
            "wait 0.2",
            f"state c{i}_after.json",
        ]
    lines += ["quit"]
    out = c.run(lines, "--mode", "4", "--seed", "11", timeout=280)

    start = c.s.state("start.json")
    check(start["scene"] == "1", "not the table scene")
    check_control(c.s.image("start.png"), start, table, "Canvas/Start")

    dealt, img = c.s.state("dealt.json"), c.s.image("dealt.png")
    hands = [seat["hand"] for seat in dealt["seats"]]
    check(all(n >= 13 for n in hands), f"hands not dealt: {hands}")
    check_all_hands_drawn(img, dealt, "dealt")
    check_control(img, dealt, table, "Canvas/Pan0", text=False, kind="panels")
    check_text_at(img, dealt, "Canvas/Pan0/Energy/Moneyi", table.colour("Canvas/Pan0")[0])
    for tile in dealt["hand1"]:
        x, y = tile["x"], tile["y"]
        # A face: light ground around a picture of several colours.
        face = region(img, x - 20, y - 28, 40, 56)
        check(count(face, lambda p: p[0] > 180 and p[1] > 170) > 300 and len(set(face)) > 40,
              f"hand tile {tile['tile']} not drawn at {x:.0f},{y:.0f}")

    discarded = answered = 0
    result = None
    seat1 = lambda st: st["seats"][0]
    for i in range(cycles):
        if not (c.s.dir / f"c{i}.json").exists():
            break
        before = c.s.state(f"c{i}.json")
        if "Canvas/Winpan/Next" in before["shown"]:
            result = i
            break
        after = c.s.state(f"c{i}_after.json")
        if before["table"]["player1turn"] == 1 and "Canvas/Pass" not in before["shown"]:
            check(seat1(after)["discards"] == seat1(before)["discards"] + 1,
                  f"cycle {i}: the {'keys' if i == 1 else 'click'} did not discard a tile")
            gone = set(seat1(before)["tiles"]) - set(seat1(after)["tiles"])
            meant = seat1(before)["tiles"][-2 if i == 1 else -1]
            check(gone == {meant}, f"cycle {i}: discarded {gone}, meant {meant}")
            discarded += 1
        elif "Canvas/Pass" in before["shown"] and before["table"]["player1turn"] != 1:
            check_control(c.s.image(f"c{i}.png"), before, table, "Canvas/Pass")
            check("Canvas/Pass" not in after["shown"], f"cycle {i}: the prompt stayed")
            answered += 1
    check(discarded >= 1, "no discard by a click on a tile")
    check(result is not None, "the hand did not reach its result panel")
    print(f"discards by click: {discarded}, claim prompts answered: {answered}, "
          f"result panel: cycle {result}")
    st, img = c.s.state(f"c{result}.json"), c.s.image(f"c{result}.png")
    check_control(img, st, table, "Canvas/Winpan", kind="panels")
    for button in ("Canvas/Winpan/Next", "Canvas/Winpan/Backroom", "Canvas/Winpan/Backmenu"):
        check_control(img, st, table, button)

    room = changed_to(out, "GameRoom")
    print(f"game room drawn {room[1]} ms after the result panel's button")


def case_table_shapes(args):
    """The table at a 4:3 and a large 16:9 window: the 3D picture fits the same 16:9 area as the
    canvas, every seat's tiles are in view, and the arrow keys swing the camera on its arc."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "table_shapes", screen="1920x1080")
    table = c.scene("1")
    swing = ["key Up", "wait 0.1", "state top.json"] + ["key Down"] * 20 + [
        "wait 0.2", "screenshot swung.png", "state swung.json", "quit"]
    for w, h in ((1024, 768), (1920, 1080)):
        where = f"{w}x{h}"
        c.run(deal_lines() + swing, "--mode", "4", "--seed", "11", "--width", str(w),
              "--height", str(h), store=c.s.store_path(f"{where}.db"), name=f"{where}.txt")
        for name in ("dealt", "top", "swung"):
            (c.s.dir / f"{name}.json").rename(c.s.dir / f"{where}_{name}.json")
        for name in ("dealt", "swung", "start"):
            (c.s.dir / f"{name}.png").rename(c.s.dir / f"{where}_{name}.png")

        dealt, img = c.s.state(f"{where}_dealt.json"), c.s.image(f"{where}_dealt.png")
        check(img.size == (w, h), f"{where}: screenshot {img.size}")
        area = 9 * w / 16
        bar = (h - area) / 2 if area < h else 0
        vx, vy, vw, vh = dealt["camera"]["viewport"]
        check(abs(vh * h - min(h, area)) < 1.5 and abs(vy * h - bar) < 1.5,
              f"{where}: the 3D viewport {dealt['camera']['viewport']} is not the 16:9 area")
        if bar:
            for y in (bar / 2, h - bar / 2):
                check(max(around(img, w / 2, y)) < 10, f"{where}: no bar at y {y:.0f}")
        check_all_hands_drawn(img, dealt, where)
        check_control(img, dealt, table, "Canvas/Pan1/Turntool")
        check_text_at(img, dealt, "Canvas/Pan0/Energy/Moneyi", table.colour("Canvas/Pan0")[0])
        # The canvas's own bottom-left corner lies on the picture's.
        tx, ty, _, th = dealt["buttons"]["Canvas/Pan1/Turntool"]
        scale = w / 1280
        check(abs(tx - 378 * scale) < 2 and abs(ty + th - (h - bar - 664 * scale)) < 2,
              f"{where}: the canvas is not in the picture's area: {dealt['buttons']}")

        top, swung = c.s.state(f"{where}_top.json"), c.s.state(f"{where}_swung.json")
        check(top["camera"]["position"] == [0, 60, 0] and top["camera"]["rotation"] == [90, 180, 0],
              f"{where}: up-arrow did not give the top view: {top['camera']}")
        # Twenty degrees down the arc: tilted 70 degrees, on the circle round (0, 0, 38).
        y, z = swung["camera"]["position"][1:]
        check(abs(swung["camera"]["rotation"][0] - 70) < 0.01 and
              abs(y - 70.05) < 0.1 and abs(z - 20.92) < 0.1,
              f"{where}: the swing is off its arc: {swung['camera']}")
        before, after = img, c.s.image(f"{where}_swung.png")
        felt = (w * 0.3, h * 0.3, w * 0.4, h * 0.3)
        check(mean(region(before, *felt)) != mean(region(after, *felt)),
              f"{where}: the swung camera shows the same picture")


def case_gameroom(args):
    """The game room: a table chosen with the money and energy to play, and refused without
    energy."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "gameroom")
    room = c.scene("GameRoom")
    write_store(c.s.store_path(), saveenery=5)
    world = ["Table1", "Table5", "Fastfood", "Sofa", "Door"]
    out = c.run(["wait 0.5"] + [f"point {p}" for p in world] + [
        "screenshot room.png", "state room.json", "speed 4",
        "clickon Table1", "until shown Canvas/Panfan/plain 20", "wait 0.2",
        "screenshot panel.png", "state panel.json",
        "clickon Canvas/Panfan/plain", "until scene 1 10", "wait 0.2", "state table.json",
        "quit"], "--scene", "GameRoom", "--seed", "3")

    st, img = c.s.state("room.json"), c.s.image("room.png")
    check_world_drawn(img, st, room, {p: points(out.stdout)[p] for p in world})
    check_control(img, st, room, "Canvas/Pan1/Energy", text=False, kind="panels")
    check_control(img, st, room, "Canvas/Pan1/Toolbtn")
    check(label(st, "Canvas/Pan1/Energy/Energyi") == "5" and
          label(st, "Canvas/Pan1/Energy/Moneyi") == "10000", f"labels: {st['labels']}")
    check_text_at(img, st, "Canvas/Pan1/Energy/Moneyi", room.colour("Canvas/Pan1/Energy")[0])

    st, img = c.s.state("panel.json"), c.s.image("panel.png")
    check_control(img, st, room, "Canvas/Panfan", text=False, kind="panels")
    check_control(img, st, room, "Canvas/Panfan/plain")
    check_control(img, st, room, "Canvas/Panfan/Close")
    check("Canvas/Panfan/fan3" not in st["shown"] and "Canvas/Panfan/fan5" not in st["shown"],
          "the first table offers a fan game")
    st = c.s.state("table.json")
    check(st["scene"] == "1" and st["progress"]["gamemodei"] == 1 and
          st["progress"]["enery"] == 4, f"table 1 chosen: {st['scene']} {st['progress']}")
    check(read_store(c.s.store_path())["saveenery"] == 4, "the table's energy was not written")

    # Without energy the table refuses with its message and the room stays.
    write_store(c.s.store_path("tired.db"), saveenery=0)
    c.run(["speed 4", "clickon Table1", "until shown Canvas/Panfan/plain 20",
           "clickon Canvas/Panfan/plain", "wait 0.3", "screenshot tired.png", "state tired.json",
           "quit"], "--scene", "GameRoom", "--seed", "3", store=c.s.store_path("tired.db"),
          name="tired.txt")
    st, img = c.s.state("tired.json"), c.s.image("tired.png")
    check(st["scene"] == "GameRoom", "a table was entered without energy")
    check(label(st, "Canvas/Panfan/Text") == "個肚嘰哩咕嚕。", f"message: {st['labels']}")
    check_text_at(img, st, "Canvas/Panfan/Text", room.colour("Canvas/Panfan")[0])


def case_town(args):
    """Out of the game room's door into the town, a walk by the buttons into the restaurant for
    a meal and a coupon, back out and on to the fortune box, and a draw by shaking the mouse."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "town")
    town, food = c.scene("Walking"), c.scene("GoodFood")
    write_store(c.s.store_path(), saveenery=5)
    town_world = ["Gameroombuilding", "Nicebuilding", "Govbuilding", "Breadbuilding", "Pond"]
    food_world = ["Counter", "Table0", "Menu", "Coupon", "Tv"]
    out = c.run(["speed 4", "clickon Door", "until scene Walking 20", "wait 0.3"] +
                [f"point {p}" for p in town_world] +
                ["screenshot town.png", "state town.json", "speed 8"] + TO_RESTAURANT +
                ["until scene GoodFood 20", "wait 0.3"] + [f"point {p}" for p in food_world] + [
        "screenshot food.png", "state food.json",
        "clickon Menu", "wait 0.3", "screenshot menu.png", "state menu.json",
        "clickon Canvas/P2/Eat", "wait 0.3", "screenshot ate.png", "state ate.json",
        "clickon Canvas/P2/Leave", "wait 0.2",
        "clickon Coupon", "wait 0.3", "clickon Canvas/P3/Buy", "wait 0.3",
        "screenshot coupon.png", "state coupon.json",
        "clickon Canvas/P3/Leave", "wait 0.2",
        "clickon Canvas/P1/Down", "until scene Walking 10", "wait 0.3", "state back.json",
    ] + RESTAURANT_TO_FORTUNE + [
        "state spot.json", "clickon Strangebok", "wait 0.3", "screenshot box.png",
        "state box.json"] + MOUSE_SHAKE + [
        "speed 4", "wait 1.5", "screenshot drawn.png", "state drawn.json", "quit",
    ], "--scene", "GameRoom", "--seed", "3")
    at = points(out.stdout)

    st, img = c.s.state("town.json"), c.s.image("town.png")
    check(st["progress"]["locationi"] == 1 and st["town"]["point"] == 3 and
          st["town"]["facing"] == 1, f"out of the game room: {st['town']} {st['progress']}")
    check_world_drawn(img, st, town, {p: at[p] for p in town_world})
    check_control(img, st, town, "Canvas/Pan1/Backmenu")
    check_control(img, st, town, "Canvas/Pan1/Energy", text=False, kind="panels")
    for button in WALK.values():
        rect = st["buttons"][f"Canvas/movep/{button}"]
        check(distinct_colours(img, *rect) > 20, f"walk button {button} not drawn")
    changed_to(out, "Walking")

    st, img = c.s.state("food.json"), c.s.image("food.png")
    check(st["scene"] == "GoodFood", "the walk did not reach the restaurant")
    check_world_drawn(img, st, food, {p: at[p] for p in food_world})
    check_control(img, st, food, "Canvas/P1/Down")
    changed_to(out, "GoodFood")
    st, img = c.s.state("menu.json"), c.s.image("menu.png")
    check_control(img, st, food, "Canvas/P2", text=False, kind="panels")
    check_control(img, st, food, "Canvas/P2/Eat")
    check_text_at(img, st, "Canvas/P2/Dish", food.colour("Canvas/P2")[0])
    st, img = c.s.state("ate.json"), c.s.image("ate.png")
    check((st["progress"]["enery"], st["progress"]["money"]) == (8, 9970),
          f"the meal: {st['progress']}")
    check(label(st, "Canvas/P2/Talking") == "多謝幫襯。", "no thanks for the meal")
    check_text_at(img, st, "Canvas/P2/Talking", food.colour("Canvas/P2")[0])
    check(label(st, "Canvas/Pan1/Energy/Energyi") == "8", "energy label not refreshed")
    st = c.s.state("coupon.json")
    check(st["progress"]["luckdrawi"] == -10 and st["progress"]["money"] == 9946 and
          st["progress"]["lasttimedrawdate"] > 10000, f"the coupon: {st['progress']}")
    check_control(c.s.image("coupon.png"), st, food, "Canvas/P3/Buy")

    st = c.s.state("back.json")
    check(st["scene"] == "Walking" and st["progress"]["locationi"] == 3 and
          st["town"]["point"] == 8, f"back from the restaurant: {st['town']}")
    st = c.s.state("spot.json")
    check((st["town"]["point"], st["town"]["facing"], st["town"]["readytodraw"]) == (1, 4, 1),
          f"not at the fortune spot: {st['town']}")
    st, img = c.s.state("box.json"), c.s.image("box.png")
    check_control(img, st, town, "Canvas/luckydp", text=False, kind="panels")
    check("Canvas/Wayp" in c.s.state("spot.json")["panels"] and "Canvas/Wayp" not in st["panels"],
          "the way caption shows through the fortune box's panel")
    check(label(st, "Canvas/luckydp/Text") == "奇門八卦占卜神秘物體?\n搖一搖，抽支籤",
          f"box caption: {label(st, 'Canvas/luckydp/Text')!r}")
    check(st["progress"]["luckdrawi"] == -1, "the grant was not taken by the box")

    check("Shake event detected at time " in out.stdout, "the mouse's sweeps made no shake")
    st, img = c.s.state("drawn.json"), c.s.image("drawn.png")
    stick = st["progress"]["luckdrawi"]
    check(0 <= stick <= 291, f"no stick drawn: {stick}")
    check(label(st, "Canvas/luckydp/Text").startswith("抽到 :"), "no draw caption")
    check(all(label(st, f"Canvas/luckydp/Sharp/{cell}") for cell in
              ("Kind", "Grade", "Verse1", "Verse2", "Verse3", "Verse4")), "stick card empty")
    check_text_at(img, st, "Canvas/luckydp/Sharp/Verse1", (200, 30, 30), least=100)
    stored = read_store(c.s.store_path())
    check(stored["saveluckdrawi"] == stick and
          [stored[f"savetool{i}"] for i in range(1, 7)] == st["progress"]["tools"],
          f"the draw was not saved: {stored}")


def case_introduction(args):
    """The town's walk to the introduction building, its instructions at the desk, and the way
    back to the town."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "introduction")
    gov = c.scene("Gov")
    write_store(c.s.store_path())
    world = ["Desk", "Noticeboard", "Flag0", "Flag1", "Poster"]
    out = c.run(["speed 8"] + TO_INTRODUCTION + ["until scene Gov 20", "wait 0.3"] +
                [f"point {p}" for p in world] + [
        "screenshot gov.png", "state gov.json",
        "clickon Desk", "wait 0.3", "screenshot intro.png", "state intro.json",
        "clickon Canvas/P2/Intropanel/Tab2", "wait 0.2", "state tab2.json",
        "clickon Canvas/P2/Leave", "wait 0.2", "state closed.json",
        "clickon Door", "until scene Walking 10", "wait 0.2", "state back.json", "quit",
    ], "--scene", "Walking", "--seed", "3")

    st, img = c.s.state("gov.json"), c.s.image("gov.png")
    check(st["scene"] == "Gov", "the walk did not reach the introduction building")
    check_world_drawn(img, st, gov, {p: points(out.stdout)[p] for p in world})
    check_control(img, st, gov, "Canvas/P1/Up")
    check_control(img, st, gov, "Canvas/P1/Down")
    changed_to(out, "Gov")

    st, img = c.s.state("intro.json"), c.s.image("intro.png")
    check_control(img, st, gov, "Canvas/P2", text=False, kind="panels")
    check_control(img, st, gov, "Canvas/P2/Intropanel", text=False, kind="panels")
    check(label(st, "Canvas/P2/Texttalking") == "玩法說明:", "no instructions heading")
    check_text_at(img, st, "Canvas/P2/Intropanel/Page1/Lines",
                  gov.colour("Canvas/P2/Intropanel")[0], least=300)
    for tab in ("Tab1", "Tab2", "Tab3"):
        check_control(img, st, gov, f"Canvas/P2/Intropanel/{tab}")
    check("Canvas/P2/Qnpanel" not in st["panels"], "a quiz without the right to it")
    st = c.s.state("tab2.json")
    check(label(st, "Canvas/P2/Intropanel/Page2/Name1") and
          "Canvas/P2/Intropanel/Page1/Lines" not in st["labels"], "the tables page not shown")
    check("Canvas/P2" not in c.s.state("closed.json")["panels"], "the desk panel stayed")

    st = c.s.state("back.json")
    check(st["scene"] == "Walking" and st["progress"]["locationi"] == 2 and
          (st["town"]["point"], st["town"]["facing"]) == (6, 1),
          f"back from the introduction: {st['town']}")


def case_shake_key(args):
    """A granted draw made with the shake key: nothing happens while the desk is still, the X key
    shakes it."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "shake_key")
    write_store(c.s.store_path(), saveluckdrawi=-10, saveluckdrawdatei=1)
    out = c.run(["speed 8"] + TO_FORTUNE + [
        "clickon Strangebok", "wait 0.5", "state still.json",
        "key X", "speed 4", "wait 1.5", "state drawn.json", "quit",
    ], "--scene", "Walking", "--seed", "3")
    still = c.s.state("still.json")
    check("Canvas/luckydp" in still["panels"] and still["progress"]["luckdrawi"] == -1,
          f"the box did not open for the draw: {still['progress']}")
    check(label(still, "Canvas/luckydp/Text").endswith("搖一搖，抽支籤"), "no shake prompt")
    shakes = out.stdout.count("Shake event detected at time ")
    check(shakes == 1, f"{shakes} shakes reported for one press of X")
    stick = c.s.state("drawn.json")["progress"]["luckdrawi"]
    check(0 <= stick <= 291, f"no stick drawn by the key: {stick}")


def check_shown_frame(c, name, where):
    """What the display shows of the window is the frame the game drew (no stale strip, no
    shifted picture), at the window's size, with black bars around a drawn 16:9 picture."""
    shown, drawn, st = c.s.image(f"{name}_shown.png"), c.s.image(f"{name}.png"), c.s.state(
        f"{name}.json")
    w, h = st["window"]["size"]
    check(shown.size == (w, h) and drawn.size == (w, h),
          f"{where}: shown {shown.size}, drawn {drawn.size}, window {w}x{h}")
    a, b = shown.getdata(), drawn.getdata()
    differing = sum(1 for p, q in zip(a, b) if distance(p, q) > 24)
    check(differing <= 0.005 * w * h, f"{where}: {differing} pixels shown unlike the frame drawn")
    vx, vy, vw, vh = st["camera"]["viewport"]
    x0, y0, x1, y1 = vx * w, (1 - vy - vh) * h, (vx + vw) * w, (1 - vy) * h
    check(abs((x1 - x0) * 9 - (y1 - y0) * 16) <= 16 + 9 and (x0 < 1 or y0 < 1),
          f"{where}: the picture {x0:.0f},{y0:.0f} {x1:.0f},{y1:.0f} is not a fitted 16:9 area")
    for bar in ((0, 0, x0, h), (x1, 0, w - x1, h), (0, 0, w, y0), (0, y1, w, h - y1)):
        if bar[2] >= 4 and bar[3] >= 4:
            inner = (bar[0] + 1, bar[1] + 1, bar[2] - 2, bar[3] - 2)
            check(max(mean(region(shown, *inner))) < 8, f"{where}: the bar {bar} is not black")
    check(distinct_colours(shown, x0, y0, x1 - x0, y1 - y0) > 100, f"{where}: no picture shown")


def case_table_redraws(args):
    """Tiles that leave or join the still picture redraw the part of it where they were and
    are: after a discard and the other seats' turns, the frame is the one a whole redraw (after
    a resize away and back) draws but for the spinning marker, and the display shows it."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "table_redraws")
    lines = deal_lines() + [
        "speed 1", "clickhand -1", "wait 1",
        "until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat 60", "wait 1",
        "point Trace", "windowshot parts_shown.png", "screenshot parts.png", "state parts.json",
        "resize 1000 600", "wait 0.3", "resize 1280 720", "wait 0.5",
        "screenshot whole.png", "windowshot whole_shown.png", "state whole.json", "quit",
    ]
    out = c.run(lines, "--mode", "1", "--seed", "11")
    parts, whole = c.s.state("parts.json"), c.s.state("whole.json")
    dealt = c.s.state("dealt.json")
    redrawn = parts["frames"]["stillPartRedraws"] - dealt["frames"]["stillPartRedraws"]
    check(redrawn >= 2, f"{redrawn} parts of the still picture redrawn for a discard and turns")
    check(whole["frames"]["stillRedraws"] > parts["frames"]["stillRedraws"], "no whole redraw")
    mx, my = points(out.stdout)["Trace"]

    def differ_off_marker(first, second):
        a, b = (c.s.image(name).convert("RGB").load() for name in (first, second))
        return [(x, y) for y in range(720) for x in range(1280)
                if a[x, y] != b[x, y] and (abs(x - mx) > 45 or abs(y - my) > 45)]

    # Parts may be shown from the frame's own picture while the back buffer lags behind: the
    # whole frame shown after the resize must not bring back what the back buffer held.
    for first, second, what in (("parts.png", "whole.png", "a whole redraw"),
                                ("parts.png", "parts_shown.png", "what the display shows"),
                                ("parts.png", "whole_shown.png", "what the display shows after "
                                 "the resize")):
        off = differ_off_marker(first, second)
        check(not off, f"{len(off)} pixels of the frame differ from {what} away from the marker "
              f"at {mx:.0f},{my:.0f}, the first at {off[:3]}")


def case_scenes_again(args):
    """A scene left lets go of its pictures and labels, and one entered again makes them anew:
    the start menu and the game room, each seen a second time after the town, hold as many
    pictures as the first time, and the room (its tables' labels, its pictures) looks the same
    (the menu's saying changes from one visit to the next)."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "scenes_again")
    write_store(c.s.store_path(), saveenery=5)
    seen = ["wait 0.5", "screenshot menu{k}.png", "state menu{k}.json",
            "clickon Canvas/Start", "until scene GameRoom 20", "wait 0.5",
            "screenshot room{k}.png", "state room{k}.json",
            "clickon Door", "until scene Walking 20", "wait 0.5", "state town{k}.json",
            "clickon Canvas/Pan1/Backmenu", "until scene 0 20"]
    c.run([line.format(k=k) for k in (1, 2) for line in seen] + ["quit"], "--seed", "3")
    for place in ("menu", "room"):
        first, again = c.s.state(f"{place}1.json"), c.s.state(f"{place}2.json")
        check(first["pictures"] == again["pictures"],
              f"{place}: {first['pictures']} pictures the first time, {again['pictures']} again")
    a, b = (c.s.image(f"room{k}.png").convert("RGB") for k in (1, 2))
    differing = sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)
    check(differing == 0, f"room: {differing} pixels differ the second time")
    town, room = c.s.state("town1.json"), c.s.state("room1.json")
    check(town["pictures"] < room["pictures"] + c.s.state("menu1.json")["pictures"],
          f"the town holds {town['pictures']} pictures, as many as the menu and the room")


def case_resize(args):
    """One table session whose window is grown and shrunk a hundred times, to odd shapes too,
    while tiles fly: the program lives on, the display shows the frame drawn at each new size,
    and clicks on drawn buttons press them. Then fullscreen on and off, maximise, restore and
    minimise, through a window manager."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "resize", screen="1920x1080")
    rng = random.Random(12)
    odd = [(161, 900), (1600, 200), (200, 150), (1279, 721), (333, 777)]

    def resizes(n):
        lines = []
        for _ in range(n):
            w, h = odd.pop() if odd and rng.random() < 0.3 else (rng.randint(160, 1600),
                                                                   rng.randint(120, 900))
            lines += [f"resize {w} {h}", f"wait {rng.choice([0, 0, 0.02, 0.05, 0.1, 0.3])}"]
        return lines

    def look(name):
        return ["wait 0.3", f"windowshot {name}_shown.png", f"screenshot {name}.png",
                f"state {name}.json"]

    # The first resizes come before the start button is clicked: the click must land on the
    # button where it is drawn now. The shrink from 1280x720 to 800x600 once showed the
    # picture 120 px low, and the growth from 800x600 to 1000x700 ended the program.
    lines = ["speed 8", "until shown Canvas/Start 20", "resize 800 600", "wait 0.2",
             "resize 1000 700", "wait 0.2", "resize 1280 720", "wait 0.2", "resize 800 600"]
    lines += look("start") + resizes(20) + ["resize 900 500"] + look("start2")
    lines += ["clickon Canvas/Start", "wait 0.1", "state started.json"] + resizes(30) + [
        "until shown Canvas/Owner | shown Canvas/Pan1/Pass 20",
        "clickon Canvas/Pan1/Pass", "until shown Canvas/Owner 20"] + resizes(10) + [
        "clickon Canvas/Owner",
        "until shown Canvas/Ownerthrow | table.gamestate 2 20"] + resizes(10) + [
        "clickon Canvas/Ownerthrow", "until table.gamestate 2 20"] + resizes(30) + [
        "until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat 60"]
    lines += look("dealt") + ["resize 161 900"] + look("narrow") + ["quit"]
    out = c.run(lines, "--mode", "4", "--seed", "11", timeout=280)
    for name in ("start", "start2", "dealt", "narrow"):
        check_shown_frame(c, name, name)
    check(c.s.state("started.json")["table"]["gamestate"] != 0 or
          "Canvas/Start" not in c.s.state("started.json")["shown"],
          "the click on the drawn start button after the resizes did nothing")
    dealt = c.s.state("dealt.json")
    check(all(seat["hand"] >= 13 for seat in dealt["seats"]), "the deal did not go on")
    print(f"resizes survived: {sum(1 for l in lines if l.startswith('resize '))}")

    # Fullscreen, and back to the window it was; a minimised window draws nothing.
    lines = ["wait 0.5", "state windowed.json", "key F11", "wait 0.5"] + look("full") + [
        "key F11", "wait 0.5", "state back.json", "window maximise", "wait 0.5"] + look("max") + [
        "window restore", "wait 0.5", "window minimise", "wait 0.5", "state min.json", "wait 1",
        "state min2.json", "window restore", "wait 0.5"] + look("restored") + ["quit"]
    c.run(lines, "--mode", "4", "--seed", "11", name="fullscreen.txt",
          store=c.s.store_path("fullscreen.db"), wm=True)
    windowed = c.s.state("windowed.json")["window"]
    full = c.s.state("full.json")["window"]
    check(full["fullscreen"] and full["size"] == [1920, 1080], f"F11: {full}")
    back = c.s.state("back.json")["window"]
    check(not back["fullscreen"] and back["size"] == windowed["size"], f"F11 again: {back}")
    check(c.s.state("max.json")["window"]["size"][0] == 1920, "not maximised")
    for name in ("full", "max", "restored"):
        check_shown_frame(c, name, name)
    # F11 is remembered: the settings say fullscreen after it, and the next start fills the
    # screen.
    remembered = c.s.dir / "config" / "hkmahjong" / "settings.json"
    check('"fullscreen": false' in remembered.read_text(), "F11 off not kept in the settings")
    remembered.write_text(remembered.read_text().replace('"fullscreen": false',
                                                         '"fullscreen": true'))
    c.run(["wait 0.5", "state again.json", "quit"], "--mode", "4", "--seed", "11",
          name="again.txt", store=c.s.store_path("again.db"), wm=True)
    again = c.s.state("again.json")["window"]
    check(again["fullscreen"] and again["size"] == [1920, 1080], f"not started fullscreen: {again}")
    m1, m2 = c.s.state("min.json"), c.s.state("min2.json")
    check(m1["window"]["minimised"], f"not minimised: {m1['window']}")
    check(m2["frames"]["drawn"] == m1["frames"]["drawn"], "a minimised window went on drawing")


def case_keys(args):
    """The keyboard on every screen: Tab and Enter press buttons, Esc closes the panel on top
    and asks before quitting on a bare screen, the help lists the scene's own keys with the
    buttons' words; and a second click discards when the settings say so."""
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "keys")
    out = c.run(["wait 0.3", "key Tab", "state focus.json", "key Return", "wait 0.2",
                 "state open.json", "key Tab", "state panelfocus.json", "key Escape", "wait 0.2",
                 "state closed.json", "key Escape", "wait 0.2", "screenshot asking.png",
                 "state asking.json", "key Escape", "state kept.json", "key H", "wait 0.2",
                 "screenshot help.png", "state help.json", "key Escape", "state helpless.json",
                 "key Escape", "key Return", "wait 1", "state never.json", "quit"], "--seed", "5")
    st = c.s.state("focus.json")
    check(st.get("focus") == "Canvas/Setting", f"Tab focused {st.get('focus')}")
    check("Canvas/Settingpanel" in c.s.state("open.json")["panels"], "Enter did not press 設定")
    st = c.s.state("panelfocus.json")
    check(st.get("focus", "").startswith("Canvas/Settingpanel/"),
          f"the focus is not in the open panel: {st.get('focus')}")
    check("Canvas/Settingpanel" not in c.s.state("closed.json")["panels"], "Esc left the panel")
    asking = c.s.state("asking.json")
    check(asking["asking"] == "quit" and c.s.state("kept.json")["asking"] == "",
          "Esc on the bare menu did not ask, or a second Esc did not take it back")
    check(count(region(c.s.image("asking.png"), 340, 250, 600, 220), bright) > 200,
          "the question is not written")
    lines = c.s.state("help.json")["help"]
    for line in ("F11 全螢幕", "H / F1 說明", "Tab / Shift+Tab 揀掣"):
        check(line in lines, f"the menu's help lacks {line!r}: {lines}")
    check(not any(l.startswith(("E ", "L ", "X ")) for l in lines),
          f"the menu's help lists the table's or the town's keys: {lines}")
    check("help" not in c.s.state("helpless.json"), "Esc left the help open")
    check(not (c.s.dir / "never.json").exists(), "Enter on the question did not quit")

    # The help at the table and in the town names their own keys in the buttons' words.
    out = c.run(["speed 4", "until shown Canvas/Start 20", "key H", "state table_help.json",
                 "quit"], "--mode", "4", "--seed", "11", name="table_help.txt",
                store=c.s.store_path("t.db"))
    lines = c.s.state("table_help.json")["help"]
    for line in ("E 食糊", "L 聽", "P 過 / 唔使喇", "C 碰 / 槓 / 上", "F7 - F9 暗槓"):
        check(line in lines, f"the table's help lacks {line!r}: {lines}")
    for line in ("S 開始 / 開始發牌 / 繼續", "T 用道具 / 道具"):
        check(line in lines, f"the table's help lacks {line!r}: {lines}")
    c.run(["wait 0.3", "key H", "state town_help.json", "quit"], "--scene", "Walking", "--seed",
          "3", name="town_help.txt", store=c.s.store_path("w.db"))
    lines = c.s.state("town_help.json")["help"]
    for line in ("X 搖一搖，抽支籤", "↑ 向前行", "← → 向左轉 / 向右轉"):
        check(line in lines, f"the town's help lacks {line!r}: {lines}")
    c.run(["wait 0.3", "screenshot room.png", "key H", "wait 0.2", "screenshot room_help.png",
           "state room_help.json", "quit"], "--scene", "GameRoom", "--seed", "3",
          name="room_help.txt", store=c.s.store_path("r.db"))
    lines = c.s.state("room_help.json")["help"]
    check("↑ ↓ ← → 向箭咀嘅方向行" in lines and not any(l.startswith("X ") for l in lines),
          f"the game room's help: {lines}")
    # The room's bars along the edges, the caption at the bottom and the money at the top, lie
    # across the help panel's edges: veiled behind the help, they no longer stand out over it.
    room, helped = c.s.image("room.png"), c.s.image("room_help.png")
    for name, box in (("caption", (200, 680, 880, 32)), ("money", (10, 8, 420, 32))):
        check(count(region(room, *box), bright) > 50, f"the room's {name} is not written")
        check(count(region(helped, *box), bright) == 0,
              f"the room's {name} stands out over the help")

    # A second click on a raised tile discards it; the first only raises it.
    settings = c.s.dir / "config" / "hkmahjong" / "settings.json"
    settings.parent.mkdir(parents=True, exist_ok=True)
    settings.write_text('{"second_click_discard": true, "tv_url": "https://example.org/", '
                        '"voice_volume": 40, "effects_volume": 0}')
    lines = deal_lines() + ["until player1turn 1 60", "state turn.json", "clickhand 0",
                            "wait 0.3", "state raised.json", "clickhand 0", "wait 0.3",
                            "state thrown.json", "quit"]
    c.run(lines, "--mode", "4", "--seed", "11", name="second.txt", store=c.s.store_path("s.db"))
    turn, raised, thrown = (c.s.state(f"{n}.json") for n in ("turn", "raised", "thrown"))
    me = lambda st: st["seats"][0]
    check(me(raised)["discards"] == me(turn)["discards"] and raised["table"]["player1turn"] == 1,
          "the first click discarded")
    check(me(thrown)["discards"] == me(turn)["discards"] + 1, "the second click did not discard")
    gone = set(me(turn)["tiles"]) - set(me(thrown)["tiles"])
    check(gone == {me(turn)["tiles"][0]}, f"discarded {gone}, not the raised tile")
    # The seats' voices play at the volume of the settings: 40 of 100 is 51 of the mixer's 128.
    sound = thrown["sound"]
    check((sound["voiceVolume"], sound["effectsVolume"]) == (40, 0), f"volumes: {sound}")
    check(sound["silent"] or sound["lastVoiceLevel"] == 51, f"voice not played at 40: {sound}")


CASES = {
    "command_line": case_command_line, "render": case_render, "menu": case_menu,
    "table": case_table, "table_shapes": case_table_shapes, "gameroom": case_gameroom,
    "town": case_town, "introduction": case_introduction, "shake_key": case_shake_key,
    "resize": case_resize, "keys": case_keys, "table_redraws": case_table_redraws,
    "scenes_again": case_scenes_again,
}


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--app", "--xvfb", "--scenes", "--assets", "--work"):
        parser.add_argument(flag, required=True)
    parser.add_argument("case", choices=list(CASES))
    args = parser.parse_args()
    for name in ("app", "xvfb", "scenes", "assets", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    try:
        code = CASES[args.case](args)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    return code or 0


if __name__ == "__main__":
    sys.exit(main())
