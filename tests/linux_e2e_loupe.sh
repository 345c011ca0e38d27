#!/usr/bin/env bash
# Usage: linux_e2e_loupe.sh BUNDLE_DIR CLOSE_WINDOW_TOOL WORK_DIR
# The press-and-hold magnifier in the real program, under a private Xvfb, driven by the mouse:
# with VE_MOUSE_AS_TOUCH=1 a mouse button held still opens the two lenses at the pointer, they
# follow it while the button is held and close on its release; without the switch a held
# button opens nothing. Leaves a screenshot of the open lenses in WORK_DIR.
set -euo pipefail
bundle="$1" close_tool="$2" work="$3"
title="Vorna Suite Remote Control"
if [ -z "${VE_E2E_IN_XVFB:-}" ]; then
  export VE_E2E_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$@"
fi
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

surface="srgb(251,248,255)"  # the light home screen's surface, where the tests hold the finger
shot="$work/screen.png"
pixel() { convert "$shot" -format "%[pixel:p{$((x + $1)),$((y + $2))}]" info:; }
# A lens's centre shows the surface under the finger through the lens's dark tint: a little
# darker than the surface itself. The lenses' centres lie 185 above and below the finger.
tinted() { awk -v p="$1" 'BEGIN { split(p, c, /[(,)]/); exit !(c[2] >= 220 && c[2] <= 245) }'; }
lenses_at() { tinted "$(pixel "$1" $(($2 - 185)))" && tinted "$(pixel "$1" $(($2 + 185)))"; }
# Waits, looking again and again, until the lenses for a finger at (fx, fy) are drawn (or, with
# "!", are not); returns non-zero when that never happened.
await_lenses() {
  local want="$1" fx="$2" fy="$3"
  for _ in $(seq 1 60); do
    import -window root "$shot"
    if [ "$want" = "=" ] && lenses_at "$fx" "$fy"; then return 0; fi
    if [ "$want" = "!" ] && [ "$(pixel "$fx" $((fy - 185)))" = "$surface" ] && [ "$(pixel "$fx" $((fy + 185)))" = "$surface" ]; then return 0; fi
    sleep 0.1
  done
  echo "upper lens centre for ($fx, $fy): $(pixel "$fx" $((fy - 185))), lower: $(pixel "$fx" $((fy + 185)))" >&2
  return 1
}

start() {
  "$bundle/vorna_suite_remote_control" 2>"$work/stderr_$1.txt" &
  pid=$!
  win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) || true
  [ -n "$win" ] || fail "no visible window titled '$title' ($1)"
  local info
  info=$(xwininfo -id "$win")
  x=$(awk -F: '/Absolute upper-left X/ {gsub(/ /, "", $2); print $2}' <<<"$info")
  y=$(awk -F: '/Absolute upper-left Y/ {gsub(/ /, "", $2); print $2}' <<<"$info")
  # The first frame must be on screen before anything is pressed.
  for _ in $(seq 1 50); do
    import -window root "$shot"
    [ "$(pixel 1000 600)" = "$surface" ] && return 0
    sleep 0.1
  done
  fail "the home screen's surface never showed ($1)"
}
stop() {
  "$close_tool" "$win" || fail "could not send the close request ($1)"
  local rc=0
  timeout 30 tail --pid="$pid" -f /dev/null || fail "the app did not exit after the close request ($1)"
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || fail "exit code $rc after a close, expected 0 ($1)"
  pid=""
}

# ---- With the switch: hold opens, moving follows, release closes ----------------------------
export VE_MOUSE_AS_TOUCH=1
start "switch on"
xdotool mousemove $((x + 640)) $((y + 400)) mousedown 1
await_lenses = 640 400 || fail "holding the button still opened no lenses at the pointer"
cp "$shot" "$work/loupe_open.png"
xdotool mousemove $((x + 1000)) $((y + 450))
await_lenses = 1000 450 || fail "the lenses did not follow the pointer"
import -window root "$shot"
[ "$(pixel 640 215)" = "$surface" ] || fail "the lens is still drawn where the pointer was: $(pixel 640 215)"
xdotool mouseup 1
await_lenses ! 1000 450 || fail "releasing the button left the lenses open"
stop "switch on"

# ---- Without it: a held mouse button opens nothing ------------------------------------------
unset VE_MOUSE_AS_TOUCH
start "switch off"
xdotool mousemove $((x + 640)) $((y + 400)) mousedown 1
# Well past the hold delay; the check is what is drawn, not how long it took.
sleep 1.5
import -window root "$shot"
cp "$shot" "$work/mouse_held.png"
[ "$(pixel 640 215)" = "$surface" ] && [ "$(pixel 640 585)" = "$surface" ] ||
  fail "a held mouse button opened the lens without the switch: $(pixel 640 215), $(pixel 640 585)"
xdotool mouseup 1
stop "switch off"
echo "linux loupe end-to-end: ok (screenshot of the open lenses: $work/loupe_open.png)"
