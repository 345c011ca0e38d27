#include "engine/material/dynamic_color/tonal_palette.h"

#include <cmath>

#include "engine/material/dynamic_color/hct_solver.h"
#include "engine/material/dynamic_color/rounding.h"

namespace ve::dynamic_color {
namespace {

bool isYellow(double hue) { return hue >= 105 && hue < 125; }

Color average(Color a, Color b) {
  auto mid = [](int x, int y) { return int(roundHalfUp((x + y) / 2.0)); };
  return Color::fromARGB(255, mid(a.red(), b.red()), mid(a.green(), b.green()), mid(a.blue(), b.blue()));
}

}  // namespace

Color TonalPalette::tone(double t) const {
  // Solved directly, yellow's tone 99 comes out a dull cream: the palette takes the mean of
  // its neighbours instead, as the published palettes do.
  if (t == 99 && isYellow(hue)) return average(tone(98), tone(100));
  return solveHct(hue, chroma, t);
}

}  // namespace ve::dynamic_color
