#!/usr/bin/env bash
# The store's kill test with many more kills than the test suite's 300: a child process writes
# save points, is killed at random moments, half of the time while another process takes the
# store's lock on and off; every store left behind must hold one whole save point.
# Usage: scripts/store-kill-test.sh [kills] [preset]   (default 5000, ci)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-5000}"
preset="${2:-ci}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_platform
HKMJ_KILL_ROUNDS="$kills" "build/$preset/tests/test_platform" \
  --gtest_filter='StoreKillTest.*'
