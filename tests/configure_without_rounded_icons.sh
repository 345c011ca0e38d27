#!/usr/bin/env bash
# Usage: configure_without_rounded_icons.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source="$1" work="$2"
rm -rf "$work" && mkdir -p "$work"
rc=0
cmake -S "$source" -B "$work/build" -G Ninja -DVE_BUILD_TESTS=OFF -DVE_BUILD_BENCH=OFF \
  -DVE_ICONS_NPM_DIR="$work/no_such_package" >"$work/out.txt" 2>&1 || rc=$?
[ "$rc" != 0 ] || { cat "$work/out.txt"; echo "FAIL: configure succeeded without the rounded icon font"; exit 1; }
grep -q "rounded icon font is missing" "$work/out.txt" && grep -q "run scripts/setup.sh" "$work/out.txt" ||
  { cat "$work/out.txt"; echo "FAIL: no message saying to run scripts/setup.sh"; exit 1; }
rm -rf "$work"
echo "configure without the rounded icon font: fails and says to run scripts/setup.sh"
