#!/usr/bin/env bash
# Compares a capture of a real window with what the renderer drew, pixel for pixel.
# Usage: compare_pictures.sh ACTUAL.png EXPECTED.png TOLERANCE
# A pixel differs when one of its colour channels is more than TOLERANCE (0-255) apart; alpha is
# ignored (a window's capture has none). Prints "<differing pixels> <largest channel difference>"
# and exits 0 when no pixel differs. Otherwise it writes ACTUAL's name with .diff.png (differing
# pixels red over a faded copy of EXPECTED) and exits 1; pictures of different sizes exit 2.
set -euo pipefail
actual="$1" expected="$2" tolerance="$3"
size() { identify -format "%wx%h" "$1"; }
if [ "$(size "$actual")" != "$(size "$expected")" ]; then
  echo "size $(size "$actual") against $(size "$expected")"
  exit 2
fi
# The largest channel difference of each pixel, as a grey picture, and its pixels above the
# tolerance in white.
delta="${actual%.png}.delta.miff" above="${actual%.png}.above.miff"
trap 'rm -f "$delta" "$above"' EXIT
convert "$actual" "$expected" -alpha off -compose difference -composite -separate \
  -evaluate-sequence max "$delta"
threshold=$(awk -v t="$tolerance" 'BEGIN { print (t + 0.5) / 255 * 100 }')
convert "$delta" -threshold "$threshold%" "$above"
count=$(convert "$above" -format "%[fx:round(mean*w*h)]" info:)
largest=$(convert "$delta" -format "%[fx:round(255*maxima)]" info:)
echo "$count $largest"
[ "$count" = 0 ] && exit 0
convert "$expected" -alpha off -fill white -colorize 70% \
  \( "$above" -fill red -opaque white -transparent black \) -compose over -composite "${actual%.png}.diff.png"
exit 1
