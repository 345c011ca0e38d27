#!/usr/bin/env bash
# Runs a command (usually ctest --preset windows) with the test Wine prefix ready, one persistent
# wineserver and an X display (a private Xvfb when none is set), and tears them down afterwards.
# Usage: scripts/with_wine.sh COMMAND [ARGS...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=cmake/wine_env.sh
source "$here/cmake/wine_env.sh"

# The screen is large enough for the biggest window the tests open (1280 x 720 at 200 %): Windows
# keeps a new window within the screen's size.
if [ -z "${DISPLAY:-}" ]; then
  ve_wine_prepare_prefix
  exec xvfb-run -a -s "-screen 0 2880x1800x24" bash "${BASH_SOURCE[0]}" "$@"
fi

ve_wine_prepare_prefix
# Started before the command and detached from its pipes: every Wine process then starts in a
# few milliseconds and no test inherits the server.
ve_wine_start_server
set +e
"$@"
rc=$?
set -e
# The server must go before the display does.
timeout 30 wineserver -k >/dev/null 2>&1 || true
timeout 30 wineserver -w >/dev/null 2>&1 || true
exit $rc
