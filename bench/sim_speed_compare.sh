#!/usr/bin/env bash
# Two builds of hkmj side by side: the same sim run by each in turn, seven times, and the
# medians. Used to check that a change (such as the table's hooks for the hand recorder) leaves
# the sim without --record as fast as before.
# Usage: bench/sim_speed_compare.sh OLD_HKMJ NEW_HKMJ [sim arguments]
#        (default arguments: --mode 4 --hands 5000 --seed 9)
set -euo pipefail
old="$1"; new="$2"; shift 2
args=("$@"); [ ${#args[@]} -eq 0 ] && args=(--mode 4 --hands 5000 --seed 9)
olds=(); news=()
for i in 1 2 3 4 5 6 7; do
  for which in old new; do
    bin="$old"; [ "$which" = new ] && bin="$new"
    s=$(date +%s.%N); "$bin" sim "${args[@]}" > /dev/null; e=$(date +%s.%N)
    t=$(echo "$e - $s" | bc)
    if [ "$which" = old ]; then olds+=("$t"); else news+=("$t"); fi
  done
done
median() { printf '%s\n' "$@" | sort -n | sed -n 4p; }
mo=$(median "${olds[@]}"); mn=$(median "${news[@]}")
echo "old $mo s, new $mn s (medians of 7), new/old $(echo "scale=3; $mn / $mo" | bc)"
