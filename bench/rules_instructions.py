#!/usr/bin/env python3
"""Instructions per hand of the rules benchmarks, counted by callgrind: steadier than times on a
shared machine. For `listen`, the instructions of the calls made by the timed loop (not by the
check against the reference) divided by their number; for the scoring of a winning hand, those of
the best reading with its count and the settlement called by the timed loop, per win.

With --branches, the conditional branches callgrind's simulated predictor gets wrong instead, per
hand in the same way: each costs some 15 cycles, so checks that branch on the tiles at random can
be slower than branch-free ones that run more instructions.

usage: bench/rules_instructions.py --bench build/ci/bench/hkmj_bench [--branches]
                                   [benchmark names...]
"""
import argparse
import os
import re
import subprocess
import tempfile

LISTEN = [
    ("listen, random hand, Hong Kong", "BM_ListenRandomHand/1"),
    ("listen, random hand, Guangdong", "BM_ListenRandomHand/5"),
    ("listen, near-ready hand, Hong Kong", "BM_ListenNearReadyHand/1"),
    ("listen, near-ready hand, Guangdong", "BM_ListenNearReadyHand/5"),
]
SCORING = [
    ("scoring, Hong Kong, on a discard", "BM_ScoreWinningHand/1/0"),
    ("scoring, Hong Kong, self-drawn", "BM_ScoreWinningHand/1/1"),
    ("scoring, Guangdong, on a discard", "BM_ScoreWinningHand/5/0"),
    ("scoring, Guangdong, self-drawn", "BM_ScoreWinningHand/5/1"),
]
# The reading with its count, or (in builds before the two were one call) the reading and then
# the count; then the settlement. One reading per win.
SCORING_STEPS = ["hk::scoreBestWin(", "hk::readBestWin(", "hk::countFan(", "hk::settleFan("]
READING_STEPS = SCORING_STEPS[:2]

# A caller line of callgrind_annotate --tree=caller: "  1,234 (0.5%)  < file:function (12x) [...]"
CALLER = re.compile(r"^\s*([\d,]+) \([^)]*\)\s+<\s+(.*)\((\d[\d,]*)x\)")
# The line of the function itself: "  1,234 (0.5%)  *  file:function [...]"
CALLEE = re.compile(r"^\s*[\d,]+ \([^)]*\)\s+\*\s+(.*)$")


def number(text):
    return int(text.replace(",", ""))


def calls(bench, benchmark, branches):
    """(caller, callee, instructions, calls) for every call edge of one benchmark run; with
    `branches`, mispredicted conditional branches in place of instructions."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        simulate = ["--branch-sim=yes"] if branches else []
        subprocess.run(["valgrind", "--tool=callgrind", *simulate, f"--callgrind-out-file={out}",
                        bench, f"--benchmark_filter=^{benchmark}$", "--benchmark_min_time=0.2"],
                       check=True, capture_output=True)
        show = ["--show=Bcm"] if branches else []
        text = subprocess.run(["callgrind_annotate", "--tree=caller", "--inclusive=yes", *show,
                               out], check=True, capture_output=True, text=True).stdout
    edges, pending = [], []
    for line in text.splitlines():
        caller = CALLER.match(line)
        if caller:
            pending.append((caller.group(2), number(caller.group(1)), number(caller.group(3))))
            continue
        callee = CALLEE.match(line)
        if callee:
            edges += [(c, callee.group(1), ir, n) for c, ir, n in pending]
        pending = []
    return edges


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", required=True)
    parser.add_argument("--branches", action="store_true",
                        help="count mispredicted conditional branches instead of instructions")
    parser.add_argument("only", nargs="*", help="the benchmarks to count (default: all)")
    args = parser.parse_args()
    chosen = lambda cases: [c for c in cases if not args.only or c[1] in args.only]
    what = "mispredicted conditional branches" if args.branches else "instructions"
    print(f"{what} per hand (callgrind)")
    for label, benchmark in chosen(LISTEN):
        ir = n = 0
        for caller, callee, edge_ir, edge_n in calls(args.bench, benchmark, args.branches):
            if "hk::listen(" in callee and "runlisten" in caller:
                ir, n = ir + edge_ir, n + edge_n
        print(f"{label:36} {ir / n:8.{1 if args.branches else 0}f}")
    for label, benchmark in chosen(SCORING):
        ir, wins = 0, 0
        for caller, callee, edge_ir, edge_n in calls(args.bench, benchmark, args.branches):
            if "BM_ScoreWinningHand" not in caller:
                continue
            for step in SCORING_STEPS:
                if step in callee:
                    ir += edge_ir
                    if step in READING_STEPS:
                        wins += edge_n
        print(f"{label:36} {ir / wins:8.{1 if args.branches else 0}f}")


if __name__ == "__main__":
    main()
