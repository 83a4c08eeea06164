#!/usr/bin/env python3
"""The rules figures in one run: `listen` per hand against the plain reference on the same hands
(random and near-ready hands, Hong Kong and Guangdong rule sets), and the whole scoring of a
winning hand. Each benchmark runs --repetitions times, interleaved with the others; medians are
reported, with the ratio reference / listen and the targets beside them.

usage: bench/rules_figures.py --bench build/ci/bench/hkmj_bench [--repetitions 7]
"""
import argparse
import json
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


def medians(bench, repetitions):
    out = subprocess.run(
        [bench, "--benchmark_filter=BM_(Listen|Reference)(Random|NearReady)Hand|BM_ScoreWinningHand",
         f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    found = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            found[b["run_name"]] = b["cpu_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bench", required=True)
    parser.add_argument("--repetitions", type=int, default=7)
    args = parser.parse_args()
    m = medians(args.bench, args.repetitions)
    print(f"medians of {args.repetitions} runs, ns per hand (CPU time)")
    print(f"{'listen':28} {'listen':>8} {'reference':>10} {'ratio':>6}  target")
    for label, fast, ref, target_ns, target_ratio in LISTEN:
        print(f"{label:28} {m[fast]:8.1f} {m[ref]:10.0f} {m[ref] / m[fast]:6.0f}  "
              f"<= {target_ns} ns, >= {target_ratio}")
    print(f"{'scoring of a winning hand':28} {'ns':>8}")
    for label, name in SCORING:
        print(f"{label:28} {m[name]:8.1f}  <= {SCORING_TARGET_NS} ns")


if __name__ == "__main__":
    main()
