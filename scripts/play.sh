#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Extra arguments go to the game,
# e.g. scripts/play.sh --mode 1 --seed 42
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh play
# Only the game and its pictures and sounds (no tests, no benchmarks), on at most eight cores
# and one fewer than the machine has, at a low priority: the desktop stays usable meanwhile.
cores="$(nproc)"
jobs=$(( cores > 8 ? 8 : (cores > 1 ? cores - 1 : 1) ))
cmake --preset dev >/dev/null
nice -n 10 cmake --build --preset dev --target hkmahjong -j "$jobs"
exec build/dev/src/app/hkmahjong "$@"
