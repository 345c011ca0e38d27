#!/usr/bin/env bash
# Installs what is missing, builds the Linux, sanitizer and Windows targets and runs every test,
# then runs each fuzz target for a few seconds on its corpus.
# Usage: scripts/test.sh [linux|linux-asan|windows|fuzz ...]   (default: all four)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh

export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
presets=("$@")
((${#presets[@]})) || presets=(linux linux-asan windows fuzz)

status=0
for preset in "${presets[@]}"; do
  if [ "$preset" = fuzz ]; then
    echo "==== fuzz: build and run each target for 5 s"
    bash scripts/fuzz.sh 5 || status=1
    continue
  fi
  echo "==== $preset: configure and build"
  # Warnings fail the build here, so none slips into main.
  cmake --preset "$preset" -DVE_BUILD_TESTS=ON -DVE_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset"
  echo "==== $preset: test"
  if [ "$preset" = windows ]; then
    bash scripts/with_wine.sh ctest --preset windows -j2 || status=1
  else
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      xvfb-run -a -s "-screen 0 1920x1200x24" ctest --preset "$preset" -j2 || status=1
  fi
done
exit $status
