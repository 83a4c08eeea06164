#!/usr/bin/env python3
"""The hand records in the window: a hand played to its result panel, its replay opened from the
panel's "睇返呢鋪" button, stepped forward and back by keys and buttons, jumped to a seat's turn
and to the score, closed with the game left as it was; then the start menu's records panel with
the figures, and a listed hand replayed from there.

Usage: records_sessions.py --app BIN --xvfb XVFB_RUN --hkmj HKMJ --scenes DIR --assets DIR
                           --work DIR [--docs DIR]
Exit 0 passed, 1 failed, 77 skipped. With --docs the records panel and the viewer are also
written there as records-stats.png and replay-viewer.png.
"""

import argparse
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True
from session_kit import Failure, Session, check, count, region

SKIP = 77


def play_lines():
    """A hand from the table's start button to its result panel, every prompt passed and the
    drawn tile thrown."""
    lines = ["speed 8", "until shown Canvas/Start 20", "wait 0.3", "clickon Canvas/Start",
             "until shown Canvas/Owner | shown Canvas/Pan1/Pass 20", "clickon Canvas/Pan1/Pass",
             "until shown Canvas/Owner 20", "clickon Canvas/Owner",
             "until shown Canvas/Ownerthrow | table.gamestate 2 20", "clickon Canvas/Ownerthrow",
             "until table.gamestate 2 20"]
    for _ in range(60):
        lines += ["until player1turn 1 | shown Canvas/Pass | shown Canvas/Eat | "
                  "shown Canvas/Winpan/Next 60",
                  "wait 0.1", "clickon Canvas/Pass", "wait 0.1", "clickhand -1", "wait 0.2"]
    return lines + ["until shown Canvas/Winpan/Next 60", "wait 0.3"]


def light_pixels(img, x, y, w, h):
    """Pixels of tile faces: light and not grey-green like the viewer's ground."""
    return count(region(img, x, y, w, h), lambda p: p[0] > 200 and p[1] > 190 and p[2] > 160)


def table_part(state):
    t = state["table"]
    return ({k: t[k] for k in ("gamestate", "player1turn", "activeplayer", "boss", "wind", "wall")},
            [(len(s["tiles"]), s["discards"]) for s in state["seats"]])


