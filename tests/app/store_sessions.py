#!/usr/bin/env python3
"""The progress store through the real window: closing saves, a second copy is told.

Usage: store_sessions.py --app BIN --xvfb-bin XVFB --scenes DIR --assets DIR --work DIR CASE
Exit 0 passed, 1 failed, 77 skipped.

The program runs in a display of our own so that the test can signal it directly, as a
desktop session does when the window is closed or the user logs out.
"""

import argparse
import json
import os
import signal
import subprocess
import sys
import time
import zlib
from pathlib import Path

sys.dont_write_bytecode = True
from session_kit import Failure, check, read_store, write_store

from PIL import Image

SKIP = 77


def display_in_use(number):
    """A display whose lock names a live server; a stale lock Xvfb clears itself."""
    lock = Path(f"/tmp/.X{number}-lock")
    try:
        os.kill(int(lock.read_text().strip()), 0)
    except FileNotFoundError:
        return Path(f"/tmp/.X11-unix/X{number}").exists()
    except (ValueError, ProcessLookupError):
        return False
    except PermissionError:
        pass
    return True


class Display:
    """An Xvfb server on a free display number, stopped on exit."""

    def __init__(self, xvfb, name):
        first = 500 + zlib.crc32(name.encode()) % 400
        for number in range(first, first + 40):
            if display_in_use(number):
                continue
            self.proc = subprocess.Popen([xvfb, f":{number}", "-screen", "0", "1280x720x24",
                                          "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            for _ in range(100):
                if Path(f"/tmp/.X11-unix/X{number}").exists():
                    self.name = f":{number}"
                    return
                if self.proc.poll() is not None:
                    break
                time.sleep(0.05)
            self.proc.kill()
        raise Failure("no Xvfb display could be started")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        # Asked to stop, the server removes its lock and socket; killed, it would leave them
        # behind and use up the display numbers.
        self.proc.terminate()
        self.proc.wait()


class Game:
    """One run of the program on a script, in the background."""

    def __init__(self, args, display, folder, lines, store, name,
                 scene_args=("--scene", "GameRoom")):
        script = folder / f"{name}.txt"
        script.write_text("\n".join(lines) + "\n")
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
        self.out = open(folder / f"{name}.stdout", "w+")
        self.err = open(folder / f"{name}.stderr", "w+")
        self.proc = subprocess.Popen(
            [args.app, "--script", str(script), "--scenes", args.scenes, "--assets", args.assets,
             "--store", store, "--seed", "3", *scene_args],
            stdout=self.out, stderr=self.err, env=env, cwd=folder)

    def wait_for(self, path, timeout=60):
        deadline = time.monotonic() + timeout
        while not path.exists():
            check(self.proc.poll() is None, f"the game ended early: {self.output()}")
            check(time.monotonic() < deadline, f"{path.name} never appeared: {self.output()}")
            time.sleep(0.1)
        time.sleep(0.2)

    def finish(self, timeout=30):
        code = self.proc.wait(timeout=timeout)
        return code

    def output(self):
        self.out.flush()
        self.err.flush()
        self.out.seek(0)
        self.err.seek(0)
        return self.out.read()[-1500:] + self.err.read()[-1500:]


BUY_BREAD = ["speed 4", "clickon Fastfood", "until shown Canvas/FastF/Fbread/Buy 30", "wait 0.3",
             "clickon Canvas/FastF/Fbread/Buy", "wait 0.3", "state bought.json", "wait 600"]


def case_close_saves(args):
    """Bread bought at the game room's counter, then the program is signalled as a desktop
    closes it: the store holds the bread and the money it cost, and the exit is clean."""
    folder = Path(args.work) / "close_saves"
    with Display(args.xvfb_bin, "close_saves") as display:
        for sig in (signal.SIGTERM, signal.SIGINT):
            run = folder / sig.name
            run.mkdir(parents=True, exist_ok=True)
            (run / "bought.json").unlink(missing_ok=True)
            store = str(run / "progress.db")
            write_store(store, savemoney="5000")
            game = Game(args, display, run, BUY_BREAD, store, "buy")
            game.wait_for(run / "bought.json")
            game.proc.send_signal(sig)
            code = game.finish()
            check(code == 0, f"{sig.name}: exit {code}: {game.output()}")
            stored = read_store(store)
            check(stored["savehasbreadornot"] == 1 and int(stored["savemoney"]) < 5000,
                  f"{sig.name}: the bread was not saved: {stored}")


def case_second_copy(args):
    """A second copy on the same store says so across the top of its window and leaves the
    store alone; the first copy goes on saving."""
    folder = Path(args.work) / "second_copy"
    folder.mkdir(parents=True, exist_ok=True)
    for f in ("first.json", "second.png"):
        (folder / f).unlink(missing_ok=True)
    store = folder / "progress.db"
    write_store(str(store), savemoney="5000")
    with Display(args.xvfb_bin, "second_copy") as display:
        first = Game(args, display, folder, ["wait 0.5", "state first.json", "wait 600"],
                     str(store), "first")
        first.wait_for(folder / "first.json")
        before = store.read_bytes()
        second = Game(args, display, folder, ["wait 0.5", "screenshot second.png", "quit"],
                      str(store), "second")
        code = second.finish()
        check(code == 0, f"second copy: exit {code}: {second.output()}")
        check("in use by another copy of the game" in second.output(),
              f"second copy not reported: {second.output()}")
        check(store.read_bytes() == before, "the second copy changed the store")
        # The banner: a dark red band across the top with light text on it.
        img = Image.open(folder / "second.png").convert("RGB")
        band = [img.getpixel((x, y)) for x in range(160, 1120, 8) for y in range(18, 66, 4)]
        red = sum(1 for r, g, b in band if r > 90 and g < 40 and b < 40)
        light = sum(1 for r, g, b in band if min(r, g, b) > 180)
        check(red > len(band) // 2 and light > 5, f"no notice in the window: {red} {light}")
        first.proc.send_signal(signal.SIGTERM)
        check(first.finish() == 0, f"first copy: {first.output()}")
    check(read_store(str(store))["savemoney"] == "5000", "the first copy did not save")


def case_table_mid_hand(args):
    """Closed in the middle of a hand at the table: the store holds the money the last settled
    hand left (here the money brought to the table), neither a win nor a loss of the hand."""
    folder = Path(args.work) / "table_mid_hand"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "mid.json").unlink(missing_ok=True)
    store = str(folder / "progress.db")
    write_store(store, savemoney="5000", saveenery=8)
    with Display(args.xvfb_bin, "table_mid_hand") as display:
        game = Game(args, display, folder, ["speed 4", "clickon Canvas/Start", "wait 4",
                                            "state mid.json", "wait 600"],
                    store, "table", scene_args=["--mode", "1"])
        game.wait_for(folder / "mid.json")
        mid = json.loads((folder / "mid.json").read_text())
        check(mid["scene"] == "1", f"not at the table: {mid['scene']}")
        game.proc.send_signal(signal.SIGTERM)
        check(game.finish() == 0, f"exit: {game.output()}")
    stored = read_store(store)
    check(stored["savemoney"] == "5000" and stored["saveenery"] == 7,
          f"the hand under way changed the saved progress: {stored}")


def case_quit_at_once(args):
    """What the first scene wrote is held until the first frame is shown; a game whose script
    ends it before that frame still ran, and keeps it (entering the table took energy)."""
    folder = Path(args.work) / "quit_at_once"
    folder.mkdir(parents=True, exist_ok=True)
    store = str(folder / "progress.db")
    write_store(store, savemoney="5000", saveenery=8)
    with Display(args.xvfb_bin, "quit_at_once") as display:
        game = Game(args, display, folder, ["quit"], store, "table",
                    scene_args=["--mode", "1"])
        check(game.finish() == 0, f"exit: {game.output()}")
    stored = read_store(store)
    check(stored["saveenery"] == 7, f"the table's energy was not kept: {stored}")


CASES = {"close_saves": case_close_saves, "second_copy": case_second_copy,
         "table_mid_hand": case_table_mid_hand, "quit_at_once": case_quit_at_once}


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--app", "--xvfb-bin", "--scenes", "--assets", "--work"):
        parser.add_argument(flag, required=True)
    parser.add_argument("case", choices=list(CASES))
    args = parser.parse_args()
    for name in ("app", "xvfb_bin", "scenes", "assets", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if not (Path(args.assets) / "manifest.txt").exists():
        print(f"skipped: the game's pictures are not generated in {args.assets}")
        return SKIP
    try:
        CASES[args.case](args)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
