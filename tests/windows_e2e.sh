#!/usr/bin/env bash
# Usage: windows_e2e.sh BUNDLE_DIR WORK_DIR STRESS_EXE WINDOW_EXE SNAPSHOT_EXE
# Runs the Windows bundle under Wine: in the display and wineserver that scripts/with_wine.sh
# set up, or in a private Xvfb when there is no display. The window's client pixels, read from
# inside Wine (WINDOW_EXE), must equal what the renderer (SNAPSHOT_EXE, the same engine built for
# Windows) draws of the same program at the same size, pixel ratio and brightness.
set -euo pipefail
bundle="$1" work="$2" stress_exe="$3" window_exe="$4" snapshot_exe="$5"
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
# The renderer sits in the build tree; the engine DLL it links, in the bundle.
bundle_windows="Z:${bundle//\//\\}"
export WINEPATH="$bundle_windows${WINEPATH:+;$WINEPATH}"

fail() { echo "FAIL: $*" >&2; exit 1; }
wine_quiet() { timeout 60 wine64 "$@" </dev/null >/dev/null 2>&1; }
desktop_key='HKCU\Control Panel\Desktop'
personalize_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
set_dpi() { wine_quiet reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f || fail "cannot set LogPixels"; }
# A run cut short may have left the prefix dark: each run states its mode before it starts.
set_app_mode() {
  wine_quiet reg add "$personalize_key" /v AppsUseLightTheme /t REG_DWORD /d "$([ "$1" = light ] && echo 1 || echo 0)" /f ||
    fail "cannot set AppsUseLightTheme"
}
pid=""
# Leave no program running and the prefix light at the system's default DPI, whatever happens.
holder=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  wine_quiet reg delete "$desktop_key" /v LogPixels /f || true
  wine_quiet reg add "$personalize_key" /v AppsUseLightTheme /t REG_DWORD /d 1 /f || true
}
trap cleanup EXIT
# A run cut short may have left the prefix at another DPI, and Wine's desktop process, started
# with the server, keeps the DPI it found then (windows restored from minimized come back scaled
# by it): remove the leftover and start the server and its desktop again.
if wine_quiet reg query "$desktop_key" /v LogPixels; then
  wine_quiet reg delete "$desktop_key" /v LogPixels /f || fail "cannot remove a left-over LogPixels"
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -w >/dev/null 2>&1 || true
  ve_wine_start_server
fi
window() { timeout 60 wine64 "$window_exe" "$title" "$@" </dev/null 2>>"$work/window_errors.txt"; }
# Wine's desktop process stays up for the whole run instead of starting again for each program
# (see hold-desktop in windows_e2e_window.c): on a loaded machine a program's first window could
# otherwise outwait that start and fail.
wine64 "$window_exe" - hold-desktop </dev/null >/dev/null 2>>"$work/window_errors.txt" &
holder=$!

# Usage: render NAME WIDTHxHEIGHT RATIO light|dark [app_snapshot input...]. Writes
# $work/NAME.renderer.png: the program after the same input, settled.
render() {
  local name="$1" size="$2" ratio="$3" mode="$4"
  shift 4
  timeout 60 wine64 "$snapshot_exe" --bundle "$bundle_windows" --size "$size" --ratio "$ratio" --brightness "$mode" \
    "$@" --out "$work/$name.renderer.png" </dev/null >/dev/null 2>"$work/$name.renderer.txt" ||
    fail "$name: the renderer failed: $(cat "$work/$name.renderer.txt")"
}

