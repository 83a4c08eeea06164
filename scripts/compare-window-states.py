#!/usr/bin/env python3
"""Compares the state files of two runs of the window's scripted sessions.

Usage: compare-window-states.py BEFORE_DIR AFTER_DIR [CASE ...]

Each DIR is a --work folder of tests/app/sessions.py (one subfolder per case). Fields that
follow the wall clock (time, frame counts, process figures) and the folders the runs read their
scenes and pictures from are left out. Prints each state file
that differs and where, then a count; exit 1 when any differs. A snapshot taken while a
computer seat is in the middle of its turn depends on the real-time frame pacing: run the same
build twice to see which files vary on their own.
"""
import json
import sys
from pathlib import Path

CLOCK_FIELDS = {"time", "frames", "process"}
# Where each run found its scenes and pictures: two trees differ there by their folders.
FOLDER_FIELDS = {"/data/assets", "/data/scenes"}


def differences(a, b, path, out):
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            if key not in CLOCK_FIELDS and f"{path}/{key}" not in FOLDER_FIELDS:
                differences(a.get(key), b.get(key), f"{path}/{key}", out)
    elif isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        for i, (x, y) in enumerate(zip(a, b)):
            differences(x, y, f"{path}[{i}]", out)
    elif a != b:
        out.append(path)


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    before, after = Path(sys.argv[1]), Path(sys.argv[2])
    cases = sys.argv[3:] or sorted(p.name for p in before.iterdir() if p.is_dir())
    compared = differing = 0
    for case in cases:
        for old in sorted((before / case).glob("*.json")):
            new = after / case / old.name
            if not new.exists():
                print(f"{case}/{old.name}: missing after")
                differing += 1
                continue
            compared += 1
            out = []
            differences(json.loads(old.read_text()), json.loads(new.read_text()), "", out)
            if out:
                differing += 1
                print(f"{case}/{old.name}: {', '.join(out[:4])}{' ...' if len(out) > 4 else ''}")
    print(f"{compared} state files compared, {differing} differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
