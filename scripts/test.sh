#!/usr/bin/env bash
# Installs what is missing, builds the Linux, sanitizer and Windows targets and runs every test,
# then runs each fuzz target for a few seconds on its corpus. Prints the wall and processor time
# of every step.
# Usage: scripts/test.sh [linux|linux-asan|windows|fuzz ...]   (default: all four)
#        scripts/test.sh quick [--all-changes]
#   quick builds the Linux configuration and runs only the unit and component tests whose
#   executables the change at hand rebuilt (end-to-end tests and the other configurations are
#   left to the full command, which stays the gate).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/setup.sh

export CCACHE_BASEDIR="$here"
export CCACHE_NOHASHDIR=1
presets=("$@")
((${#presets[@]})) || presets=(linux linux-asan windows fuzz)

if [ "${presets[0]}" = quick ]; then
  exec bash scripts/quick_test.sh "${presets[@]:1}"
fi

# Runs a step, then prints its wall time, the processor time of all its processes and the load.
TIMEFORMAT='%R s wall, %U s user + %S s system'
timing="$(mktemp)"
trap 'rm -f "$timing"' EXIT
exec 4>&2
timed() {
  local name="$1" rc=0
  shift
  { time "$@" 2>&4; } 2>"$timing" || rc=$?
  echo "---- $name: $(cat "$timing"), load average $(cut -d' ' -f1-3 /proc/loadavg)"
  return "$rc"
}
quietly() { "$@" >/dev/null; }

status=0
for preset in "${presets[@]}"; do
  if [ "$preset" = fuzz ]; then
    echo "==== fuzz: build and run each target for 5 s"
    timed "fuzz: build and run" bash scripts/fuzz.sh 5 || status=1
    continue
  fi
  echo "==== $preset: configure and build"
  # Warnings fail the build here, so none slips into main.
  timed "$preset: configure" quietly cmake --preset "$preset" -DVE_BUILD_TESTS=ON -DVE_WARNINGS_AS_ERRORS=ON
  timed "$preset: build" cmake --build --preset "$preset"
  echo "==== $preset: test"
  if [ "$preset" = windows ]; then
    timed "$preset: test" bash scripts/with_wine.sh ctest --preset windows -j2 || status=1
  else
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      timed "$preset: test" xvfb-run -a -s "-screen 0 1920x1200x24" ctest --preset "$preset" -j2 || status=1
  fi
done
echo "==== all: $SECONDS s wall"
exit $status
