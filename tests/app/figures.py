#!/usr/bin/env python3
"""Timing figures of the desktop front end in a virtual X display on this machine: time to the
first frame of the start menu and of each scene change, peak memory, and the CPU taken by an
idle table at 20 and 30 frames per second (the program's and the X server's).

Usage: figures.py --app BIN --scenes DIR --assets DIR --work DIR [--repeat N]
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

# The helpers beside this file are imported without leaving compiled copies in the sources.
sys.dont_write_bytecode = True
from session_kit import Failure, check, first_frame_ms, scene_timings, write_store
from sessions import TO_INTRODUCTION, TO_RESTAURANT, deal_lines

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


class Display:
    """One X server for all the runs, so that its start is not counted."""

    def __init__(self):
        for number in range(170, 230):
            if not Path(f"/tmp/.X{number}-lock").exists():
                break
        self.name = f":{number}"
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x720x24",
                                      "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        time.sleep(1)
        check(self.proc.poll() is None, "Xvfb did not start")

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Runner:
    def __init__(self, args, display):
        self.args, self.display = args, display
        self.work = Path(args.work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.n = 0

    def run(self, lines, *app_args, store, watch=()):
        """Runs a script; returns its output, the wall time from launch to each output line's
        first appearance for the lines asked for, and the X server's CPU seconds when each
        file in `watch` appeared."""
        self.n += 1
        script = self.work / f"script{self.n}.txt"
        script.write_text("\n".join(lines + ["quit"]) + "\n")
        env = dict(os.environ, DISPLAY=self.display.name, SDL_AUDIODRIVER="dummy",
                   XDG_STATE_HOME=str(self.work / "state"),
                   XDG_CONFIG_HOME=str(self.work / "config"))
        cmd = [self.args.app, "--script", str(script), "--scenes", self.args.scenes,
               "--assets", self.args.assets, "--store", str(store), "--verbose"] + list(app_args)
        started = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, text=True, env=env, cwd=self.work)
        seen, xcpu = [], {}

        def read():
            for line in proc.stdout:
                seen.append((time.monotonic() - started, line.rstrip("\n")))

        reader = threading.Thread(target=read)
        reader.start()
        while proc.poll() is None:
            for name in watch:
                if name not in xcpu and (self.work / name).exists():
                    xcpu[name] = cpu_seconds(self.display.proc.pid)
            time.sleep(0.01)
        reader.join()
        check(proc.returncode == 0, f"exit {proc.returncode}: {seen[-3:]}")
        return seen, xcpu

    def state(self, name):
        return json.loads((self.work / name).read_text())


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--app", "--scenes", "--assets", "--work"):
        parser.add_argument(flag, required=True)
    parser.add_argument("--repeat", type=int, default=5)
    args = parser.parse_args()
    for name in ("app", "scenes", "assets", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    display = Display()
    try:
        r = Runner(args, display)
        launch, inner, changes, peak = [], [], {}, []

        def note(seen):
            output = "\n".join(line for _, line in seen)
            for scene, drawn, _ in scene_timings(output):
                changes.setdefault(scene, []).append(drawn)

        tour_lines = ["wait 0.5", "clickon Canvas/Start", "until scene 1 10", "wait 0.5",
                      "state peak_table.json"]
        room_lines = ["speed 4", "clickon Door", "until scene Walking 20", "speed 8"] + \
            TO_RESTAURANT + ["until scene GoodFood 20", "wait 0.3", "clickon Canvas/P1/Down",
                             "until scene Walking 10", "wait 0.3"]
        for i in range(args.repeat):
            store = r.work / f"fresh{i}.db"
            seen, _ = r.run(tour_lines, "--seed", "5", store=store)
            first = [t for t, line in seen if line.startswith("hkmahjong: first frame drawn")]
            launch.append(first[0] * 1000)
            inner.append(first_frame_ms("\n".join(line for _, line in seen)))
            note(seen)
            peak.append(r.state("peak_table.json")["process"]["peakRssKb"])

            played = r.work / f"played{i}.db"
            write_store(played)
            seen, _ = r.run(room_lines, "--scene", "GameRoom", "--seed", "3", store=played)
            note(seen)
            write_store(played)
            seen, _ = r.run(["speed 8"] + TO_INTRODUCTION + ["until scene Gov 20", "wait 0.3",
                                                             "state peak_town.json"],
                            "--scene", "Walking", "--seed", "3", store=played)
            note(seen)
            peak.append(r.state("peak_town.json")["process"]["peakRssKb"])

        # A hand played to its result, whose button leads back to the game room.
        leave = deal_lines()
        for _ in range(40):
            leave += ["until player1turn 1 | shown Canvas/Pass | shown Canvas/Winpan/Backroom 60",
                      "clickon Canvas/Winpan/Backroom", "wait 0.1", "quitif scene GameRoom",
                      "clickon Canvas/Pass", "wait 0.1", "clickhand -1", "wait 0.2"]
        for i in range(min(args.repeat, 3)):
            seen, _ = r.run(leave, "--mode", "4", "--seed", "11", store=r.work / f"t{i}.db")
            note(seen)

        print(f"launch to the start menu's first frame: {median(launch):.0f} ms "
              f"(of it {median(inner):.0f} ms after the window code started), "
              f"median of {len(launch)}")
        for scene, label in (("1", "menu -> table"), ("GameRoom", "table/menu -> game room"),
                             ("Walking", "game room / venue -> town"),
                             ("GoodFood", "town -> restaurant"), ("Gov", "town -> introduction")):
            values = changes.get(scene, [])
            print(f"{label}: first frame {median(values):.0f} ms after the change began "
                  f"(max {max(values, default=float('nan')):.0f}, {len(values)} changes)")
        print(f"peak memory: {max(peak) / 1024:.0f} MiB (resident)")

        # The frame rate is the start menu's setting: the first table of a fresh game.
        for fps in (20, 30):
            setting = [] if fps == 20 else ["clickon Canvas/Setting", "wait 0.2",
                                            "clickon Canvas/Settingpanel/Fps30", "wait 0.2",
                                            "clickon Canvas/Settingpanel/Cancel", "wait 0.2"]
            seen, xcpu = r.run(["wait 0.3"] + setting + ["clickon Canvas/Start",
                                                         "until scene 1 10"] + deal_lines() +
                               ["speed 1", "wait 1", "state idle0.json", "wait 10",
                                "state idle1.json"],
                               "--seed", "11", store=r.work / f"idle{fps}.db",
                               watch=("idle0.json", "idle1.json"))
            a, b = r.state("idle0.json"), r.state("idle1.json")
            check(b["fps"] == fps, f"the table runs at {b['fps']} fps, not {fps}")
            wall = b["time"] - a["time"]
            app = (b["process"]["cpuSeconds"] - a["process"]["cpuSeconds"]) / wall
            x = (xcpu["idle1.json"] - xcpu["idle0.json"]) / wall
            frames = (b["frames"]["drawn"] - a["frames"]["drawn"]) / wall
            still = b["frames"]["stillRedraws"] - a["frames"]["stillRedraws"]
            print(f"idle table at {fps} fps: program {app * 100:.1f}% of a core, "
                  f"X server {x * 100:.1f}%, {frames:.1f} frames drawn a second, "
                  f"still layer redrawn {still} times")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        display.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
