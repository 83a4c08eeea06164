#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite.
# Usage: scripts/test.sh [ci|asan]   (default ci)
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-ci}"
case "$preset" in
  ci|asan) ;;
  *) echo "test.sh: unknown preset '$preset' (ci or asan)" >&2; exit 2 ;;
esac

scripts/deps.sh test
jobs="$(nproc)"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
scripts/check-format.sh
ctest --preset "$preset" -j "$jobs"
