#!/usr/bin/env bash
# Runs one Windows executable under Wine for ctest (CMAKE_CROSSCOMPILING_EMULATOR).
# Normally scripts/with_wine.sh has prepared the prefix, the wineserver and a display; run alone,
# this script prepares what is missing itself (prefix, server, a private Xvfb).
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=cmake/wine_env.sh
source "$here/cmake/wine_env.sh"

# Test executables sit in their source folder's build folder while the DLLs they link (the
# engine, the plugins) sit in the bundle: let Wine find those through WINEPATH. The build folder
# is the nearest one above the executable that holds CMakeCache.txt.
dir="$(cd "$(dirname "$1")" 2>/dev/null && pwd)"
while [ -n "$dir" ] && [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir="$(dirname "$dir")"; done
if [ -n "$dir" ] && [ -d "$dir/bundle" ]; then
  bundle_windows_path="Z:${dir//\//\\}\\bundle"
  export WINEPATH="$bundle_windows_path${WINEPATH:+;$WINEPATH}"
fi

ve_wine_prepare_prefix || exit 1
ve_wine_start_server
if [ -z "${DISPLAY:-}" ]; then
  exec timeout --kill-after=10 "${VE_WINE_TIMEOUT:-300}" \
    xvfb-run -a -s "-screen 0 2880x1800x24" wine64 "$@"
fi
exec timeout --kill-after=10 "${VE_WINE_TIMEOUT:-300}" wine64 "$@"
