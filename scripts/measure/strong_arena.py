#!/usr/bin/env python3
"""The strong policy in the arena of hkmj sim: one strong seat against three seats of the table's
own computer policy (ai1 at the modes whose computers claim everything, ai2 elsewhere), the hands
played four times with the policies rotated over the seats, at several modes and seeds side by
side. Prints one row per mode and seed: the strong seat's win rate, the others' mean, their ratio,
both deal-in rates and the strong seat's money per hand with its 95% interval; then the mean and
the lowest ratio per mode.

    scripts/measure/strong_arena.py [--hkmj build/ci/hkmj] [--modes 1,2,4,8] [--seeds 1,2]
                                    [--hands 5000] [--jobs 8]
"""
import argparse
import concurrent.futures
import re
import subprocess
import sys

# The table's own computer policy by mode: ai1 where hkorgd is 1 or 3, ai2 elsewhere.
OPPONENT = {1: "ai1", 4: "ai1", 5: "ai1", 2: "ai2", 3: "ai2", 6: "ai2", 7: "ai2", 8: "ai2", 9: "ai2"}
LINE = re.compile(r"P\d (\w+): .*win ([\d.]+)%.*deal-in ([\d.]+)%.*money per hand ([-+\d.]+) ± ([\d.]+)")


def arena(hkmj, mode, seed, hands):
    other = OPPONENT[mode]
    command = [hkmj, "sim", "--mode", str(mode), "--hands", str(hands), "--seed", str(seed),
               "--seats", f"strong,{other},{other},{other}", "--rotate"]
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    rows = [m.groups() for m in map(LINE.match, out.splitlines()) if m]
    if len(rows) != 4 or rows[0][0] != "strong":
        sys.exit(f"unexpected output of {' '.join(command)}:\n{out}")
    return mode, seed, [(float(w), float(d), float(m), float(ci)) for _, w, d, m, ci in rows]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hkmj", default="build/ci/hkmj")
    parser.add_argument("--modes", default="1,2,4,8")
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--hands", type=int, default=5000)
    parser.add_argument("--jobs", type=int, default=8)
    args = parser.parse_args()
    runs = [(m, s) for m in map(int, args.modes.split(",")) for s in map(int, args.seeds.split(","))]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda r: arena(args.hkmj, r[0], r[1], args.hands), runs))
    print(f"{4 * args.hands} hands rotated per row")
    print("mode seed | strong win | others' win | ratio | strong deal-in | others' deal-in |"
          " strong money/hand (95% CI)")
    ratios = {}
    for mode, seed, rows in results:
        win, dealin, money, ci = rows[0]
        others = sum(r[0] for r in rows[1:]) / 3
        others_dealin = sum(r[1] for r in rows[1:]) / 3
        ratio = win / others
        ratios.setdefault(mode, []).append(ratio)
        print(f"{mode:4} {seed:4} | {win:9.1f}% | {others:10.2f}% | {ratio:5.3f} | {dealin:13.1f}% |"
              f" {others_dealin:14.1f}% | {money:+.1f} ± {ci:.1f}")
    for mode, values in ratios.items():
        print(f"mode {mode}: ratio mean {sum(values) / len(values):.3f}, lowest {min(values):.3f}")


if __name__ == "__main__":
    main()
