#!/usr/bin/env python3
"""The table's reading aids through the real window: the fan list opened by its key, and a
declared ready hand with its waits beside the hand and its ready marker made small.

Usage: guide_session.py --app BIN --xvfb XVFB_RUN --scenes DIR --assets DIR --work DIR
Exit 0 passed, 1 failed, 77 skipped.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
from session_kit import Failure, check, check_control, label
from sessions import SKIP, Case, deal_lines, needs_game_assets

# Seed 2 at table mode 1: these discards (hand positions, P a pass) bring the human's hand to a
# ready one on his eleventh turn.
MOVES = [10, 12, 8, 10, "P", 13, 0, 13, "P", 9]


def case_table_guide(args):
    if not needs_game_assets(args):
        return SKIP
    c = Case(args, "table_guide")
    table = c.scene("1")
    lines = deal_lines() + ["key F", "wait 0.3", "state fan.json", "screenshot fan.png",
                            "key F", "wait 0.2", "state fanclosed.json"]
    for move in MOVES:
        lines += ["until player1turn 1 | shown Canvas/Pass | shown Canvas/Listen 60", "wait 0.1",
                  "clickon Canvas/Pass" if move == "P" else f"clickhand {move}", "wait 0.2"]
    lines += ["until shown Canvas/Listen 60", "wait 0.1", "key L", "wait 0.2",
              "screenshot options.png", "clickon Canvas/Listenbtn0", "wait 0.3",
              "state declared.json",
              "screenshot declared.png", "wait 2", "state ready.json", "screenshot ready.png",
              "quit"]
    c.run(lines, "--mode", "1", "--seed", "2", timeout=280)

    fan, img = c.s.state("fan.json"), c.s.image("fan.png")
    check_control(img, fan, table, "Canvas/Fanlist", text=False, kind="panels")
    title = label(fan, "Canvas/Fanlist/Title") or ""
    check("番種表" in title and "零番起糊" in title and "十三番滿" in title, f"title: {title}")
    check(label(fan, "Canvas/Fanlist/Row0/Name") == "自摸", "the first row is not 自摸")
    check(label(fan, "Canvas/Fanlist/Row0/Value") == "1 番", "自摸 is not worth 1 fan here")
    check("Canvas/Fanlist" not in c.s.state("fanclosed.json")["panels"], "F did not close it")

    declared = c.s.state("declared.json")
    check("Canvas/Waits" in declared["panels"], "no waits beside the declared hand")
    ready, img = c.s.state("ready.json"), c.s.image("ready.png")
    check_control(img, ready, table, "Canvas/Waits", text=False, kind="panels")
    counts = [label(ready, f"Canvas/Waits/Wait{k}/Count") for k in range(13)]
    counts = [n for n in counts if n is not None]
    check(counts and all(n.isdigit() and 0 <= int(n) <= 4 for n in counts),
          f"unseen counts: {counts}")
    print(f"fan list: {title}; waits shown with unseen counts {counts}")


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--app", "--xvfb", "--scenes", "--assets", "--work"):
        parser.add_argument(flag, required=True)
    args = parser.parse_args()
    for name in ("app", "xvfb", "scenes", "assets", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    try:
        return case_table_guide(args) or 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