# Usage: expect_client_matches_renderer NAME RATIO light|dark [app_snapshot input...]. The
# window may not have drawn its last frame yet (or Wine not shown it), or be in the middle of a
# fade: capture again until it matches, for up to 15 s. A step that fails leaves its capture,
# the renderer's picture and their difference in $work.
expect_client_matches_renderer() {
  local name="$1" ratio="$2" mode="$3" size actual="$work/$1.window.png" result="" deadline=$((SECONDS + 15))
  shift 3
  size=$(window client-size | tr -d '\r') ||
    fail "$name: no window to read the client size of ($(tail -n1 "$work/window_errors.txt"); the app" \
      "$(kill -0 "$pid" 2>/dev/null && echo runs || echo ended))"
  render "$name" "$size" "$ratio" "$mode" "$@"
  while true; do
    if window capture "$work/$name.window.ppm" >/dev/null && convert "$work/$name.window.ppm" "$actual"; then
      result=$(bash "$here/tests/compare_pictures.sh" "$actual" "$work/$name.renderer.png" 0) && break
    fi
    ((SECONDS < deadline)) || fail "$name: the ${size} client area differs from the renderer's picture:" \
      "$(awk 'NF == 2 { print $1 " pixels differ, by up to " $2 " per channel"; next } { print }' \
        <<<"${result:-no capture: $(tail -n1 "$work/window_errors.txt")}");" \
      "mean level $(convert "$actual" -format "%[fx:mean]" info: 2>/dev/null || echo none) (0 is all black);" \
      "see $actual, $work/$name.renderer.png and ${actual%.png}.diff.png"
    sleep 0.2
  done
  rm -f "$work/$name.window.ppm"
  echo "$name: the ${size} client area equals the renderer's picture (${ratio}x, $mode${*:+, after $*})"
}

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

# Usage: start_app NAME. Starts the program and waits until its window is shown.
start_app() {
  local log="$work/run_$1.txt" states="$work/states_$1.txt"
  # A window of the run before may still be going away: it must not stand in for this one.
  for _ in $(seq 1 200); do
    xwininfo -name "$title" >/dev/null 2>&1 || break
    sleep 0.05
  done
  xwininfo -name "$title" >/dev/null 2>&1 && fail "$1: a window titled '$title' is still there from the run before"
  # The app logs its lifecycle and start-up, and Wine its own errors: a run that ends early says
  # how far it came.
  (cd "$bundle" && VE_DEBUG_LIFECYCLE=1 VE_TRACE_STARTUP=1 WINEDEBUG=err+all exec timeout 120 wine64 "./$exe" >"$log" 2>&1) &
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
  if [ "$state" != IsViewable ]; then
    local rc=running
    kill -0 "$pid" 2>/dev/null || { rc=0; wait "$pid" || rc=$?; pid=""; }
    fail "$1: no visible window titled '$title' (last state '$state', the app: $rc): $(tr '\n' ' ' <"$log")"
  fi
}

# Usage: close_app NAME taskkill|alt+F4. Closes the program as a user would (WM_CLOSE, then
# WM_DESTROY and the quit message) and checks that it ends with exit code 0. Alt+F4 goes to the
# engine's view, which has the focus, and on through the system's key handling.
close_app() {
  if [ "$2" = taskkill ]; then
    wine_quiet taskkill /im "$exe" || fail "$1: taskkill could not ask the program to close"
  else
    # xdotool may report an error once the window is gone before the key releases reach it:
    # judge by the program ending instead, and press again if it has not.
    local id
    for _ in $(seq 1 10); do
      id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ {print $4}') || true
      [ -n "$id" ] && { xdotool key --window "$id" alt+F4 >/dev/null 2>&1 || true; }
      timeout 2 tail --pid="$pid" -f /dev/null && break
    done
    # xdotool presses the keys of the focused window through the X server itself, and the
    # releases got lost with the window: without them Alt and F4 stay down in the server, and
    # Wine hands that state to the next window that takes the focus, which then closes at once.
    xdotool keyup alt F4 >/dev/null 2>&1 || true
  fi
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" = 0 ] || fail "$1: exit code $rc after closing, expected 0"
  # The next run must not find this run's X window under the same title.
  for _ in $(seq 1 100); do
    xwininfo -name "$title" >/dev/null 2>&1 || break
    sleep 0.05
  done
}

