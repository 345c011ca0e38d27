#pragma once
// The hints overlay: every control on the current screen that carries a tooltip, is really
// visible and is on top gets its tooltip text in a badge beside it.
//
// show(context) is the one way in (the app bar's "Show hints" action calls it with the bar's
// context). It finds the hints; with none it shows the notification "No hints on this screen.";
// otherwise it moves them into the root navigator overlay's coordinates and pushes the overlay
// route there. Its future completes when the overlay has closed, or at once when none opened.
//
// find(context) is the discovery: a pure query over the screen as last laid out. It searches the
// route that encloses `context` (the whole tree when there is none) for tooltip components
// (exactly ve::Tooltip) whose trimmed message is not empty, whose render box is attached, laid
// out and shows at least 2 x 2 of itself in the view, that no offstage box, zero opacity or
// animated opacity at zero hides, and that are front-most at 6 or more of 9 probe points. Equal
// messages whose centres lie less than 4 apart count once (the first met). The result is in
// reading order: a centre more than 8 higher comes first; within 8, left to right.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/components/core/element.h"
#include "engine/runtime/future.h"
#include "packages/vorna_ui/src/vorna_hints_hint.h"

namespace ve {
class RenderBox;
class Tooltip;
class TreeView;
}  // namespace ve

namespace vorna_ui {

class VornaHints {
 public:
  VornaHints() = delete;

  static ve::Future<void> show(ve::BuildContext& context);
  static std::vector<Hint> find(ve::BuildContext& context);

  // Sorts into reading order with an insertion sort: the order is not transitive (centres that
  // step down 5 at a time pair up into rows but form no single row), so a library sort could
  // misbehave; this one cannot, and keeps hints that compare equal in their order.
  static void sortInReadingOrder(std::vector<Hint>& hints);

  // Called instead of show()'s own work while set (tests of what calls show()). Returns the hook
  // it replaces; an empty function removes it.
  using ShowHook = std::function<void(ve::BuildContext&)>;
  static ShowHook setShowHookForTesting(ShowHook hook);

 private:
  static ShowHook& showHook();
  // `view` is the view numbered `viewId`, or no view of that number is shown at all.
  static std::optional<Hint> hint(ve::BuildContext& element, const ve::Tooltip& tooltip, const ve::Rect& viewRect,
                                  int64_t viewId, ve::TreeView& view);
  static bool invisible(const ve::RenderBox& box);
  static bool onTop(const ve::RenderBox& box, const ve::Rect& clipped, int64_t viewId, ve::TreeView& view);
};

}  // namespace vorna_ui
