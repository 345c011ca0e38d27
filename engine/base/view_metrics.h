#pragma once
// What a platform view knows about itself and the system, handed to the components layer,
// which turns it into media data. Sizes are physical pixels; insets are logical pixels.
#include "engine/base/geometry.h"

namespace ve {

enum class Brightness { light, dark };

struct ViewMetrics {
  Size physicalSize;
  double devicePixelRatio = 1.0;
  EdgeInsets padding;      // safe-area insets
  EdgeInsets viewInsets;   // parts covered by system UI such as an on-screen keyboard
  double textScaleFactor = 1.0;
  Brightness platformBrightness = Brightness::light;
  bool alwaysUse24HourFormat = false;
  bool disableAnimations = false;
  bool operator==(const ViewMetrics&) const = default;
};

}  // namespace ve
