#!/usr/bin/env bash
# Usage: windows_e2e.sh BUNDLE_DIR WORK_DIR STRESS_EXE
# Runs the Windows bundle under Wine: in the display and wineserver that scripts/with_wine.sh
# set up, or in a private Xvfb when there is no display.
set -euo pipefail
bundle="$1" work="$2" stress_exe="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
title="Vorna Suite Remote Control"
exe="vorna_suite_remote_control.exe"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 2880x1800x24" bash "$0" "$@"
fi
# shellcheck source=cmake/wine_env.sh
source "$here/cmake/wine_env.sh"
ve_wine_prepare_prefix
ve_wine_start_server
rm -rf "$work" && mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
wine_quiet() { timeout 60 wine64 "$@" </dev/null >/dev/null 2>&1; }
desktop_key='HKCU\Control Panel\Desktop'
personalize_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
set_dpi() { wine_quiet reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f || fail "cannot set LogPixels"; }
pid=""
# Leave no program running and the prefix at the system's default DPI, whatever happens.
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wine_quiet reg delete "$desktop_key" /v LogPixels /f || true
  wine_quiet reg delete "$personalize_key" /v AppsUseLightTheme /f || true
}
trap cleanup EXIT

# Prints "x y width height" of the X window titled $title, or nothing when there is none. With
# Wine drawing the frame itself (Managed=N) the X window is the whole Windows window.
geometry() {
  local info
  info=$(xwininfo -name "$title" 2>/dev/null) || return 0
  awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2} /^ *Width/ {w=$2}
           /^ *Height/ {h=$2} END {print x+0, y+0, w+0, h+0}' <<<"$info"
}
map_state() {
  { xwininfo -name "$title" 2>/dev/null || true; } | awk -F: '/Map State/ {gsub(/ /, "", $2); print $2}'
}

# Standard deviation of the crop's grey levels (0 to 1): text makes it high, a plain bar low.
spread() { convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:standard_deviation]" info:; }
# Fraction of the crop's pixels lighter than half grey.
light_fraction() { convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -format "%[fx:mean]" info:; }

# Usage: start_app NAME. Starts the program and waits until its window is shown.
start_app() {
  local log="$work/run_$1.txt" states="$work/states_$1.txt"
  # A window of the run before may still be going away: it must not stand in for this one.
  for _ in $(seq 1 200); do
    xwininfo -name "$title" >/dev/null 2>&1 || break
    sleep 0.05
  done
  xwininfo -name "$title" >/dev/null 2>&1 && fail "$1: a window titled '$title' is still there from the run before"
  (cd "$bundle" && exec timeout 120 wine64 "./$exe" >"$log" 2>&1) &
  pid=$!
  # Until the first frame the window exists but is not mapped; record what X saw.
  local state=""
  for _ in $(seq 1 1200); do
    state=$(map_state)
    [ -n "$state" ] && echo "$state" >>"$states"
    [ "$state" = IsViewable ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ "$state" = IsViewable ] || fail "$1: no visible window titled '$title' (last state '$state')"
}

