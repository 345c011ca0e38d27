#!/usr/bin/env bash
# Usage: linux_e2e.sh BUNDLE_DIR CLOSE_WINDOW_TOOL WORK_DIR
# Runs in a private Xvfb (xvfb-run -a), so no window manager or other window is in the way.
set -euo pipefail
bundle="$1" close_tool="$2" work="$3"
title="Vorna Suite Remote Control"
if [ -z "${VE_E2E_IN_XVFB:-}" ]; then
  export VE_E2E_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$@"
fi
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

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

# The first frame is on screen once the window is visible, but the X server may take a moment
# to show what was drawn: look again until the surface colour is there.
shot="$work/screenshot.png"
for _ in $(seq 1 50); do
  import -window root "$shot"
  bg=$(convert "$shot" -format "%[pixel:p{$((x + 1000)),$((y + 600))}]" info:)
  [ "$bg" = "srgb(251,248,255)" ] && break
  sleep 0.1
done
[ "$bg" = "srgb(251,248,255)" ] || fail "background is $bg, expected the light surface #FBF8FF"
# The title: dark glyph pixels in the top bar's title area, none below it.
dark_fraction() {
  convert "$shot" -crop "$1" +repage -colorspace Gray -threshold 50% -negate -format "%[fx:mean]" info:
}
title_dark=$(dark_fraction "300x28+$((x + 16))+$((y + 18))")
below_dark=$(dark_fraction "300x200+$((x + 16))+$((y + 200))")
awk -v t="$title_dark" -v b="$below_dark" 'BEGIN { exit !(t > 0.05 && t < 0.6 && b == 0) }' ||
  fail "title pixels: dark fraction $title_dark in the title area, $below_dark below it"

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
for _ in $(seq 1 20); do keys+=(a b Tab shift+Tab Escape space Return Left Right Up Down BackSpace Page_Down Home); done
xdotool key --delay 1 "${keys[@]}"
alive "input bursts"
for _ in $(seq 1 50); do
  import -window root "$shot"
  bg=$(convert "$shot" -format "%[pixel:p{$((x + 1000)),$((y + 600))}]" info:)
  [ "$bg" = "srgb(251,248,255)" ] && break
  sleep 0.1
done
[ "$bg" = "srgb(251,248,255)" ] || fail "after the storms the background is $bg, expected the light surface"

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
echo "linux end-to-end: ok (title dark fraction $title_dark; survived the resize storm and input bursts)"