# Usage: hints_by_input. The hints overlay of the 96 DPI window at its first size: opened by a
# click on "Show hints" (the app bar's last action, 24 pixels from the right), closed by Escape,
# opened by Tab then Enter after a click on the page's empty part has taken the focus, closed
# again. Each state is compared with the renderer after the same input; the comparison waits
# for the overlay's fade as for any frame. The pointer stays where it last clicked, in the
# window as in the renderer.
hints_by_input() {
  local size cw ch button page
  size=$(window client-size | tr -d '\r') || fail "hints: no window to read the client size of"
  cw=${size%x*} ch=${size#*x}
  button="$((cw - 24)) 28" page="$((cw / 2)) $((ch * 5 / 6))"
  send() { window "$@" || fail "hints: cannot send '$*' to the window: $(tail -n1 "$work/window_errors.txt")"; }
  # A click that misses the button would make every step below compare the page with itself.
  render hints_aim "$size" 1 light
  render hints_aimed "$size" 1 light --click "${button/ /,}"
  bash "$here/tests/compare_pictures.sh" "$work/hints_aimed.renderer.png" "$work/hints_aim.renderer.png" 0 >/dev/null &&
    fail "hints: the renderer shows no overlay after a click at ($button); see $work/hints_aimed.renderer.png"
  rm -f "$work/hints_aimed.renderer.diff.png"

  send click $button
  expect_client_matches_renderer hints_by_mouse 1 light --click "${button/ /,}"
  send key escape
  expect_client_matches_renderer hints_closed_by_escape 1 light --click "${button/ /,}" --key escape
  send click $page
  send key tab
  send key enter
  expect_client_matches_renderer hints_by_keyboard 1 light --click "${button/ /,}" --key escape \
    --click "${page/ /,}" --key tab --key enter
  # Closed, the focus is back on "Show hints"; a click on the page takes it away once the
  # overlay has gone, not while it fades out over the page.
  send key escape
  expect_client_matches_renderer hints_closed_again 1 light --click "${button/ /,}" --key escape \
    --click "${page/ /,}" --key tab --key enter --key escape
  send click $page
  expect_client_matches_renderer hints_closed 1 light
}

# Usage: run_at_dpi DPI X Y WIDTH HEIGHT taskkill|alt+F4 [stress]
run_at_dpi() {
  local dpi="$1" x="$2" y="$3" w="$4" h="$5" close="$6" stress="${7:-}"
  local ratio
  ratio=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
  set_dpi "$dpi"
  set_app_mode light
  start_app "$dpi"

  read -r gx gy gw gh <<<"$(geometry)"
  [ "$gx $gy $gw $gh" = "$x $y $w $h" ] ||
    fail "$dpi DPI: window at ($gx, $gy) ${gw}x$gh, expected ($x, $y) ${w}x$h"

  # The caption shows the title at its left and nothing in its middle (whatever colours the
  # active or inactive caption has). The X server may take a moment to show what was drawn.
  local shot="$work/screenshot_$dpi.png" ok=""
  local bar_h=$((12 * dpi / 96)) bar_y=$((y + 4 * dpi / 96))
  local title_crop="$((w / 4))x$bar_h+$((x + 24 * dpi / 96))+$bar_y"
  local plain_crop="$((w / 4))x$bar_h+$((x + w / 2))+$bar_y"
  local text plain
  for _ in $(seq 1 50); do
    import -window root "$shot"
    text=$(spread "$shot" "$title_crop")
    plain=$(spread "$shot" "$plain_crop")
    awk -v t="$text" -v p="$plain" 'BEGIN { exit !(t > 0.05 && p < 0.01) }' && ok=1 && break
    sleep 0.1
  done
  [ -n "$ok" ] || fail "$dpi DPI: caption spread $text with the title, $plain without"
  expect_client_matches_renderer "start_$dpi" "$ratio" light

  if [ -n "$stress" ]; then
    hints_by_input
    # A narrow client re-lays the app, and back at the first size it is as it was.
    local first
    first=$(window client-size | tr -d '\r')
    window set-client-size 300 400 || fail "$dpi DPI: cannot size the client area to 300 x 400"
    expect_client_matches_renderer "narrow_$dpi" "$ratio" light
    window set-client-size "${first%x*}" "${first#*x}" || fail "$dpi DPI: cannot size the client area back to $first"
    expect_client_matches_renderer "restored_$dpi" "$ratio" light

    # Sizes from minimized and 0 x 0 to larger than the screen, then bursts of input; the app
    # must still answer and show what it showed at its first size.
    timeout 120 wine64 "$stress_exe" "$title" >"$work/stress_$dpi.txt" 2>&1 </dev/null ||
      fail "$dpi DPI: stress: $(cat "$work/stress_$dpi.txt")"
    kill -0 "$pid" 2>/dev/null || fail "$dpi DPI: the app ended during the stress"
    read -r gx gy gw gh <<<"$(geometry)"
    [ "$gx $gy $gw $gh" = "$x $y $w $h" ] ||
      fail "$dpi DPI: after the stress the window is at ($gx, $gy) ${gw}x$gh, expected ($x, $y) ${w}x$h"
    expect_client_matches_renderer "after_stress_$dpi" "$ratio" light
  fi

  close_app "$dpi DPI" "$close"
  echo "$dpi DPI: window ($gx, $gy) ${gw}x$gh, caption spread $text (plain $plain), closed by $close, exit code 0"
}

run_at_dpi 96 10 10 1280 720 taskkill stress
run_at_dpi 144 15 15 1920 1080 alt+F4

# ---- Dark at start, light while it runs: the background blends over several frames ----------
set_dpi 96
set_app_mode dark
start_app dark
expect_client_matches_renderer dark 1 dark
# The probe: the first of a few points where the light and dark pictures differ.
size=$(window client-size | tr -d '\r')
cw=${size%x*} ch=${size#*x}
render light_end "$size" 1 light
probe="" dark_colour="" light_colour=""
colour_at() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
for point in "$((cw - 2)) $((ch - 2))" "2 $((ch - 2))" "$((cw / 2)) $((ch / 2))" "$((cw - 2)) 2"; do
  read -r px py <<<"$point"
  dark_colour=$(colour_at "$work/dark.renderer.png" "$px" "$py")
  light_colour=$(colour_at "$work/light_end.renderer.png" "$px" "$py")
  [ "$dark_colour" != "$light_colour" ] && { probe="$px $py"; break; }
done
[ -n "$probe" ] || fail "the light and dark pictures agree at every probe point"
# Sampled from inside Wine, with the switch made by the probe itself after its first sample; the
# probe ends once the pixel has held still for half a second after changing.
window probe "$px" "$py" 10000 light >"$work/switch_colours.txt" ||
  fail "probing the switch to light: $(cat "$work/window_errors.txt")"
colours=$(awk '{print $2}' "$work/switch_colours.txt" | tr -d '\r')
first=$(head -n1 <<<"$colours") last=$(tail -n1 <<<"$colours")
between=$(grep -cv -e "^$dark_colour\$" -e "^$light_colour\$" <<<"$colours" || true)
[ "$first" = "$dark_colour" ] && [ "$last" = "$light_colour" ] && [ "$between" -ge 1 ] ||
  fail "switching to light at ($probe): expected #$dark_colour, blended colours, then #$light_colour;" \
    "saw: $(tr '\n' ' ' <"$work/switch_colours.txt")"
expect_client_matches_renderer light_end 1 light
close_app dark taskkill
echo "dark at start (#$first at $probe), then light (#$last) with $between blended colours seen on the way"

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
# Wine's own errors are kept too: when the line is missing they say what went wrong.
(cd "$broken" && WINEDEBUG=err+all exec timeout 120 wine64 "./$exe" >"$work/run_cut_app.txt" 2>&1) &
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
  fail "no line naming the cut-short program (exit code $rc): $(cat "$work/run_cut_app.txt")"
echo "with data/app.so cut short: exit code 1, no window, one line naming it"