# Usage: run_at_dpi DPI X Y WIDTH HEIGHT taskkill|alt+F4 [stress]
run_at_dpi() {
  local dpi="$1" x="$2" y="$3" w="$4" h="$5" close="$6" stress="${7:-}"
  set_dpi "$dpi"
  start_app "$dpi"

  read -r gx gy gw gh <<<"$(geometry)"
  [ "$gx $gy $gw $gh" = "$x $y $w $h" ] ||
    fail "$dpi DPI: window at ($gx, $gy) ${gw}x$gh, expected ($x, $y) ${w}x$h"

  # The caption shows the title at its left and nothing in its middle (whatever colours the
  # active or inactive caption has); the client area shows the app's light surface. The X server
  # may take a moment to show what was drawn.
  local shot="$work/screenshot_$dpi.png" ok=""
  local bar_h=$((12 * dpi / 96)) bar_y=$((y + 4 * dpi / 96))
  local title_crop="$((w / 4))x$bar_h+$((x + 24 * dpi / 96))+$bar_y"
  local plain_crop="$((w / 4))x$bar_h+$((x + w / 2))+$bar_y"
  local client_crop="$((w / 2))x$((h / 4))+$((x + w / 4))+$((y + h / 2))"
  local text plain client
  for _ in $(seq 1 50); do
    import -window root "$shot"
    text=$(spread "$shot" "$title_crop")
    plain=$(spread "$shot" "$plain_crop")
    client=$(light_fraction "$shot" "$client_crop")
    awk -v t="$text" -v p="$plain" -v c="$client" 'BEGIN { exit !(t > 0.05 && p < 0.01 && c > 0.9) }' && ok=1 && break
    sleep 0.1
  done
  [ -n "$ok" ] || fail "$dpi DPI: caption spread $text with the title, $plain without; light client $client"

  # Sizes from minimized and 0 x 0 to larger than the screen, then bursts of input; the app must
  # still answer and show its surface at its first size.
  if [ -n "$stress" ]; then
    timeout 120 wine64 "$stress_exe" "$title" >"$work/stress_$dpi.txt" 2>&1 </dev/null ||
      fail "$dpi DPI: stress: $(cat "$work/stress_$dpi.txt")"
    kill -0 "$pid" 2>/dev/null || fail "$dpi DPI: the app ended during the stress"
    ok=""
    for _ in $(seq 1 50); do
      import -window root "$shot"
      client=$(light_fraction "$shot" "$client_crop")
      awk -v c="$client" 'BEGIN { exit !(c > 0.9) }' && ok=1 && break
      sleep 0.1
    done
    [ -n "$ok" ] || fail "$dpi DPI: after the stress the client area is light in only $client of it"
    read -r gx gy gw gh <<<"$(geometry)"
    [ "$gx $gy $gw $gh" = "$x $y $w $h" ] ||
      fail "$dpi DPI: after the stress the window is at ($gx, $gy) ${gw}x$gh, expected ($x, $y) ${w}x$h"
  fi

  # Closed as a user would: WM_CLOSE, then WM_DESTROY and the quit message. Alt+F4 goes to the
  # engine's view, which has the focus, and on through the system's key handling.
  if [ "$close" = taskkill ]; then
    wine_quiet taskkill /im "$exe" || fail "$dpi DPI: taskkill could not ask the program to close"
  else
    # xdotool may report an error once the window is gone before the key releases reach it:
    # judge by the program ending instead, and press again if it has not.
    local id
    for _ in $(seq 1 10); do
      id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ {print $4}') || true
      [ -n "$id" ] && { xdotool key --window "$id" alt+F4 >/dev/null 2>&1 || true; }
      timeout 2 tail --pid="$pid" -f /dev/null && break
    done
  fi
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" = 0 ] || fail "$dpi DPI: exit code $rc after closing, expected 0"
  # The next run must not find this run's X window under the same title.
  for _ in $(seq 1 100); do
    xwininfo -name "$title" >/dev/null 2>&1 || break
    sleep 0.05
  done
  echo "$dpi DPI: window ($gx, $gy) ${gw}x$gh, caption spread $text (plain $plain), closed by $close, exit code 0"
}

run_at_dpi 96 10 10 1280 720 taskkill stress
run_at_dpi 144 15 15 1920 1080 alt+F4

# ---- Without data/app.so: exit code 1 and no window -----------------------------------------
set_dpi 96
broken="$work/bundle_without_app"
cp -r "$bundle" "$broken"
rm "$broken/data/app.so"
(cd "$broken" && exec timeout 120 wine64 "./$exe" >"$work/run_without_app.txt" 2>&1) &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  [ "$(map_state)" = IsViewable ] && fail "a window was shown although the program could not be loaded"
  sleep 0.05
done
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" = 1 ] || fail "exit code $rc without data/app.so, expected 1"
echo "without data/app.so: exit code 1, no window"

# ---- With data/app.so cut short (an interrupted copy): exit code 1, one line, no window --------
head -c 4096 "$bundle/data/app.so" >"$broken/data/app.so"
(cd "$broken" && exec timeout 120 wine64 "./$exe" >"$work/run_cut_app.txt" 2>&1) &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
  [ "$(map_state)" = IsViewable ] && fail "a window was shown although the program was cut short"
  sleep 0.05
done
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" = 1 ] || fail "exit code $rc with data/app.so cut short, expected 1"
grep -q "app.so: the file is cut short" "$work/run_cut_app.txt" ||
  fail "no line naming the cut-short program: $(cat "$work/run_cut_app.txt")"
echo "with data/app.so cut short: exit code 1, no window, one line naming it"
