#!/usr/bin/env python3
"""Hands per second of `hkmj waits --batch` and `hkmj score --batch` over 100,000 hands.

The hands come from a fixed seed: random 14-tile hands and complete hands with one tile swapped
(for waits), complete hands with their winning tile marked (for score). Each batch runs three
times; the median is reported, with --json too.

usage: bench/batch_rate.py --hkmj build/ci/hkmj [--hands 100000]
"""
import argparse
import random
import statistics
import subprocess
import time

SUITS = "psm"


def name(face):
    """Face index 1..34 in the notation: 5p, 9m, 3z."""
    if face <= 27:
        return f"{(face - 1) % 9 + 1}{SUITS[(face - 1) // 9]}"
    return f"{face - 27}z"


def complete(rng):
    """Four sets and a pair as face indexes, no face more than four times."""
    while True:
        used = [0] * 35
        faces = []
        pair = rng.randint(1, 34)
        used[pair] += 2
        faces += [pair, pair]
        for _ in range(4):
            f = rng.randint(1, 34)
            if f <= 27 and (f - 1) % 9 <= 6 and rng.random() < 0.6:
                group = [f, f + 1, f + 2]
            else:
                group = [f, f, f]
            for g in group:
                used[g] += 1
            faces += group
        if max(used) <= 4:
            return faces


def waitsline(rng):
    if rng.random() < 0.5:
        faces = complete(rng)
        faces[rng.randrange(14)] = rng.randint(1, 34)
        if max(faces.count(f) for f in faces) > 4:
            faces = complete(rng)
    else:
        wall = [f for f in range(1, 35) for _ in range(4)]
        faces = rng.sample(wall, 14)
    return " ".join(name(f) for f in sorted(faces))


def scoreline(rng):
    faces = complete(rng)
    win = faces.pop(rng.randrange(14))
    flags = rng.choice(["", "--self-draw ", "--ready ", "--wind 2 "])
    return flags + " ".join(name(f) for f in sorted(faces)) + " +" + name(win)


def rate(hkmj, command, text, mode, json):
    args = [hkmj, command, "--batch", "--mode", str(mode)] + (["--json"] if json else [])
    began = time.perf_counter()
    run = subprocess.run(args, input=text, capture_output=True, text=True)
    seconds = time.perf_counter() - began
    lines = run.stdout.count("\n")
    if lines != text.count("\n"):
        raise SystemExit(f"{command}: {lines} lines out for {text.count(chr(10))} in: {run.stderr}")
    return lines / seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hkmj", required=True)
    parser.add_argument("--hands", type=int, default=100_000)
    args = parser.parse_args()
    rng = random.Random(20261225)
    inputs = {
        "waits": "".join(waitsline(rng) + "\n" for _ in range(args.hands)),
        "score": "".join(scoreline(rng) + "\n" for _ in range(args.hands)),
    }
    for command, text in inputs.items():
        for mode in (1, 8):
            for json in (False, True):
                rates = [rate(args.hkmj, command, text, mode, json) for _ in range(3)]
                print(f"{command} --batch --mode {mode}{' --json' if json else ''}: "
                      f"{statistics.median(rates):,.0f} hands/s (median of 3, {args.hands} hands)")


if __name__ == "__main__":
    main()
