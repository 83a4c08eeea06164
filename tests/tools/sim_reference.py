#!/usr/bin/env python3
"""The recorded output of `hkmj sim --json`: modes 1 to 9, three seeds, with and without the
items autopilot. A change that keeps the game's behaviour must reproduce it byte for byte.

  sim_reference.py --hkmj PATH check    compare with the recording (exit 1 on any difference)
  sim_reference.py --hkmj PATH record   write the recording anew (only when results change on
                                        purpose; say why in the commit)

The recording is one SHA-256 digest per run plus the first lines of each run in full, so that a
difference can be read, not only detected. The summary line's wall-clock figures are left out.
"""
import argparse
import concurrent.futures
import hashlib
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent / "sim_reference"
MODES = range(1, 10)
SEEDS = (1, 7, 2024)
HANDS = 2000
KEPT_LINES = 5
CLOCK_FIELDS = ("wall_seconds", "hands_per_second")


def runs():
    for mode in MODES:
        for seed in SEEDS:
            for items in (False, True):
                yield mode, seed, items


def run_name(mode, seed, items):
    return f"mode{mode}-seed{seed}-{'items' if items else 'plain'}"


def sim_lines(hkmj, mode, seed, items):
    cmd = [hkmj, "sim", "--mode", str(mode), "--hands", str(HANDS), "--seed", str(seed), "--json"]
    if items:
        cmd += ["--autopilot", "items", "--stock", "3,3,3,3,3,3"]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    lines = out.splitlines()
    last = json.loads(lines[-1])
    for field in CLOCK_FIELDS:
        last["summary"].pop(field, None)
    lines[-1] = json.dumps(last, separators=(",", ":"), sort_keys=True)
    return lines


def measure(hkmj):
    with concurrent.futures.ThreadPoolExecutor() as pool:
        futures = {run_name(*r): pool.submit(sim_lines, hkmj, *r) for r in runs()}
        return {name: f.result() for name, f in futures.items()}


def digest(lines):
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


def record(results):
    with open(HERE / "digests.txt", "w") as f:
        for name, lines in results.items():
            f.write(f"{name} {len(lines)} {digest(lines)}\n")
    with open(HERE / "first_lines.txt", "w") as f:
        for name, lines in results.items():
            for line in lines[:KEPT_LINES]:
                f.write(f"{name} {line}\n")


def check(results):
    expected = {}
    for row in (HERE / "digests.txt").read_text().splitlines():
        name, count, sha = row.split()
        expected[name] = (int(count), sha)
    kept = {}
    for row in (HERE / "first_lines.txt").read_text().splitlines():
        name, line = row.split(" ", 1)
        kept.setdefault(name, []).append(line)
    failures = 0
    for name, lines in results.items():
        count, sha = expected.get(name, (None, None))
        if (len(lines), digest(lines)) == (count, sha):
            continue
        failures += 1
        print(f"{name}: output differs from the recording ({len(lines)} lines, expected {count})")
        for i, (was, now) in enumerate(zip(kept.get(name, []), lines)):
            if was != now:
                print(f"  first kept line that differs, line {i + 1}:\n    was {was}\n    now {now}")
                break
    missing = set(expected) - set(results)
    for name in sorted(missing):
        print(f"{name}: recorded but not run")
    return 1 if failures or missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hkmj", required=True)
    parser.add_argument("action", choices=("check", "record"))
    args = parser.parse_args()
    results = measure(args.hkmj)
    if args.action == "record":
        record(results)
        return 0
    status = check(results)
    print("sim output matches the recording" if status == 0 else "sim output changed")
    return status


if __name__ == "__main__":
    sys.exit(main())
