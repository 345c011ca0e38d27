#pragma once
// What a component tree asks of the view it is shown in, beyond pixels and input: the mouse
// cursor's shape and the system clipboard. The embedding layer implements it for each
// platform view and hands it to the binding; tests hand in a fake.
//
// Calls come on the UI thread.
#include <functional>

#include "engine/rendering/mouse_cursor.h"

namespace ve {

enum class ClipboardAnswer { hasText, noText, failed };

class ViewServices {
 public:
  // Shows `cursor` while the mouse is over the view, until the next call.
  virtual void setMouseCursor(MouseCursor cursor) = 0;
  // Asks whether the system clipboard holds text. `answer` runs exactly once, later and on the
  // UI thread, or never when the services go away first; failed stands for every way the
  // question could not be answered (no clipboard, no reply in time, a refusal).
  virtual void queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) = 0;

 protected:
  ~ViewServices() = default;
};

}  // namespace ve
