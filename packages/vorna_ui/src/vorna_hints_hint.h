#pragma once
// One hint: a control's tooltip message and the control's rectangle on screen.
//
// The message is trimmed and never empty; the rectangle is in logical pixels and at least
// 2 x 2. Discovery gives rectangles in the view's coordinates; the overlay moves them into
// its own before laying badges out. A plain value: copy it freely.
#include <string>

#include "engine/base/geometry.h"

namespace vorna_ui {

struct Hint {
  std::string message;
  ve::Rect rect;

  // The centre as the hint rules compare it: left + width / 2, top + height / 2.
  ve::Offset centre() const { return {rect.left + rect.width() / 2, rect.top + rect.height() / 2}; }
  bool operator==(const Hint&) const = default;
};

}  // namespace vorna_ui
