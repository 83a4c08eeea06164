#!/usr/bin/env bash
# Installs the Debian packages the game needs, asking apt-get only for what is missing.
# Usage: scripts/deps.sh [build|play|test|fuzz]
set -euo pipefail

what="${1:-test}"
build_pkgs=(cmake ninja-build g++ pkg-config libsqlite3-dev nlohmann-json3-dev
            libgtest-dev libgmock-dev libbenchmark-dev nettle-dev)
app_pkgs=(libsdl2-dev libsdl2-mixer-dev libfreetype-dev libfontconfig-dev libgl-dev libx11-dev libxext-dev libpng-dev
          python3 python3-pil fonts-noto-cjk espeak-ng sox)
test_pkgs=(xvfb xauth libgl1-mesa-dri clang-format openbox python3-jsonschema desktop-file-utils
           appstream groff-base dpkg-dev file)

case "$what" in
  build) pkgs=("${build_pkgs[@]}") ;;
  play) pkgs=("${build_pkgs[@]}" "${app_pkgs[@]}") ;;
  test) pkgs=("${build_pkgs[@]}" "${app_pkgs[@]}" "${test_pkgs[@]}") ;;
  fuzz) pkgs=("${build_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
  *) echo "deps.sh: unknown set '$what' (build, play, test or fuzz)" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) or install sudo, then run this again." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
"${run[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
