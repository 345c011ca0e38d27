#pragma once
// What the system draws over or around an app bar on platforms that have a status bar and a
// navigation bar: their colours and whether their icons are light or dark. A desktop window
// has neither; the style is still kept in the theme so that the same theme serves the suite's
// mobile apps, and a desktop host may ignore it.
#include "engine/base/color.h"
#include "engine/base/view_metrics.h"

namespace ve {

struct SystemOverlayStyle {
  Color statusBarColor = colors::transparent;
  Brightness statusBarIconBrightness = Brightness::dark;  // the icons' own brightness
  Color navigationBarColor = colors::black;
  Brightness navigationBarIconBrightness = Brightness::light;

  // Light icons, for dark app bars (a dark scheme), with a transparent status bar.
  static constexpr SystemOverlayStyle lightContent() {
    return {colors::transparent, Brightness::light, colors::black, Brightness::light};
  }
  // Dark icons, for light app bars (a light scheme), with a transparent status bar.
  static constexpr SystemOverlayStyle darkContent() {
    return {colors::transparent, Brightness::dark, colors::black, Brightness::light};
  }
  // The style that keeps the icons readable on a background of this brightness.
  static constexpr SystemOverlayStyle forBackground(Brightness background) {
    return background == Brightness::dark ? lightContent() : darkContent();
  }
  bool operator==(const SystemOverlayStyle&) const = default;
};

}  // namespace ve
