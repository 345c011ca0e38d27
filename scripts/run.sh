#!/usr/bin/env bash
# Installs what is missing, builds and starts the app.
# Usage: scripts/run.sh [--windows]
#   Linux window by default; --windows runs the Windows bundle under Wine. With no display the
#   app runs under Xvfb and a screenshot is written to build/screenshot.png.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
target=linux
[ "${1:-}" = "--windows" ] && target=windows
cmake --preset "$target" -DVE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset "$target"
exec bash scripts/launch.sh "$target"