def run_case(args):
    if not (Path(args.assets) / "manifest.txt").exists():
        print(f"skipped: the game's pictures are not generated in {args.assets}")
        return SKIP
    s = Session(args.app, args.xvfb, args.work, "records")
    store = s.store_path()
    # Hands of three table modes first, so that the panel has figures to show.
    for mode, seed in ((2, 5), (4, 6), (8, 7)):
        subprocess.run([args.hkmj, "sim", "--mode", str(mode), "--hands", "15", "--seed",
                        str(seed), "--record", store], check=True, capture_output=True)

    def run(lines, *extra):
        script = s.script(lines, f"script{s.runs}.txt")
        out = s.run(["--script", script, "--scenes", args.scenes, "--assets", args.assets,
                     "--store", store] + list(extra), timeout=280)
        check(out.returncode == 0, f"exit {out.returncode}\n{out.stdout[-1500:]}\n{out.stderr[-1500:]}")
        check("fails its check" not in out.stdout, "a record failed its check:\n" + out.stdout)
        return out

    viewer = [
        "screenshot result.png", "state result.json",
        "clickon Canvas/Winpan/Replay", "wait 0.3", "screenshot v0.png", "state v0.json",
        # A click where the result panel's next-hand button lies under the viewer.
        "click 890 564", "wait 0.3",
        "key Right", "key Right", "key Right", "wait 0.2", "screenshot v3.png", "state v3.json",
        "clickon Canvas/Replayview/Forward", "wait 0.2", "screenshot v4.png",
        "clickon Canvas/Replayview/Back", "wait 0.2", "screenshot v3again.png",
        "key Left", "wait 0.2", "state v2.json",
        "clickon Canvas/Replayview/Turn2", "wait 0.2", "state turn2.json",
        "key End", "wait 0.2", "screenshot vend.png", "state vend.json",
        "key Escape", "wait 0.3", "screenshot closed.png", "state closed.json",
        "quit"]
    run(play_lines() + viewer, "--mode", "4", "--seed", "11")

    step = lambda st: st["labels"]["Canvas/Replayview/Step"]["text"]
    result, closed = s.state("result.json"), s.state("closed.json")
    check("Canvas/Winpan/Replay" in result["shown"], "no replay button on the result panel")
    v0, v3 = s.state("v0.json"), s.state("v3.json")
    check("Canvas/Replayview/Forward" in v0["shown"], "the replay viewer did not open")
    check(step(v0).startswith("第 0 / "), f"the viewer did not begin at step 0: {step(v0)}")
    check(step(v3).startswith("第 3 / "), f"three Right keys did not reach step 3: {step(v3)}")
    check(step(s.state("v2.json")).startswith("第 2 / "), "Left did not step back")
    turn = step(s.state("turn2.json"))
    check("座位2" in turn, f"the jump to seat 2's turn shows another seat: {turn}")
    end = step(s.state("vend.json"))
    total = end.split(" / ")[1].split(" ")[0]
    check(end.startswith(f"第 {total} / {total} "), f"End did not show the last step: {end}")
    check("食糊" in end or "流局" in end or "詐胡" in end, f"no result at the end: {end}")

    img0, img3 = s.image("v0.png"), s.image("v3.png")
    # Seat 1's row of the viewer: empty before the deal, its tiles open after it.
    hand_row = (260, 70, 560, 60)
    check(light_pixels(img0, *hand_row) < 200, "tiles shown before the deal")
    check(light_pixels(img3, *hand_row) > 8000, "seat 1's hand is not shown open after the deal")
    for row in range(1, 4):
        check(light_pixels(img3, 260, 70 + 135 * row, 560, 60) > 8000,
              f"seat {row + 1}'s hand is not shown open")
    check(list(img3.getdata()) == list(s.image("v3again.png").getdata()),
          "a step forward and back did not come back to the same picture")
    check(list(img3.getdata()) != list(s.image("v4.png").getdata()), "Forward changed nothing")

    check("Canvas/Replayview/Forward" not in closed["shown"], "Escape did not close the viewer")
    check(table_part(closed) == table_part(result),
          f"the game changed under the viewer: {table_part(result)} -> {table_part(closed)}")
    check("Canvas/Winpan/Next" in closed["shown"], "the result panel is gone after the viewer")

    menu = ["until scene 0 20", "wait 0.5",
            # The open settings panel covers the 紀錄 button: a click there opens nothing.
            "clickon Canvas/Setting", "wait 0.3", "clickon Canvas/Records", "wait 0.3",
            "state oversettings.json", "clickon Canvas/Settingpanel/Cancel", "wait 0.2",
            "clickon Canvas/Records", "wait 0.3",
            "screenshot stats.png", "state stats.json",
            "clickon Canvas/Recordspanel/Hand0", "wait 0.3", "key Right", "key Right",
            "key Right", "key Right", "key Right", "key Right", "wait 0.2",
            "screenshot menuview.png", "state menuview.json",
            "key Escape", "wait 0.2", "clickon Canvas/Recordspanel/Close", "wait 0.2",
            "state menuclosed.json", "quit"]
    run(menu, "--seed", "3")
    covered = s.state("oversettings.json")["panels"]
    check("Canvas/Settingpanel" in covered and "Canvas/Recordspanel" not in covered,
          f"the 紀錄 button is pressed through the settings panel: {list(covered)}")
    stats = s.state("stats.json")
    overall = stats["labels"]["Canvas/Recordspanel/Overall"]["text"]
    check(overall.startswith("46 鋪"), f"the panel does not count the 46 hands: {overall}")
    modes = stats["labels"]["Canvas/Recordspanel/Modes"]["text"]
    for part in ("2號 15", "4號 16", "8號 15"):
        check(part in modes, f"{part} missing from {modes}")
    check(stats["labels"]["Canvas/Recordspanel/Hand0"]["text"].startswith("#46 4號枱"),
          "the latest hand is not listed first")
    shot = s.image("stats.png")
    check(light_pixels(shot, 180, 160, 700, 80) > 1500, "the figures are not drawn")
    check(step(s.state("menuview.json")).startswith("第 6 / "),
          "the listed hand did not open in the viewer")
    check("Canvas/Recordspanel" not in str(s.state("menuclosed.json")["shown"]),
          "the panel did not close")

    if args.docs:
        shutil.copy(s.dir / "stats.png", Path(args.docs) / "records-stats.png")
        shutil.copy(s.dir / "vend.png", Path(args.docs) / "replay-viewer.png")
    print("records in the window: ok")
    return 0


def main():
    p = argparse.ArgumentParser()
    for a in ("--app", "--xvfb", "--hkmj", "--scenes", "--assets", "--work"):
        p.add_argument(a, required=True)
    p.add_argument("--docs")
    args = p.parse_args()
    try:
        return run_case(args)
    except Failure as e:
        print(f"FAILED: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
