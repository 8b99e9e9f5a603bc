#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: scripts/play.sh [saltreign|zephra|dunmarch]
# [options]. The game itself opens a window when it can, else says why in one line and runs
# headless; pass --headless to skip the window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-play"
game="${1:-dunmarch}"
case "$game" in
  saltreign|zephra|dunmarch) ;;
  *) echo "usage: scripts/play.sh [saltreign|zephra|dunmarch]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] && shift

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "$game" -j "$(nproc)" >/dev/null
exec "$build/$game" "$@"
