#!/usr/bin/env bash
# Starts an already built bundle. Usage: scripts/launch.sh linux|windows
# With no display it runs under Xvfb, waits for the window, writes build/screenshot.png and closes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:-linux}"
title="Vorna Suite Remote Control"
if [ "$target" = windows ]; then
  cmd=(bash "$here/scripts/with_wine.sh" wine64 "$here/build/windows/bundle/vorna_suite_remote_control.exe")
else
  cmd=("$here/build/linux/bundle/vorna_suite_remote_control")
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "${cmd[@]}"
fi
# Headless: look at it once and leave a screenshot behind.
exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -c '
  "$@" & pid=$!
  if win=$(timeout 60 xdotool search --sync --onlyvisible --name "^'"$title"'\$" | head -n1); then
    sleep 1
    import -window root "'"$here"'/build/screenshot.png"
    echo "screenshot: '"$here"'/build/screenshot.png"
    xdotool key --window "$win" alt+F4 || true
  fi
  wait $pid' launch "${cmd[@]}"
