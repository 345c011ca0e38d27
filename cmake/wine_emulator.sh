#!/usr/bin/env bash
# Runs one Windows executable under Wine for ctest (CMAKE_CROSSCOMPILING_EMULATOR).
# Normally scripts/with_wine.sh has prepared the prefix, the wineserver and a display; run alone,
# this script prepares what is missing itself (prefix, server, a private Xvfb).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=cmake/wine_env.sh
source "$here/cmake/wine_env.sh"
ve_wine_prepare_prefix || exit 1
ve_wine_start_server
if [ -z "${DISPLAY:-}" ]; then
  exec timeout --kill-after=10 "${VE_WINE_TIMEOUT:-300}" \
    xvfb-run -a -s "-screen 0 1920x1200x24" wine64 "$@"
fi
exec timeout --kill-after=10 "${VE_WINE_TIMEOUT:-300}" wine64 "$@"
