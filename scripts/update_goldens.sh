#!/usr/bin/env bash
# Regenerates every golden image on purpose: runs the Linux tests with VE_UPDATE_GOLDENS=1,
# which makes each golden comparison write its picture instead of comparing. Look at the
# changed PNGs under tests/goldens/ before committing them.
# Usage: scripts/update_goldens.sh [ctest arguments, e.g. -R SceneGolden]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
cmake --preset linux >/dev/null
cmake --build --preset linux
VE_UPDATE_GOLDENS=1 ctest --preset linux "$@"
git -C "$here" status --short -- tests/goldens
