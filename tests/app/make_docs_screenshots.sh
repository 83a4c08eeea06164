#!/bin/sh
# Remakes the documentation's screenshots (docs/screenshots/*.png) with a build that has the
# desktop front end, in a virtual X display.
# Usage: tests/app/make_docs_screenshots.sh [BUILD_DIR]     (default: build/dev)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build/dev}" && pwd)
# Debian's own interpreter has Pillow.
python=${PYTHON:-/usr/bin/python3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target hkmahjong
"$python" "$here/docs_screenshots.py" --app "$build/src/app/hkmahjong" \
    --xvfb "$(command -v xvfb-run)" --scenes "$root/assets/scenes" \
    --assets "$build/assets-gen" --work "$work" --out "$root/docs/screenshots"
