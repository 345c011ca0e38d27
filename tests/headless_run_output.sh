#!/usr/bin/env bash
# Usage: headless_run_output.sh linux|windows BUNDLE_DIR WORK_DIR
# Runs scripts/launch.sh as scripts/run.sh does on a machine without a display.
set -euo pipefail
target="$1" bundle="$2" work="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rm -rf "$work" && mkdir -p "$work"
shot="$work/screenshot.png"
rc=0
env -u DISPLAY VE_BUNDLE_DIR="$bundle" VE_SCREENSHOT="$shot" \
  bash "$here/scripts/launch.sh" "$target" >"$work/out.txt" 2>&1 || rc=$?
expected="screenshot: $shot"
if [ "$rc" != 0 ] || [ "$(cat "$work/out.txt")" != "$expected" ] || [ ! -s "$shot" ]; then
  echo "FAIL: exit code $rc; expected only '$expected', got:" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
echo "headless run ($target): exit code 0, output '$expected'"
