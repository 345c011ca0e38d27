#pragma once
// A popup menu: its rows on a raised surface, placed at an anchor like a desktop menu, over a
// clear barrier that closes it when tapped.
//
// Placement: the menu's top edge at the anchor's top; its left edge at the anchor's left when
// the anchor lies in the left half of the screen, its right edge at the anchor's right
// otherwise; then moved to stay 8 inside the screen and its safe-area padding. It is as wide
// as its widest row, within the theme's minimum and maximum width, and as tall as its rows
// unless the screen is shorter, in which case it scrolls (without a scrollbar).
//
// Keyboard: the first enabled row takes the focus when the menu opens; Down and Up move
// between the enabled rows (wrapping), Home and End go to the first and last, and a menu that
// scrolls brings the row it moved to into view; Enter or Space choose; Escape closes. When it
// closes, the focus goes back to where it was.
//
// showMenu's future completes with the chosen row's value, or empty when the menu is closed
// without a choice.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/components/navigation/popup_route.h"
#include "engine/material/popup_menu_item.h"

namespace ve {

class FocusNode;
class ScrollController;

class PopupMenuRoute final : public PopupRoute {
 public:
  // `anchor` is in the coordinates of the navigator's overlay.
  PopupMenuRoute(Rect anchor, std::vector<PopupMenuItemRef> items, std::string barrierLabel);

  static constexpr Duration kEnterDuration = std::chrono::milliseconds(150);
  static constexpr Duration kExitDuration = std::chrono::milliseconds(100);
  // The least distance between the menu and the screen's edges (and safe-area padding).
  static constexpr double kScreenMargin = 8;

  const Rect anchor;
  const std::vector<PopupMenuItemRef> items;

  Duration transitionDuration() const override { return kEnterDuration; }
  Duration reverseTransitionDuration() const override { return kExitDuration; }
  bool barrierDismissible() const override { return true; }
  std::string barrierLabel() const override { return barrierLabel_; }
  void dispose() override;

 protected:
  // The page fades the menu in and out itself (no separate transition).
  ComponentRef buildPage(BuildContext& context, const std::shared_ptr<AnimationController>& animation) override;

 private:
  friend class PopupMenuKeys;
  // Moves the focus to the next or previous enabled row (wrapping), or to the first or last;
  // false when no row is enabled.
  enum class Move { next, previous, first, last };
  bool moveFocus(Move move);
  // Scrolls the rows so that row `index` is in view.
  void reveal(size_t index);

  std::string barrierLabel_;
  std::vector<std::shared_ptr<FocusNode>> rowNodes_;  // one per row, in order
  std::shared_ptr<ScrollController> scroll_;
  EdgeInsets listPadding_;  // around the rows, as last built
};

// Shows a menu of `items` at `anchor` (in the coordinates of the overlay of the navigator that
// encloses `context`). An empty list shows nothing and completes at once with no value.
Future<std::any> showMenu(BuildContext& context, Rect anchor, std::vector<PopupMenuItemRef> items);

}  // namespace ve
