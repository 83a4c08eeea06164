#!/usr/bin/env bash
# Figures of the hand records: for each table mode, 10,000 sim hands recorded (with the items
# autopilot; a run that goes bankrupt is followed by the next seed) and every record replayed
# and checked; the stored size of a record; and the sim's speed with and without --record.
# Usage: bench/records_figures.sh [HKMJ] [HANDS]   (default build/ci/hkmj, 10000)
set -euo pipefail
hkmj="${1:-build/ci/hkmj}"
hands="${2:-10000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

count() { python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('SELECT COUNT(*) FROM hand_records').fetchone()[0])" "$1"; }

for mode in 1 2 3 4 5 6 7 8 9; do
  db="$work/mode$mode.db"
  n=0; seed=1
  while [ "$n" -lt "$hands" ]; do
    "$hkmj" sim --mode "$mode" --hands $((hands - n)) --seed "$seed" --autopilot items \
      --stock 4,4,16,16,20,8 --record "$db" --keep $((2 * hands)) > /dev/null
    n=$(count "$db"); seed=$((seed + 1))
  done
  verdict=$("$hkmj" replay --store "$db" | tail -1)
  size=$(python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute('SELECT AVG(LENGTH(body)), MAX(LENGTH(body)) FROM hand_records').fetchone(); print(f'{r[0]:.0f} bytes a record on average, {r[1]} at most')" "$db")
  echo "mode $mode: $n hands from $((seed - 1)) seed(s); $verdict; $size"
done

# The sim with and without --record: medians of five runs each, taken in turns.
timeit() { local s; s=$(date +%s.%N); "$@" > /dev/null; echo "$(date +%s.%N) - $s" | bc; }
plain=(); recorded=()
for i in 1 2 3 4 5; do
  plain+=("$(timeit "$hkmj" sim --mode 4 --hands 5000 --seed 9)")
  rm -f "$work/speed.db"
  recorded+=("$(timeit "$hkmj" sim --mode 4 --hands 5000 --seed 9 --record "$work/speed.db" --keep 5000)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
echo "sim, 5000 hands of mode 4: $(median "${plain[@]}") s plain, $(median "${recorded[@]}") s with --record (medians of 5)"
