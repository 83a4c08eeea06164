#!/usr/bin/env python3
"""The window's figures, side by side with a trivial SDL2 + OpenGL 3.3 window, in one run in
one virtual X display (Xvfb; Mesa's software renderer): the time from launch to the first frame
of the table (--mode 1) and of the start menu, the resident memory at the idle table (and its
peak), the CPU of the idle table while its turn marker spins at 20 and 30 frames a second, and
of the still start menu and town. Every figure is the median of --repeat runs. With --long the
game also walks through every scene again and again in one process, and the resident memory
after each round shows whether it grows (--long-minutes: for that long).

Usage:
  scripts/measure/window_figures.py [--build build/ci] [--repeat 5] [--idle 10] [--long N]
      [--long-minutes M]
      [--game LABEL=BIN[,ASSETS]]...

--game adds a build of the game to compare (for example a copy of the program from before a
change, with the assets it was built with); without it the game of --build is measured.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests" / "app"))
from session_kit import write_store  # noqa: E402
from sessions import TO_INTRODUCTION, TO_RESTAURANT, deal_lines  # noqa: E402


class ThreadClock:
    """CPU time of all the threads a process has had, in nanoseconds (finer than
    /proc/PID/stat). A thread that has ended counts with the time it had when last looked at,
    so `look` is called often (every few milliseconds)."""

    def __init__(self, pid):
        self.pid, self.seen = pid, {}

    def look(self):
        for task in Path(f"/proc/{self.pid}/task").iterdir():
            try:
                self.seen[task.name] = int((task / "schedstat").read_text().split()[0])
            except (FileNotFoundError, ProcessLookupError, IndexError):
                pass
        return sum(self.seen.values())


def memory_kb(pid):
    fields = {}
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        key, _, value = line.partition(":")
        if key in ("VmRSS", "VmHWM"):
            fields[key] = int(value.split()[0])
    return fields["VmRSS"], fields["VmHWM"]


class Display:
    """One X server for every run, so that its start is counted in none of them."""

    def __init__(self):
        number = next(n for n in range(240, 300) if not Path(f"/tmp/.X{n}-lock").exists())
        self.name = f":{number}"
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x720x24",
                                      "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        time.sleep(1)
        if self.proc.poll() is not None:
            sys.exit("Xvfb did not start")

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Sample:
    def __init__(self, pid, clock, xclock, at):
        self.at = at
        self.rss, self.peak = memory_kb(pid)
        self.cpu = clock.look()
        self.xcpu = xclock.look()


def share(a, b):
    """CPU share of a core between two samples, of the program and of the X server, in %."""
    wall = b.at - a.at
    return 100 * (b.cpu - a.cpu) / 1e9 / wall, 100 * (b.xcpu - a.xcpu) / 1e9 / wall


class Runner:
    def __init__(self, args, display):
        self.args, self.display = args, display
        self.work = Path(args.work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.n = 0

    def launch(self, cmd, marks=(), times=(), stop_at=None, partial=False):
        """Runs `cmd`; returns the seconds from launch to the first frame's line and the
        samples taken when each file of `marks` appeared (or at each time of `times`). With
        `stop_at` the program is asked to end (SIGTERM) that many seconds after the launch;
        with `partial` the marks not reached by then are left out."""
        env = dict(os.environ, DISPLAY=self.display.name, SDL_AUDIODRIVER="dummy")
        started = time.monotonic()
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=env, cwd=self.work)
        first = []

        def read():
            for line in proc.stdout:
                if not first and "first frame drawn" in line:
                    first.append(time.monotonic() - started)

        reader = threading.Thread(target=read)
        reader.start()
        samples = {}
        clock, xclock = ThreadClock(proc.pid), ThreadClock(self.display.proc.pid)
        while proc.poll() is None:
            now = time.monotonic() - started
            try:
                clock.look()
                # The marks come in order: only the next one is looked for.
                for name in marks:
                    if name in samples:
                        continue
                    if (self.work / name).exists():
                        samples[name] = Sample(proc.pid, clock, xclock, now)
                    break
                for t in times:
                    if t not in samples and now >= t:
                        samples[t] = Sample(proc.pid, clock, xclock, now)
            except (FileNotFoundError, ProcessLookupError):
                pass
            if stop_at is not None and now >= stop_at:
                proc.send_signal(signal.SIGTERM)
                stop_at = None
            time.sleep(0.005)
        reader.join()
        err = proc.stderr.read()
        if proc.returncode not in (0, -signal.SIGTERM) or not first:
            sys.exit(f"{' '.join(cmd)}: exit {proc.returncode}\n{err}")
        missing = [m for m in list(marks) + list(times) if m not in samples]
        if missing and not partial:
            sys.exit(f"{' '.join(cmd)}: no sample at {missing}")
        return first[0] * 1000, samples

    def script(self, lines):
        self.n += 1
        path = self.work / f"script{self.n}.txt"
        path.write_text("\n".join(lines + ["quit"]) + "\n")
        for name in self.work.glob("mark*.json"):
            name.unlink()
        return str(path)

    def store(self, **values):
        self.n += 1
        path = self.work / f"progress{self.n}.db"
        write_store(path, **values)
        return str(path)


class Game:
    def __init__(self, label, binary, assets, scenes):
        self.label, self.binary, self.assets, self.scenes = label, binary, assets, scenes
        # Builds that keep their timings in a log file say them on the terminal when asked.
        usage = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
        self.verbose = ["--verbose"] if "--verbose" in usage else []

    def cmd(self, r, lines, store, *extra):
        return [self.binary, "--script", r.script(lines), "--scenes", self.scenes,
                "--assets", self.assets, "--store", store, "--seed", "11"] + self.verbose + \
            list(extra)

    def first_frame(self, r, where):
        extra = ["--mode", "1"] if where == "table" else []
        ms, _ = r.launch(self.cmd(r, ["wait 1.5"], r.store(), *extra))
        return ms

    def idle(self, r, where, fps):
        """(resident KB, peak KB, program CPU %, X server CPU %) of an idle scene. The table
        is dealt by a script; a menu or the town is left alone as a player leaves it, with no
        script running, and asked to end afterwards."""
        if where == "table":
            # The stored frame rate applies when play starts from the start menu (not with
            # --mode): the table of mode 1 is reached through the game room.
            lines = ["until scene 0 20", "wait 0.3", "clickon Canvas/Start",
                     "until scene GameRoom 20", "wait 0.3", "clickon Table1",
                     "until shown Canvas/Panfan/plain 20", "clickon Canvas/Panfan/plain",
                     "until scene 1 20"] + deal_lines() + [
                "speed 1", "wait 2", "state mark0.json", f"wait {r.args.idle}",
                "state mark1.json"]
            _, s = r.launch(self.cmd(r, lines, r.store(savefpstarget=fps)),
                            marks=("mark0.json", "mark1.json"))
            a, b = s["mark0.json"], s["mark1.json"]
            shown = json.loads((r.work / "mark1.json").read_text()).get("fps", fps)
            if shown != fps:
                sys.exit(f"{self.label}: the table ran at {shown} fps, not {fps}")
        else:
            start, end = 3.0, 3.0 + r.args.idle
            cmd = [self.binary, "--scenes", self.scenes, "--assets", self.assets, "--store",
                   r.store(savefpstarget=fps), "--seed", "11"] + self.verbose + \
                (["--scene", "Walking"] if where == "town" else [])
            _, s = r.launch(cmd, times=(start, end), stop_at=end + 0.2)
            a, b = s[start], s[end]
        return (a.rss, b.peak) + share(a, b)

    def long_session(self, r, rounds, minutes=0):
        """Resident KB after each round through every scene, and the minutes it took; with
        `minutes` the session ends after that long, with the rounds done by then."""
        # A hand played to its result; once back in the room the remaining steps find
        # nothing to click and pass at once.
        hand = []
        for _ in range(60):
            hand += ["until player1turn 1 | shown Canvas/Pass | shown Canvas/Winpan/Backroom"
                     " | scene GameRoom 120",
                     "clickon Canvas/Winpan/Backroom", "wait 0.1",
                     "clickon Canvas/Pass", "wait 0.1", "clickhand -1", "wait 0.2"]
        lines = []
        for k in range(rounds):
            lines += [
                "speed 8", "until scene 0 20", "wait 0.3", "clickon Canvas/Setting", "wait 0.3",
                "clickon Canvas/Settingpanel/Cancel", "wait 0.3",
                "clickon Canvas/Start", "until scene GameRoom 20", "wait 0.3",
                "clickon Table1", "until shown Canvas/Panfan/plain 20",
                "clickon Canvas/Panfan/plain", "until scene 1 20",
            ] + deal_lines() + hand + [
                "until scene GameRoom 20", "wait 0.3",
                "clickon Door", "until scene Walking 20", "wait 0.3",
            ] + TO_INTRODUCTION + [
                "until scene Gov 20", "wait 0.3", "clickon Desk", "wait 0.3",
                "clickon Canvas/P2/Leave", "wait 0.3", "clickon Door", "until scene Walking 20",
                "wait 0.3", "clickon Canvas/Pan1/Backmenu", "until scene 0 20", "wait 0.3",
                "clickon Canvas/Start", "until scene GameRoom 20", "wait 0.3",
                "clickon Door", "until scene Walking 20", "wait 0.3",
            ] + TO_RESTAURANT + [
                "until scene GoodFood 20", "wait 0.3", "clickon Menu", "wait 0.3",
                "clickon Canvas/P2/Eat", "wait 0.3", "clickon Canvas/P2/Leave", "wait 0.3",
                "clickon Canvas/P1/Down", "until scene Walking 20", "wait 0.3",
                "clickon Canvas/Pan1/Backmenu", "until scene 0 20",
                "speed 1", "wait 1", f"state mark{k}.json",
            ]
        marks = [f"mark{k}.json" for k in range(rounds)]
        started = time.monotonic()
        _, s = r.launch(self.cmd(r, lines, r.store(saveenery=8, savemoney="1000000")),
                        marks=marks, stop_at=minutes * 60 if minutes else None,
                        partial=bool(minutes))
        return [s[m].rss for m in marks if m in s], (time.monotonic() - started) / 60


class Trivial:
    label = "trivial window"

    def __init__(self, binary):
        self.binary = binary

    def first_frame(self, r, where):
        ms, _ = r.launch([self.binary, "--seconds", "0.3"])
        return ms

    def idle(self, r, where, fps):
        start, end = 2.0, 2.0 + r.args.idle
        mode = ["--fps", str(fps)] if where == "table" else ["--still"]
        _, s = r.launch([self.binary, "--seconds", str(end + 0.5)] + mode, times=(start, end))
        a, b = s[start], s[end]
        return (a.rss, b.peak) + share(a, b)


def median(values):
    return statistics.median(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(ROOT / "build" / "ci"))
    parser.add_argument("--game", action="append", default=[],
                        help="LABEL=BIN[,ASSETS]: a build of the game to measure")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10, help="seconds of each idle sample")
    parser.add_argument("--long", type=int, default=0, help="rounds through every scene")
    parser.add_argument("--long-minutes", type=float, default=0,
                        help="walk the rounds for this long instead (--long, default 500, is "
                        "then the most)")
    parser.add_argument("--long-for", default="", help="the labels of the builds that walk them "
                        "(default: every build)")
    parser.add_argument("--work", default="/tmp/hkmj-window-figures")
    parser.add_argument("--only", default="first,table20,table30,menu,town",
                        help="the figures to take, of first,table20,table30,menu,town")
    parser.add_argument("--no-trivial", action="store_true", help="leave the trivial window out")
    args = parser.parse_args()
    build = Path(args.build).resolve()
    scenes = str(ROOT / "assets" / "scenes")
    games = []
    for spec in args.game or [f"game={build / 'src/app/hkmahjong'},{build / 'assets-gen'}"]:
        label, _, rest = spec.partition("=")
        binary, _, assets = rest.partition(",")
        games.append(Game(label, os.path.abspath(binary),
                          os.path.abspath(assets or build / "assets-gen"), scenes))
    programs = games + ([] if args.no_trivial else
                        [Trivial(str(build / "measure/trivial_window"))])
    only = args.only.split(",")

    display = Display()
    rows = {}
    try:
        r = Runner(args, display)
        # Runs of the programs interleave, so that a busy spell of the machine falls on all.
        for _ in range(args.repeat):
            for p in programs:
                got = rows.setdefault(p.label, {})
                if "first" in only:
                    got.setdefault("table first", []).append(p.first_frame(r, "table"))
                    if isinstance(p, Game):
                        got.setdefault("menu first", []).append(p.first_frame(r, "menu"))
                for where, fps in (("table", 20), ("table", 30), ("menu", 20), ("town", 20)):
                    if (isinstance(p, Trivial) and where == "town") or \
                            f"{where}{fps if where == 'table' else ''}" not in only:
                        continue
                    rss, peak, cpu, xcpu = p.idle(r, where, fps)
                    if where == "table" and fps == 20:
                        got.setdefault("rss", []).append(rss / 1024)
                        got.setdefault("peak", []).append(peak / 1024)
                    got.setdefault(f"{where} {fps}", []).append(cpu)
                    got.setdefault(f"{where} {fps} x", []).append(xcpu)
        long_rows = {}
        if args.long or args.long_minutes:
            for g in games:
                if not args.long_for or g.label in args.long_for.split(","):
                    long_rows[g.label] = g.long_session(r, args.long or 500, args.long_minutes)
    finally:
        display.close()

    def cell(label, key, fmt):
        values = rows[label].get(key)
        return fmt.format(median(values)) if values else ""

    labels = [p.label for p in programs]
    print(f"Medians of {args.repeat} runs; idle CPU over {args.idle:g} s in % of one core, "
          "the X server's in brackets.\n")
    print("| | " + " | ".join(labels) + " |")
    print("|---" * (len(labels) + 1) + "|")
    lines = [
        ("start to first frame, table (--mode 1)", "table first", "{:.0f} ms"),
        ("start to first frame, start menu", "menu first", "{:.0f} ms"),
        ("resident memory at the idle table", "rss", "{:.0f} MB"),
        ("peak resident memory", "peak", "{:.0f} MB"),
    ]
    for title, key, fmt in lines:
        print(f"| {title} | " + " | ".join(cell(label, key, fmt) for label in labels) + " |")
    for title, key in (("idle CPU, table, marker spinning, 20 fps", "table 20"),
                       ("idle CPU, table, marker spinning, 30 fps", "table 30"),
                       ("idle CPU, start menu", "menu 20"), ("idle CPU, town", "town 20")):
        cells = []
        for label in labels:
            own = cell(label, key, "{:.2f} %")
            cells.append(f"{own} ({cell(label, key + ' x', '{:.2f} %')})" if own else "")
        print(f"| {title} | " + " | ".join(cells) + " |")
    trivial = rows.get(Trivial.label, {})
    for g in games if "first" in only and trivial.get("rss") else []:
        got = rows[g.label]
        table = median(got["table first"]) / median(trivial["table first"])
        menu = median(got["menu first"]) / median(trivial["table first"])
        extra = median(got["rss"]) - median(trivial["rss"])
        print(f"\n{g.label}: first frame {table:.2f}x the trivial window's at the table, "
              f"{menu:.2f}x at the start menu; idle table {extra:+.0f} MB over it")
    for label, (rss, minutes) in long_rows.items():
        if not rss:
            print(f"\n{label}: no round through every scene ended in {minutes:.1f} min")
            continue
        print(f"\n{label}, {len(rss)} rounds through every scene in {minutes:.1f} min: resident "
              + ", ".join(f"{kb / 1024:.0f}" for kb in rss) + " MB after each round; "
              f"growth after the first {(rss[-1] - rss[0]) / 1024:+.1f} MB"
              + (f" ({(rss[-1] - rss[1]) / 1024 / (len(rss) - 2):+.2f} MB a round from the "
                 "second on)" if len(rss) > 2 else ""))


if __name__ == "__main__":
    main()
