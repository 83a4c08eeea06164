#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs them side by side for SECONDS each, from seed corpora made of the real files: sample
# hands, the scene definitions, the fortune-stick table, settings files and a progress store.
# What they learn stays in build/fuzz/corpus/ for the next run. A crash, sanitizer report, leak
# or hang fails the run and leaves its input in build/fuzz/findings/<target>/.
# Usage: scripts/fuzz.sh [seconds] [target...]   (default 20 s; targets: hand_notation
#        waits_score scene_loader settings stick_table store). CI runs the default; a longer
#        run is e.g. scripts/fuzz.sh 3600.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] &&
  targets=(hand_notation waits_score scene_loader settings stick_table store)

scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/store"
# A store as the game leaves it after a save point.
python3 - "$seeds/store/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE progress (key TEXT PRIMARY KEY, value)")
keys = {"saveenery": 5, "savemoney": "12345", "savehasbreadornot": 1, "savefirstplay": 100,
        **{f"savetool{i}": i for i in range(1, 7)}}
db.executemany("INSERT INTO progress VALUES (?, ?)", keys.items())
db.commit()
PY

seedsof() {
  case "$1" in
    scene_loader) echo assets/scenes ;;
    stick_table) echo assets/data ;;
    store) echo "$seeds/store" ;;
    *) echo "fuzz/corpus/$1" ;;
  esac
}

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" $(seedsof "$t") >"$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$t.log")
    echo "fuzz_$t: ${runs:-?} executions in ${seconds} s, nothing found"
  else
    failed=1
    echo "fuzz_$t: FOUND a fault; input in $build/findings/$t/, log $build/fuzz_$t.log" >&2
    grep -m 5 -E "ERROR|runtime error|SUMMARY" "$build/fuzz_$t.log" >&2 || true
  fi
done
exit "$failed"
