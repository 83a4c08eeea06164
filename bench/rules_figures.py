#!/usr/bin/env python3
"""The rules figures in one run: `listen` per hand against the plain reference on the same hands
(random and near-ready hands, Hong Kong and Guangdong rule sets), and the whole scoring of a
winning hand. Each benchmark runs --repetitions times, interleaved with the others; medians are
reported, with the ratio reference / listen and the targets beside them. With --before, a second
build (say, the one before a change) is run in turns with the first, one benchmark and one
repetition at a time, so that both meet the same load on a shared machine; both are reported, and
the median of the paired times after / before, which a change of load between pairs moves least.

usage: bench/rules_figures.py --bench build/ci/bench/hkmj_bench [--repetitions 7]
                              [--before other/hkmj_bench]
"""
import argparse
import json
import statistics
import subprocess

# (label, listen benchmark, reference benchmark, target ns, target ratio)
LISTEN = [
    ("random hand, Hong Kong", "BM_ListenRandomHand/1", "BM_ReferenceRandomHand/1", 80, 200),
    ("random hand, Guangdong", "BM_ListenRandomHand/5", "BM_ReferenceRandomHand/5", 80, 200),
    ("near-ready hand, Hong Kong", "BM_ListenNearReadyHand/1", "BM_ReferenceNearReadyHand/1",
     500, 40),
    ("near-ready hand, Guangdong", "BM_ListenNearReadyHand/5", "BM_ReferenceNearReadyHand/5",
     500, 40),
]
SCORING = [
    ("Hong Kong, on a discard", "BM_ScoreWinningHand/1/0"),
    ("Hong Kong, self-drawn", "BM_ScoreWinningHand/1/1"),
    ("Guangdong, on a discard", "BM_ScoreWinningHand/5/0"),
    ("Guangdong, self-drawn", "BM_ScoreWinningHand/5/1"),
]
SCORING_TARGET_NS = 1000


ALL = "BM_(Listen|Reference)(Random|NearReady)Hand|BM_ScoreWinningHand"


def runs(bench, repetitions, pattern=ALL):
    """The CPU time of every repetition of every benchmark matching `pattern`, in ns, by name."""
    out = subprocess.run(
        [bench, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
         "--benchmark_enable_random_interleaving=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    found = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            time = b["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            found.setdefault(b["run_name"], []).append(time)
    return found


def medians(found):
    return {name: statistics.median(times) for name, times in found.items()}


def report(title, m, repetitions):
    print(f"{title}: medians of {repetitions} runs, ns per hand (CPU time)")
    print(f"{'listen':28} {'listen':>8} {'reference':>10} {'ratio':>6}  target")
    for label, fast, ref, target_ns, target_ratio in LISTEN:
        print(f"{label:28} {m[fast]:8.1f} {m[ref]:10.0f} {m[ref] / m[fast]:6.0f}  "
              f"<= {target_ns} ns, >= {target_ratio}")
    print(f"{'scoring of a winning hand':28} {'ns':>8}")
    for label, name in SCORING:
        print(f"{label:28} {m[name]:8.1f}  <= {SCORING_TARGET_NS} ns")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", required=True)
    parser.add_argument("--repetitions", type=int, default=7)
    parser.add_argument("--before", help="a second build, run in turns with --bench")
    args = parser.parse_args()
    if not args.before:
        report(args.bench, medians(runs(args.bench, args.repetitions)), args.repetitions)
        return
    names = [n for _, fast, ref, _, _ in LISTEN for n in (fast, ref)] + [n for _, n in SCORING]
    found = {args.before: {}, args.bench: {}}
    for turn in range(args.repetitions):
        for name in names:
            # Each build goes first in every other turn.
            pattern = f"^{name}$"
            order = (args.before, args.bench) if turn % 2 == 0 else (args.bench, args.before)
            for bench in order:
                for run, times in runs(bench, 1, pattern).items():
                    found[bench].setdefault(run, []).extend(times)
    for bench in (args.before, args.bench):
        report(bench, medians(found[bench]), args.repetitions)
        print()
    print(f"{'after / before, median of pairs':34}")
    for name in names:
        pairs = zip(found[args.bench][name], found[args.before][name])
        print(f"{name:34} {statistics.median(a / b for a, b in pairs):6.2f}")


if __name__ == "__main__":
    main()
