#!/usr/bin/python3
"""Screenshots of two builds of the game in the same places, compared pixel by pixel: the start
menu, the game room, the town, the restaurant, the introduction building and a dealt table, at
1280 x 720 and at 960 x 540 (where pictures are drawn smaller). A change to how pictures are
loaded or drawn must leave them alike; what moves by the wall clock (the turn marker's spin)
may differ in its own small spot.

Usage: scripts/measure/compare_pictures.py --before BIN[,ASSETS] --after BIN[,ASSETS]
           [--work DIR] [--shown]
Prints, for each place, how many pixels differ and by how much at most, and the bounding box
of the difference; the screenshots stay in DIR/before and DIR/after. With --shown the after
build also reads each picture back from the display (windowshot), which must be its frame.
"""

import argparse
import os
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests" / "app"))
from session_kit import write_store  # noqa: E402
from sessions import TO_INTRODUCTION, TO_RESTAURANT, deal_lines  # noqa: E402

# (name, arguments, script lines); each run ends with its screenshots taken.
PLACES = [
    ("menu", [], ["wait 0.5", "screenshot menu.png"]),
    ("settings", [], ["wait 0.5", "clickon Canvas/Setting", "wait 0.5",
                      "screenshot settings.png"]),
    ("room", ["--scene", "GameRoom"], ["wait 0.5", "screenshot room.png", "clickon Table1",
                                       "until shown Canvas/Panfan/plain 20", "wait 0.5",
                                       "screenshot room_panel.png"]),
    ("town", ["--scene", "Walking"], ["wait 0.5", "screenshot town.png"]),
    ("food", ["--scene", "GameRoom"], ["speed 4", "clickon Door", "until scene Walking 20",
                                       "speed 8"] + TO_RESTAURANT +
     ["until scene GoodFood 20", "speed 1", "wait 1", "screenshot food.png", "clickon Menu",
      "wait 0.5", "screenshot food_menu.png"]),
    ("gov", ["--scene", "Walking"], ["speed 8"] + TO_INTRODUCTION +
     ["until scene Gov 20", "speed 1", "wait 1", "screenshot gov.png", "clickon Desk",
      "wait 0.5", "screenshot gov_desk.png"]),
    ("table", ["--mode", "1"], ["wait 0.5", "screenshot table_start.png"] + deal_lines() +
     ["speed 1", "wait 0.5", "screenshot table_dealt.png"]),
]


def shoot(binary, assets, out, size, shown):
    out.mkdir(parents=True, exist_ok=True)
    display = f":{310 + os.getpid() % 50}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    try:
        for name, extra, lines in PLACES:
            store = out / f"{name}.db"
            write_store(store)
            script = out / f"{name}.txt"
            if shown:
                lines = [step for line in lines for step in
                         ([line, "windowshot shown_" + line.split()[1]]
                          if line.startswith("screenshot ") else [line])]
            script.write_text("\n".join(lines + ["quit"]) + "\n")
            cmd = [binary, "--script", str(script), "--scenes", str(ROOT / "assets" / "scenes"),
                   "--store", str(store), "--seed", "11", "--width", str(size[0]),
                   "--height", str(size[1])] + (["--assets", assets] if assets else []) + extra
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            done = subprocess.run(cmd, cwd=out, env=env, capture_output=True, text=True,
                                  timeout=300)
            if done.returncode != 0:
                sys.exit(f"{name}: exit {done.returncode}\n{done.stdout[-600:]}{done.stderr}")
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--before", required=True)
    parser.add_argument("--after", required=True)
    parser.add_argument("--work", default="/tmp/hkmj-compare-pictures")
    parser.add_argument("--shown", action="store_true")
    args = parser.parse_args()
    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    differs = 0
    for size in ((1280, 720), (960, 540)):
        tag = f"{size[0]}x{size[1]}"
        for side in ("before", "after"):
            binary, _, assets = getattr(args, side).partition(",")
            shoot(os.path.abspath(binary), assets and os.path.abspath(assets),
                  work / side / tag, size, args.shown and side == "after")
        pairs = [(p, work / "after" / tag / p.name)
                 for p in sorted((work / "before" / tag).glob("*.png"))]
        if args.shown:
            pairs += [(p, p.with_name("shown_" + p.name))
                      for p in sorted((work / "after" / tag).glob("*.png"))
                      if not p.name.startswith("shown_")]
        for first, second in pairs:
            a = Image.open(first).convert("RGB")
            b = Image.open(second).convert("RGB")
            diff = ImageChops.difference(a, b)
            box = diff.getbbox()
            pixels = sum(1 for p in diff.getdata() if p != (0, 0, 0))
            worst = max(max(band) for band in diff.getextrema())
            differs += bool(pixels)
            what = f"{tag} {first.parent.parent.name}/{first.stem} vs {second.parent.parent.name}/" \
                f"{second.stem}"
            print(f"{what}: {pixels} pixels differ (at most by {worst}), in {box}" if pixels
                  else f"{what}: identical")
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
