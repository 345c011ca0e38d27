#pragma once
// The one way for any component to tell the user something in passing: a banner at the top of
// the window with a countdown that can be paused, and a "Dismiss" button.
//
// Not built yet: show() does nothing for now.
#include <string>

#include "engine/components/core/element.h"

namespace vorna_ui {

class NotificationBar {
 public:
  NotificationBar() = delete;

  static void show(ve::BuildContext& context, const std::string& text);
};

}  // namespace vorna_ui
