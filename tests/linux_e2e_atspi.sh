#!/usr/bin/env bash
# Usage: linux_e2e_atspi.sh BUNDLE_DIR NO_HINTS_PROGRAM WORK_DIR
# The bundle's program read and driven as assistive technology does, over AT-SPI: in a private
# Xvfb and a private D-Bus session with the accessibility bus launcher (which starts the
# registry on the accessibility bus when first asked). Accessibility is switched on after the
# program has started, as a screen reader that starts later does. The checks themselves are in
# linux_e2e_atspi.py; a copy of the bundle whose data/app.so is NO_HINTS_PROGRAM shows the
# banner of a screen without hints.
set -euo pipefail
bundle="$1" no_hints_program="$2" work="$3"
title="Vorna Suite Remote Control"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -z "${VE_E2E_IN_XVFB:-}" ]; then
  export VE_E2E_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" dbus-run-session -- bash "$0" "$@"
fi
rm -rf "$work" && mkdir -p "$work"
# Debian's Python, whatever python3 comes first on the PATH: its bindings are Debian's packages.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "FAIL: $launcher is missing (scripts/setup.sh installs at-spi2-core)" >&2; exit 1; }
"$python" -c "import pyatspi" 2>/dev/null || { echo "FAIL: no pyatspi (scripts/setup.sh installs it)" >&2; exit 1; }

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
bus_call() { dbus-send --session --print-reply "$@" 2>/dev/null; }
# Waits for `what` (a command) until the deadline, in short steps.
wait_for() {
  local seconds="$1" message="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "$message"
    sleep 0.1
  done
}

"$launcher" --launch-immediately >"$work/launcher.txt" 2>&1 &
pids+=($!)
launcher_up() {
  bus_call --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q "boolean true"
}
wait_for 20 "the accessibility bus launcher did not appear on the session bus (see $work/launcher.txt)" launcher_up

# Usage: run_program BUNDLE NAME: starts the bundle's program and sets $pid and $win.
run_program() {
  "$1/vorna_suite_remote_control" 2>"$work/$2.stderr.txt" &
  pid=$!
  pids+=("$pid")
  win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) || true
  [ -n "$win" ] || fail "$2: no visible window titled '$title' (see $work/$2.stderr.txt)"
}
set_enabled() {
  bus_call --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
    string:IsEnabled "variant:boolean:$1" >/dev/null || fail "could not set IsEnabled to $1"
}
# Usage: check NAME MODE: the checker's verdict on the running program.
check() {
  local geometry
  geometry=$(xwininfo -id "$win" | awk -F: '/Absolute upper-left X|Absolute upper-left Y|^ *Width|^ *Height/ {
    gsub(/ /, "", $2); printf "%s ", $2 }')
  # xdotool presses keys for the checker: the pointer over the window gives it the keyboard.
  xdotool mousemove --window "$win" 5 700
  VE_E2E_PID="$pid" VE_E2E_WINDOW="$geometry" timeout 120 "$python" "$here/linux_e2e_atspi.py" "$2" "$title" \
    >"$work/$1.checker.txt" 2>&1 || { cat "$work/$1.checker.txt" >&2; fail "$1: the checker failed"; }
  cat "$work/$1.checker.txt"
  kill -0 "$pid" 2>/dev/null || fail "$1: the program died (see $work/$1.stderr.txt)"
}

# ---- The program ------------------------------------------------------------------------------
run_program "$bundle" program
set_enabled true
check program program
kill "$pid"

# ---- A screen without hints -------------------------------------------------------------------
copy="$work/bundle_without_hints"
cp -r "$bundle" "$copy"
cp "$no_hints_program" "$copy/data/app.so"
run_program "$copy" no_hints
check no_hints no-hints
echo "PASS"
