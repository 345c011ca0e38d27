#pragma once
// The scrolling keys: the arrows along the scrollable's axis move a step, Page Up and Page
// Down most of a viewport, Home and End to the ends. Keys act on down and repeat, not on up,
// and not with Control, Alt or Meta held (those belong to shortcuts). The arrows follow what
// the user sees: the down arrow shows what lies below, whichever way the content runs.
#include <optional>

#include "engine/base/input_event.h"
#include "engine/rendering/viewport_offset.h"

namespace ve {

class ScrollPosition;

class ScrollKeyboardActions {
 public:
  ScrollKeyboardActions() = delete;

  static constexpr double kArrowStep = 50;         // logical pixels
  static constexpr double kPageFraction = 0.8;     // of the viewport's extent

  // Where `event` moves a scrollable with these metrics, or none when it is no scrolling key
  // for it (or it would not move).
  static std::optional<double> targetFor(const KeyEvent& event, const ScrollMetrics& metrics);
  // Scrolls `position` there (animated briefly); true when the key was used.
  static bool handle(const KeyEvent& event, ScrollPosition& position);
};

}  // namespace ve
