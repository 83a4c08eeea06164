#!/usr/bin/env python3
"""Remakes the screenshots of the documentation: the start menu, the game room and one of its
table panels, the town and three of its stops, the government building, a dealt hand at the
table and a result panel after a win, each in a 960 x 540 window.

Usage: docs_screenshots.py --app BIN --xvfb XVFB_RUN --scenes DIR --assets DIR --work DIR --out DIR
"""

import argparse
import os
import sys
from pathlib import Path

from PIL import Image

# The helpers beside this file are imported without leaving compiled copies in the sources.
sys.dont_write_bytecode = True
from session_kit import Failure, Session, check, write_store
from sessions import TO_FORTUNE, TO_RESTAURANT, deal_lines, walk

SIZE = ["--width", "960", "--height", "540"]


def shoot(session, args, lines, *app_args, store=None):
    script = session.script(lines + ["quit"])
    out = session.run(["--script", script, "--scenes", args.scenes, "--assets", args.assets,
                       "--store", store or session.store_path()] + SIZE + list(app_args))
    check(out.returncode == 0, f"exit {out.returncode}\n{out.stdout[-800:]}\n{out.stderr[-800:]}")


def save_small(source, target):
    """A palette picture: a quarter of the bytes, and the felt and walls show no banding."""
    Image.open(source).convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT).save(
        target, optimize=True)


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--app", "--xvfb", "--scenes", "--assets", "--work", "--out"):
        parser.add_argument(flag, required=True)
    args = parser.parse_args()
    for name in ("app", "xvfb", "scenes", "assets", "work", "out"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    s = Session(args.app, args.xvfb, args.work, "docs_screenshots")
    try:
        shoot(s, args, ["wait 1", "screenshot menu.png"], "--seed", "5")
        write_store(s.store_path("played.db"), saveenery=6, savemoney="8640")
        shoot(s, args, ["wait 1", "screenshot gameroom.png"], "--scene", "GameRoom", "--seed",
              "3", store=s.store_path("played.db"))
        shoot(s, args, ["speed 8"] + TO_RESTAURANT[:4] + ["wait 0.5", "screenshot town.png"],
              "--scene", "Walking", "--seed", "3", store=s.store_path("played.db"))
        # The stops: the game room's door as the town opens, the fortune box's stop, the
        # traffic light's corner.
        shoot(s, args, ["wait 0.5", "screenshot stop-gameroom.png", "speed 8"] + TO_FORTUNE +
              ["wait 0.3", "screenshot stop-fortune.png"] + walk("left", "right", "left") +
              ["wait 0.3", "screenshot stop-light.png"],
              "--scene", "Walking", "--seed", "3", store=s.store_path("played.db"))
        shoot(s, args, ["wait 0.5", "screenshot gov.png"], "--scene", "Gov", "--seed", "3",
              store=s.store_path("played.db"))
        shoot(s, args, ["wait 0.5", "tap Table2", "until shown Canvas/Panfan/Close 20",
                        "wait 0.3", "screenshot tablepanel.png"],
              "--scene", "GameRoom", "--seed", "3", store=s.store_path("played.db"))
        # Seed 11: the fourth seat wins the first hand by its own draw.
        table = deal_lines()
        for _ in range(40):
            table += ["until player1turn 1 | shown Canvas/Pass | shown Canvas/Winpan/Next 60",
                      "wait 0.3", "screenshot result.png", "quitif shown Canvas/Winpan/Next",
                      "clickon Canvas/Pass", "wait 0.1", "clickhand -1", "wait 0.2"]
        shoot(s, args, table, "--mode", "4", "--seed", "11", store=s.store_path("table.db"))
        # Mid-hand with the discard hints on, and the fan list of the table.
        config = s.dir / "config" / "hkmahjong"
        config.mkdir(parents=True, exist_ok=True)
        (config / "settings.json").write_text('{"discard_hints": true}')
        # The deal's own screenshot stays the one taken without hints.
        midhand = [line for line in deal_lines() if not line.startswith(("screenshot", "state"))]
        for _ in range(6):
            midhand += ["until player1turn 1 | shown Canvas/Pass 60", "wait 0.2",
                        "clickon Canvas/Pass", "wait 0.1", "clickhand -1", "wait 0.2"]
        midhand += ["until player1turn 1 60", "wait 0.3", "screenshot midhand.png", "key F",
                    "wait 0.3", "screenshot fanlist.png"]
        shoot(s, args, midhand, "--mode", "4", "--seed", "11", store=s.store_path("mid.db"))
        (config / "settings.json").unlink()
        for name, shot in (("start-menu", "menu"), ("game-room", "gameroom"), ("town", "town"),
                           ("town-stop-gameroom", "stop-gameroom"),
                           ("town-stop-fortune", "stop-fortune"),
                           ("town-stop-traffic-light", "stop-light"), ("government", "gov"),
                           ("game-room-table", "tablepanel"), ("table-dealt", "dealt"),
                           ("table-result", "result"), ("table-midhand", "midhand"),
                           ("table-fan-list", "fanlist")):
            save_small(s.dir / f"{shot}.png", out / f"{name}.png")
            print(f"{out / name}.png")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
