#!/usr/bin/env bash
# Starts an already built bundle. Usage: scripts/launch.sh linux|windows
# With no display it runs under Xvfb, waits for the window, writes build/screenshot.png and closes.
# VE_BUNDLE_DIR and VE_SCREENSHOT override the bundle and the screenshot's path (tests use them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-linux}"
title="Vorna Suite Remote Control"
bundle="${VE_BUNDLE_DIR:-$here/build/$target/bundle}"
shot="${VE_SCREENSHOT:-$here/build/screenshot.png}"
if [ "$target" = windows ]; then
  cmd=(bash "$here/scripts/with_wine.sh" wine64 "$bundle/vorna_suite_remote_control.exe")
else
  cmd=("$bundle/vorna_suite_remote_control")
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "${cmd[@]}"
fi
# Headless: look at it once and leave a screenshot behind. Alt+F4 is sent as key presses only:
# the window is gone by the time releases would arrive, and sending to a destroyed window is an
# X error that reads like a failure of the run.
export VE_TITLE="$title" VE_SHOT="$shot"
exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
  "$@" & pid=$!
  status=0
  if win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$VE_TITLE\$" | head -n1); then
    sleep 1
    import -window root "$VE_SHOT"
    echo "screenshot: $VE_SHOT"
    xdotool keydown --window "$win" alt+F4 2>/dev/null || true
    if ! timeout 20 tail --pid="$pid" -f /dev/null; then
      echo "the app did not close; stopping it" >&2
      kill "$pid" 2>/dev/null || true
    fi
  else
    echo "no window titled \"$VE_TITLE\" appeared" >&2
    status=1
  fi
  wait "$pid" || status=$?
  exit $status' launch "${cmd[@]}"
