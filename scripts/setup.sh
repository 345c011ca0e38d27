#!/usr/bin/env bash
# Installs everything the builds, the tests, the packages and the app need on a fresh Debian 12
# machine.
# Does nothing when all of it is already there.
# Usage: scripts/setup.sh [--startup-peers]
#   --startup-peers also installs what only the start-up benchmark needs: Qt 6 for its peer
#   window and the X damage extension's library for the window watcher.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

debian_packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcairo2-dev
  libx11-dev libxext-dev libxi-dev libstb-dev libdbus-1-dev dbus-daemon dbus-bin
  fonts-roboto-unhinted fonts-material-design-icons-iconfont
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  clang libclang-rt-14-dev lld
  wine64 xvfb xauth xdotool x11-utils icoutils imagemagick
  python3 at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  wixl msitools zip unzip dpkg-dev desktop-file-utils appstream
)
if [ "${1:-}" = "--startup-peers" ]; then
  debian_packages+=(qt6-base-dev libxdamage-dev)
fi

missing=()
for p in "${debian_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The machine may bring its own Node.js; Debian's is used only where none is there.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The rounded icon style ships only in the npm package; the build converts it to TrueType.
if [ ! -f "$here/third_party_assets/node_modules/material-icons/package.json" ]; then
  mkdir -p "$here/third_party_assets"
  (cd "$here/third_party_assets" && npm install --no-audit --no-fund --silent --prefix . material-icons@1 >/dev/null)
fi
