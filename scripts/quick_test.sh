#!/usr/bin/env bash
# The quick loop: builds the Linux configuration and runs only the unit and component tests
# whose executables this build changed, plus the layer check. The end-to-end tests and the other
# configurations are left to scripts/test.sh, which stays the gate.
# Usage: scripts/quick_test.sh   (or scripts/test.sh quick)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
build=build/linux

# Every test executable and its modification time, before and after the build.
stamps() { find "$build" -name '*_tests' -type f -perm -u+x -printf '%P %T@\n' 2>/dev/null | sort; }

if [ ! -f "$build/CMakeCache.txt" ] || ! grep -q '^VE_BUILD_TESTS:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake --preset linux -DVE_BUILD_TESTS=ON -DVE_WARNINGS_AS_ERRORS=ON >/dev/null
fi
before="$(stamps)"
cmake --build --preset linux
changed=$(comm -13 <(echo "$before") <(stamps) | awk '{ n = split($1, p, "/"); print p[n] }' | sort -u)

labels="layer_check"
for exe in $changed; do labels="$labels|$exe"; done
if [ -z "$changed" ]; then
  echo "quick: the build changed no test executable; running the layer check only"
else
  echo "quick: running the tests of" $changed
fi
exec xvfb-run -a -s "-screen 0 1920x1200x24" ctest --preset linux -j2 -L "^($labels)\$"
