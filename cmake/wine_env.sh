# Shared by cmake/wine_emulator.sh, scripts/with_wine.sh and the end-to-end scripts: one Wine
# prefix under build/, created once, with the settings the tests rely on.
# Source it; it exports the environment and defines ve_wine_prepare_prefix, ve_wine_start_server.
ve_repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-$ve_repo/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=d;mshtml=d}"
export WINEARCH=win64

# Creates the prefix when it is missing. Parallel callers wait for the first one under a lock.
ve_wine_prepare_prefix() {
  [ -f "$WINEPREFIX/.ve_ready" ] && return 0
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    [ -f "$WINEPREFIX/.ve_ready" ] && exit 0
    rm -rf "$WINEPREFIX"
    # The lock's descriptor is closed for Wine: its background processes would hold it otherwise.
    timeout 180 wine64 wineboot --init </dev/null >/dev/null 2>&1 9>&-
    timeout 60 wineserver -w 9>&-
    # Wine draws the window frame itself: closing is quick, focus follows the window, and the
    # X window's geometry is the whole Windows window.
    timeout 60 wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1 9>&- || exit 1
    timeout 60 wineserver -w 9>&-
    touch "$WINEPREFIX/.ve_ready"
  ) 9>"$WINEPREFIX.lock"
}

# Starts a persistent wineserver detached from every pipe of the caller, then lets Wine start its
# own background processes (services, the desktop) with their output going nowhere. Otherwise the
# first test would start them and they would hold that test's output pipe open for as long as the
# server lives. The server stops by itself a while after its last client.
ve_wine_start_server() {
  (
    flock 9
    if setsid wineserver -p"${VE_WINESERVER_LINGER:-60}" </dev/null >/dev/null 2>&1 9>&-; then
      timeout 60 wine64 cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$WINEPREFIX.server.lock"
}
