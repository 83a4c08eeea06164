#!/usr/bin/env python3
"""Speed of `hkmj sim` on this machine: hands per second in mode 1 on one core (the median of
--repeat runs of the same seed, for each build given, runs interleaved so that a busy spell
falls on all), and the scaling of `--seeds ... --jobs J` over the cores, with a check that
every line but the last is the same for every J.

Beside the sim's own figure (hands per second of wall time) each run gives its hands per second
of the processor time it was given, which a machine busy with other work disturbs less, and the
median of the ratios of runs made one after the other, which a change of load disturbs least. With
--instructions N it also counts, under valgrind's callgrind, the instructions each build
spends on N hands of the same run: a figure that does not depend on the machine's load.

Usage: scripts/measure/sim_figures.py [--hkmj LABEL=BIN]... [--repeat 5] [--hands 20000]
           [--seeds 1-60 --seed-hands 400] [--jobs 1,2,4,8,15] [--instructions 2000]
Without --hkmj it measures build/ci/hkmj.
"""

import argparse
import os
import re
import resource
import statistics
import subprocess
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def rate(line):
    return int(re.search(r"(\d+) hands/s", line)[1])


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def instructions(binary, hands):
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run(["valgrind", "--tool=callgrind",
                              f"--callgrind-out-file={folder}/callgrind.out", binary, "sim",
                              "--mode", "1", "--hands", str(hands), "--seed", "1"],
                             capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", out.stderr)[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hkmj", action="append", default=[])
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--hands", type=int, default=20000)
    parser.add_argument("--seeds", default="1-60")
    parser.add_argument("--seed-hands", type=int, default=400)
    parser.add_argument("--jobs", default=f"1,2,4,8,{os.cpu_count()}")
    parser.add_argument("--instructions", type=int, default=0)
    args = parser.parse_args()
    builds = [spec.partition("=")[::2] for spec in args.hkmj] or \
        [("hkmj", str(ROOT / "build" / "ci" / "hkmj"))]

    single = {label: [] for label, _ in builds}
    per_cpu = {label: [] for label, _ in builds}
    reference = {}
    for _ in range(args.repeat):
        for label, binary in builds:
            began = cpu_seconds()
            out = subprocess.run([binary, "sim", "--mode", "1", "--hands", str(args.hands),
                                  "--seed", "1"], capture_output=True, text=True, check=True)
            per_cpu[label].append(round(args.hands / (cpu_seconds() - began)))
            lines = out.stdout.splitlines()
            single[label].append(rate(lines[-1]))
            reference.setdefault(label, lines[:-1])
    print(f"hkmj sim --mode 1 --hands {args.hands} --seed 1, one core, median of "
          f"{args.repeat}:")
    for label, values in single.items():
        print(f"  {label}: {statistics.median(values):.0f} hands/s (runs: "
              + ", ".join(str(v) for v in values) + f"); {statistics.median(per_cpu[label]):.0f}"
              " hands per processor second (runs: "
              + ", ".join(str(v) for v in per_cpu[label]) + ")")
    labels = list(reference)
    for other in labels[1:]:
        same = reference[other] == reference[labels[0]]
        print(f"  {other} prints {'the same' if same else 'OTHER'} hand lines as {labels[0]}")
        # Runs next to each other met about the same load: the median of their ratios moves
        # less than the ratio of the medians when the load changes within the run.
        paired = [b / a for a, b in zip(per_cpu[labels[0]], per_cpu[other])]
        print(f"  {other} / {labels[0]}, median of the paired runs' hands per processor "
              f"second: {statistics.median(paired):.2f}")

    if args.instructions:
        print(f"\ninstructions for hkmj sim --mode 1 --hands {args.instructions} --seed 1 "
              "(callgrind):")
        counts = {label: instructions(binary, args.instructions) for label, binary in builds}
        first = next(iter(counts.values()))
        for label, count in counts.items():
            print(f"  {label}: {count / 1e9:.3f} G, {count / args.instructions / 1e3:.0f} k per "
                  f"hand; {labels[0]} / {label} = {first / count:.2f}")

    label, binary = builds[-1]
    print(f"\n{label} sim --mode 1 --hands {args.seed_hands} --seeds {args.seeds} --jobs J "
          f"({os.cpu_count()} cores):")
    base, first = None, None
    for jobs in [int(j) for j in args.jobs.split(",")]:
        out = subprocess.run([binary, "sim", "--mode", "1", "--hands", str(args.seed_hands),
                              "--seeds", args.seeds, "--jobs", str(jobs)],
                             capture_output=True, text=True, check=True)
        lines = out.stdout.splitlines()
        speed = rate(lines[-1])
        base = base or speed
        first = first or lines[:-1]
        same = "same lines" if lines[:-1] == first else "LINES DIFFER"
        print(f"  --jobs {jobs:2}: {speed} hands/s, {speed / base:.1f}x one job; {same}")


if __name__ == "__main__":
    main()
