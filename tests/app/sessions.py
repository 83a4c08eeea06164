#!/usr/bin/env python3
"""Scripted sessions of hkmahjong in a virtual X display, checked on screenshots and state.

Usage: sessions.py --app BIN --xvfb XVFB_RUN --scenes DIR --assets DIR --work DIR CASE
CASE is command_line, render or table. Exit 0 passed, 1 failed, 77 skipped.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
SKIP = 77


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    def __init__(self, args, name):
        self.args = args
        self.dir = Path(args.work) / name
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)

    def run(self, app_args, display=True, env=None, timeout=200):
        cmd = [self.args.app] + app_args
        if display:
            cmd = [self.args.xvfb, "-a", "-s", "-screen 0 1280x720x24"] + cmd
        full_env = dict(os.environ, **(env or {}))
        full_env.setdefault("SDL_AUDIODRIVER", "dummy")
        # Files named by the script land in the session's folder.
        proc = subprocess.run(cmd, capture_output=True, text=True, env=full_env, timeout=timeout,
                              cwd=self.dir)
        (self.dir / "stdout.txt").write_text(proc.stdout)
        (self.dir / "stderr.txt").write_text(proc.stderr)
        return proc

    def script(self, lines):
        path = self.dir / "script.txt"
        path.write_text("\n".join(lines) + "\n")
        return str(path)

    def store(self):
        return ["--store", str(self.dir / "progress.db")]

    def image(self, name):
        path = self.dir / name
        check(path.exists(), f"no screenshot {name}")
        return Image.open(path).convert("RGB")

    def state(self, name):
        path = self.dir / name
        check(path.exists(), f"no state {name}")
        return json.loads(path.read_text())


# ---- picture checks -------------------------------------------------------------------------

def region(img, x, y, w, h):
    box = (max(0, int(x)), max(0, int(y)), min(img.width, int(x + w)), min(img.height, int(y + h)))
    return list(img.crop(box).getdata())


def distinct_colours(img, x, y, w, h):
    return len(set(region(img, x, y, w, h)))


def mean(pixels):
    n = max(1, len(pixels))
    return tuple(sum(p[i] for p in pixels) / n for i in range(3))


def near(colour, expected, tolerance=14):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


def count(pixels, predicate):
    return sum(1 for p in pixels if predicate(p))


def bright(p):
    return min(p) > 200


def around(img, x, y, r=4):
    return mean(region(img, x - r, y - r, 2 * r + 1, 2 * r + 1))


# ---- cases ----------------------------------------------------------------------------------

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
    s = Session(args, "command_line")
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
    out = s.run(["--assets", str(assets)] + s.store(), display=False)
    check(out.returncode == 1 and "Pic/T/gone" in out.stderr, f"missing asset: {out.stderr!r}")
    (assets / "manifest.txt").write_text("Pic/T/face\n")

    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    proc = subprocess.run([args.app, "--assets", str(assets)] + s.store(), capture_output=True,
                          text=True, env=env, timeout=60)
    check(proc.returncode == 1, f"no display: exit {proc.returncode}")
    check(len(proc.stderr.strip().splitlines()) == 1 and "window" in proc.stderr,
          f"no display: {proc.stderr!r}")


def case_render(args):
    s = Session(args, "render")
    assets = make_test_assets(s.dir / "assets")
    script = s.script([
        "wait 1",
        "point FaceUp", "point FaceDown", "point Bubble", "point Canvas/Panel/Title",
        "screenshot plain.png",
        "state idle_before.json",
        "wait 2",
        "state idle_after.json",
        "key H",
        "wait 0.2",
        "screenshot help.png",
        "quit",
    ])
    common = ["--scenes", str(HERE / "scenes"), "--scene", "render", "--assets", str(assets),
              "--seed", "7"] + s.store()
    out = s.run(common + ["--script", script])
    check(out.returncode == 0, f"render session: exit {out.returncode}\n{out.stderr}")
    points = {m[0]: (float(m[1]), float(m[2]))
              for m in re.findall(r"^point (\S+) ([\d.]+) ([\d.]+)$", out.stdout, re.M)}
    check(len(points) == 4, f"points: {out.stdout}")

    img = s.image("plain.png")
    check(img.size == (1280, 720), f"size {img.size}")
    felt = around(img, 640, 200)
    check(felt[1] > felt[0] + 30 and felt[1] > felt[2] + 30, f"felt not green: {felt}")
    face = around(img, *points["FaceUp"], r=2)
    check(face[0] > 150 and face[1] < 90, f"face picture not shown: {face}")
    back = around(img, *points["FaceDown"], r=2)
    check(back[2] > 150 and back[0] < 90, f"back material not shown: {back}")
    bx, by = points["Bubble"]
    bubble = region(img, bx - 60, by - 30, 120, 60)
    check(count(bubble, bright) > 80, "bubble label not written")
    check(count(bubble, lambda p: p[0] > 150 and p[1] < 60) > 400, "bubble not red")
    tx, ty = points["Canvas/Panel/Title"]
    title = region(img, tx - 150, ty - 40, 300, 80)
    check(count(title, lambda p: max(p) < 60) > 150, "panel text not rendered")
    check(near(mean(region(img, 45, 35, 20, 20)), (230, 204, 26)), "panel colour")
    check(distinct_colours(img, 300, 150, 680, 420) > 50, "table area is flat")

    before, after = s.state("idle_before.json"), s.state("idle_after.json")
    drawn = after["frames"]["drawn"] - before["frames"]["drawn"]
    redrawn = after["frames"]["stillRedraws"] - before["frames"]["stillRedraws"]
    check(drawn >= 20, f"the spinning marker drew only {drawn} frames in 2 s")
    check(redrawn <= 1, f"still layer redrawn {redrawn} times while idle")

    helped = s.image("help.png")
    centre = region(helped, 400, 250, 480, 220)
    check(mean(centre)[1] < mean(region(img, 400, 250, 480, 220))[1], "help overlay not shown")
    check(count(centre, bright) > 300, "help text not rendered")

    # A 4:3 window: bars above and below the 16:9 picture, the canvas inside it. The store is
    # damaged this time: it is moved aside, said so, and the game runs on.
    (s.dir / "progress.db").write_bytes(b"not a database at all" * 100)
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


def case_table(args):
    s = Session(args, "table")
    if not (Path(args.assets) / "manifest.txt").exists():
        print(f"skipped: the game's pictures are not generated in {args.assets}")
        return SKIP
    lines = [
        "until shown Canvas/Start 20",
        "wait 0.5",
        "screenshot start.png", "state start.json",
        "clickon Canvas/Start",
        "until shown Canvas/Owner | shown Canvas/Pan1/Pass 20",
        "clickon Canvas/Pan1/Pass",
        "until shown Canvas/Owner 20",
        "screenshot owner.png", "state owner.json",
        "clickon Canvas/Owner",
        "until shown Canvas/Ownerthrow | table.gamestate 2 20",
        "clickon Canvas/Ownerthrow",
        "until table.gamestate 2 20",
        "until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat 60",
        "wait 0.6",
        "screenshot dealt.png", "state dealt.json",
        "speed 4",
    ]
    # Each cycle answers what the table waits for: a prompt is passed, a turn discards the
    # last tile of the hand by a click on it. The session ends with the hand's result panel.
    # In cycle 1 the keyboard plays instead: P passes, "," chooses the tile before the drawn
    # one and Return discards it.
    cycles = 40
    for i in range(cycles):
        by_keys = i == 1
        lines += [
            "until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat | "
            "shown Canvas/Winpan/Next 60",
            "wait 0.2",
            f"state c{i}.json", f"screenshot c{i}.png",
            "quitif shown Canvas/Winpan/Next",
            "key P" if by_keys else "clickon Canvas/Pass",
            "wait 0.2",
        ] + (["key ,", "key Return"] if by_keys else ["clickhand -1"]) + [
            "wait 0.3",
            f"state c{i}_after.json",
        ]
    lines += ["quit"]
    out = s.run(["--mode", "4", "--seed", "11", "--script", s.script(lines),
                 "--scenes", args.scenes, "--assets", args.assets] + s.store(), timeout=280)
    check(out.returncode == 0, f"table session: exit {out.returncode}\n{out.stderr[-2000:]}")

    start = s.state("start.json")
    img = s.image("start.png")
    check(start["scene"] == "1", "not the table scene")
    x, y, w, h = start["buttons"]["Canvas/Start"]
    check(near(around(img, x + 8, y + 8, 2), (199, 41, 31)), "start button not where it should be")
    check(count(region(img, x, y, w, h), bright) > 40, "start button text not rendered")
    check(distinct_colours(img, 320, 120, 640, 420) > 30, "table not drawn")

    owner = s.state("owner.json")
    check("Canvas/Owner" in owner["shown"] and "Canvas/Start" not in owner["shown"],
          "the dealer button did not follow the start button")

    dealt = s.state("dealt.json")
    hands = [seat["hand"] for seat in dealt["seats"]]
    check(all(n >= 13 for n in hands), f"hands not dealt: {hands}")
    img = s.image("dealt.png")
    check(len(dealt["hand1"]) >= 13, "human hand not placed")
    for tile in dealt["hand1"]:
        x, y = tile["x"], tile["y"]
        check(0 <= x < 1280 and 360 < y < 720, f"hand tile off screen: {tile}")
        # A face: light ground around a picture of several colours.
        face = region(img, x - 20, y - 28, 40, 56)
        check(count(face, lambda p: p[0] > 180 and p[1] > 170) > 300 and len(set(face)) > 40,
              f"hand tile {tile['tile']} not drawn at {x:.0f},{y:.0f}")

    discarded = answered = 0
    result = None
    seat1 = lambda st: st["seats"][0]
    for i in range(cycles):
        before = s.state(f"c{i}.json")
        if "Canvas/Winpan/Next" in before["shown"]:
            result = i
            break
        after = s.state(f"c{i}_after.json")
        if before["table"]["player1turn"] == 1 and "Canvas/Pass" not in before["shown"]:
            check(seat1(after)["discards"] == seat1(before)["discards"] + 1,
                  f"cycle {i}: the {'keys' if i == 1 else 'click'} did not discard a tile")
            gone = set(seat1(before)["tiles"]) - set(seat1(after)["tiles"])
            meant = seat1(before)["tiles"][-2 if i == 1 else -1]
            check(gone == {meant}, f"cycle {i}: discarded {gone}, meant {meant}")
            discarded += 1
        elif "Canvas/Pass" in before["shown"] and before["table"]["player1turn"] != 1:
            img = s.image(f"c{i}.png")
            x, y, w, h = before["buttons"]["Canvas/Pass"]
            check(near(around(img, x + 6, y + 6, 2), (89, 97, 92)), f"cycle {i}: Pass not drawn")
            check(count(region(img, x, y, w, h), bright) > 20, f"cycle {i}: Pass label missing")
            check("Canvas/Pass" not in after["shown"], f"cycle {i}: the prompt stayed")
            answered += 1
    check(discarded >= 1, "no discard by a click on a tile")
    print(f"discards by click: {discarded}, claim prompts answered: {answered}, "
          f"result panel: {'cycle %d' % result if result is not None else 'not reached'}")
    if result is not None:
        st, img = s.state(f"c{result}.json"), s.image(f"c{result}.png")
        x, y, w, h = st["panels"]["Canvas/Winpan"]
        check(near(around(img, x + 6, y + 6, 2), (26, 41, 33)), "result panel not drawn")
        check(count(region(img, x, y, w, h), bright) > 100, "result panel text missing")


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--app", "--xvfb", "--scenes", "--assets", "--work"):
        parser.add_argument(flag, required=True)
    parser.add_argument("case", choices=["command_line", "render", "table"])
    args = parser.parse_args()
    for name in ("app", "xvfb", "scenes", "assets", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    cases = {"command_line": case_command_line, "render": case_render, "table": case_table}
    try:
        code = cases[args.case](args)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    return code or 0


if __name__ == "__main__":
    sys.exit(main())
