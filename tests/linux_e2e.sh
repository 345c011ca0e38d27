#!/usr/bin/env bash
# Usage: linux_e2e.sh BUNDLE_DIR CLOSE_WINDOW_TOOL WORK_DIR SNAPSHOT_TOOL
# Runs in a private Xvfb (xvfb-run -a), so no window manager or other window is in the way. The
# screen claims 96 dots per inch, so the view's pixel ratio is 1 (the server's own choice gives 1.04).
set -euo pipefail
bundle="$1" close_tool="$2" work="$3" snapshot="$4"
title="Vorna Suite Remote Control"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ -z "${VE_E2E_IN_XVFB:-}" ]; then
  export VE_E2E_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" bash "$0" "$@"
fi
rm -rf "$work" && mkdir -p "$work"
pid=""
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# ---- A normal run: window, title pixels, close ---------------------------------------------
"$bundle/vorna_suite_remote_control" 2>"$work/stderr.txt" &
pid=$!
win=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1) || true
[ -n "$win" ] || { kill "$pid" 2>/dev/null; fail "no visible window titled '$title'"; }

info=$(xwininfo -id "$win")
field() { awk -F: -v k="$1" '$1 ~ k {gsub(/ /, "", $2); print $2}' <<<"$info"; }
width=$(field "^ *Width") height=$(field "^ *Height")
x=$(field "Absolute upper-left X") y=$(field "Absolute upper-left Y")
[ "$width" = 1280 ] && [ "$height" = 720 ] || fail "client area is ${width}x${height}, expected 1280x720"

# The window shows exactly what the renderer draws of the same program at the same size, ratio
# and brightness. The first frame is on screen once the window is visible, but the X server may
# take a moment to show what was drawn: look again until it matches.
# Usage: expect_window_matches_renderer NAME
# expect_window_matches_renderer NAME [app_snapshot input...]: the window shows what the renderer
# draws after the same input.
expect_window_matches_renderer() {
  local name="$1"
  shift
  local actual="$work/$name.window.png" expected="$work/$name.renderer.png" result=""
  "$snapshot" --bundle "$bundle" --size "${width}x$height" --ratio 1 --brightness light "$@" --out "$expected" \
    >/dev/null 2>"$work/$name.renderer.txt" || fail "$name: the renderer failed: $(cat "$work/$name.renderer.txt")"
  # Generous: a slow or loaded machine may still be drawing the last of a storm.
  local deadline=$((SECONDS + 60))
  while true; do
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "${width}x$height+$x+$y" +repage "$actual"
    result=$(bash "$here/compare_pictures.sh" "$actual" "$expected" 0) && { rm -f "$work/root.png"; return 0; }
    ((SECONDS < deadline)) || break
    sleep 0.1
  done
  read -r count largest <<<"$result"
  fail "$name: $count pixels of the window differ from the renderer's, by up to $largest per channel;" \
    "see $actual, $expected and ${actual%.png}.diff.png"
}
expect_window_matches_renderer start

# ---- The hints overlay: by mouse, closed by Escape, by Tab then Enter ------------------------
xdotool mousemove $((x + 1256)) $((y + 28)) click 1
expect_window_matches_renderer hints_by_mouse --click 1256,28
xdotool key Escape
expect_window_matches_renderer hints_closed_by_escape --click 1256,28 --key escape
xdotool mousemove $((x + 640)) $((y + 600)) click 1 key Tab key Return
expect_window_matches_renderer hints_by_keyboard --click 1256,28 --key escape --click 640,600 --key tab --key enter
xdotool key Escape mousemove $((x + 640)) $((y + 600)) click 1
expect_window_matches_renderer hints_closed

# ---- Stress: a storm of sizes, then bursts of input; the app keeps running and drawing -------
# X has no 0 x 0 window (the headless lifecycle test covers an empty view); 8192 x 8192 is a
# quarter of a gigabyte of pixels.
alive() { kill -0 "$pid" 2>/dev/null || fail "the app died during the $1 (see $work/stderr.txt)"; }
for size in 1x1 8192x8192 1x1 2x3000 3000x2 640x480 1x1 4096x4096 7x7 1280x720; do
  xdotool windowsize "$win" "${size%x*}" "${size#*x}"
done
for _ in $(seq 1 100); do
  [ "$(xwininfo -id "$win" | awk '/^ *Width|^ *Height/ {printf "%s", $2 "x"}')" = "1280x720x" ] && break
  sleep 0.1
done
alive "resize storm"
RANDOM=42
motions=()
for _ in $(seq 1 300); do motions+=(mousemove $((x + RANDOM % 1300 - 10)) $((y + RANDOM % 740 - 10))); done
xdotool mousemove $((x + 640)) $((y + 360)) "${motions[@]}"
xdotool mousemove $((x + 1000)) $((y + 600)) click --repeat 40 --delay 2 1 click --repeat 40 --delay 2 4 \
  click --repeat 40 --delay 2 5 click --repeat 10 --delay 2 3
keys=()
# Enter and Space press whatever the Tabs focused, "Show hints" among them. The app is still busy
# with the resize storm when the keys and the closing rounds below arrive, and handles many of
# them before its next frame: each must reach what the ones before it opened.
for _ in $(seq 1 20); do keys+=(a b Tab shift+Tab Escape space Return Left Right Up Down BackSpace Page_Down Home); done
xdotool key --delay 1 "${keys[@]}"
# The storm may have left a control focused, hovered or pressed, or a menu or overlay open:
# close what is open and click the page's empty part, which takes the focus and the pointer away.
# A few rounds, as an overlay opened by the last keys may still be fading in at the first.
for _ in 1 2 3 4; do
  xdotool key Escape sleep 0.3 mousemove $((x + 640)) $((y + 600)) click 1 sleep 0.3
done
alive "input bursts"
expect_window_matches_renderer after_storms

"$close_tool" "$win" || fail "could not send the close request"
rc=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the app did not exit after the close request"
wait "$pid" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc after a close, expected 0"

# ---- Without data/app.so: exit code 1, no window --------------------------------------------
broken="$work/bundle_without_app"
cp -r "$bundle" "$broken"
rm "$broken/data/app.so"
"$broken/vorna_suite_remote_control" 2>"$work/stderr_without_app.txt" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  if xdotool search --name "^$title\$" >/dev/null 2>&1; then
    kill "$pid"
    fail "a window appeared although the program could not be loaded"
  fi
  sleep 0.05
done
rc=0
wait "$pid" || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc without data/app.so, expected 1"
grep -q "cannot load the UI program" "$work/stderr_without_app.txt" ||
  fail "no message about the missing program on stderr"
# ---- With data/app.so cut short (an interrupted copy): exit code 1 and one line naming it ------
cp "$bundle/data/app.so" "$broken/data/app.so"
head -c 4096 "$bundle/data/app.so" >"$broken/data/app.so"
rc=0
timeout 60 "$broken/vorna_suite_remote_control" 2>"$work/stderr_cut_app.txt" || rc=$?
[ "$rc" = 1 ] || fail "exit code $rc with data/app.so cut short, expected 1"
grep -q "cannot load the UI program .*app.so: the file is cut short" "$work/stderr_cut_app.txt" ||
  fail "no line naming the cut-short program on stderr: $(cat "$work/stderr_cut_app.txt")"
echo "linux end-to-end: ok (the window matches the renderer pixel for pixel at ${width}x$height, at the start and after the resize storm and input bursts)"
