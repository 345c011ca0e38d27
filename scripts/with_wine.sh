#!/usr/bin/env bash
# Runs a command (usually ctest) with a ready Wine prefix, a persistent wineserver and an X
# display, and tears them down afterwards.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  timeout 120 wine64 wineboot --init >/dev/null 2>&1 || true
  timeout 60 wineserver -w || true
  # Wine draws the frame itself: closing is quick and focus follows the window.
  timeout 30 wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  timeout 60 wineserver -w || true
fi
run() {
  wineserver -p >/dev/null 2>&1 || true
  set +e
  "$@"
  local rc=$?
  set -e
  wineserver -k >/dev/null 2>&1 || true
  return $rc
}
if [ -z "${DISPLAY:-}" ]; then
  export -f run
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash -c 'run "$@"' run "$@"
fi
run "$@"
