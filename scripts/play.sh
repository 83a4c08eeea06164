#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Extra arguments go to the game,
# e.g. scripts/play.sh --mode 1 --seed 42
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh play
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
exec build/dev/src/app/hkmahjong "$@"
