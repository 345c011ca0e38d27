/*
 * Opens a menu as a route, places it by its anchor and moves the focus through its rows.
 * showMenu() pushes the route, whose future completes when a row or a dismissal pops it.
 * buildPage() pairs each row with a focus node, and the menu's keys lead to moveFocus(), which
 * focuses a row and has reveal() scroll it into view. Rows and nodes share one index throughout,
 * and reveal() relies on the list padding that buildPage() stored.
 */
#include "engine/material/popup_menu_route.h"

#include <algorithm>

#include "engine/components/basic/custom_single_child_layout.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/intrinsic.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/media_data.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus.h"
#include "engine/components/navigation/navigator.h"
#include "engine/components/scrolling/scroll_behavior.h"
#include "engine/components/scrolling/scroll_controller.h"
#include "engine/components/scrolling/scroll_position.h"
#include "engine/components/scrolling/single_child_scroll_view.h"
#include "engine/material/material_localizations.h"
#include "engine/material/popup_menu_slot_p.h"
#include "engine/material/popup_menu_surface_p.h"
#include "engine/material/theme.h"
#include "engine/runtime/event_loop.h"

namespace ve {
namespace {

// Places the menu at its anchor, inside the screen less its margins.
class MenuPlacement final : public SingleChildLayoutDelegate {
 public:
  MenuPlacement(Rect anchor, EdgeInsets insets) : anchor_(anchor), insets_(insets) {}

  BoxConstraints constraintsForChild(const BoxConstraints& c) const override {
    // The menu may be smaller than this but not larger: with insets of 8 on each side, a screen
    // 360 wide leaves at most 344. The floor of 0 keeps the limits valid on a screen narrower than
    // its insets.
    return BoxConstraints::loose(
        {std::max(0.0, c.maxWidth - insets_.horizontal()), std::max(0.0, c.maxHeight - insets_.vertical())});
  }

  Offset positionForChild(Size size, Size child) const override {
    // A menu in the left half lines up with the anchor's left edge and grows rightwards, otherwise
    // it lines up with the right edge and grows leftwards. Take a screen 360 wide, an anchor from
    // 316 to 356, a menu 200 wide and insets of 8: the centre 336 is past 180, so x starts at 156,
    // and the clamp below brings it to 152.
    const bool leftHalf = anchor_.center().dx < size.width / 2;
    double x = leftHalf ? anchor_.left : anchor_.right - child.width;
    double y = anchor_.top;
    // The far edge first, so that a menu wider than the room keeps its near edge in.
    x = std::max(insets_.left, std::min(x, size.width - insets_.right - child.width));
    // A menu near the bottom slides up instead of flipping: with a top of 300, a height of 152, a
    // screen of 400 and insets of 8, y becomes 240.
    y = std::max(insets_.top, std::min(y, size.height - insets_.bottom - child.height));
    return {x, y};
  }

  bool shouldRelayout(const SingleChildLayoutDelegate& old) const override {
    // The cast is unchecked; it holds because buildPage() gives its layout no other kind of
    // delegate.
    const auto& o = static_cast<const MenuPlacement&>(old);
    return !(o.anchor_ == anchor_) || !(o.insets_ == insets_);
  }

 private:
  Rect anchor_;
  EdgeInsets insets_;
};

// The enclosing scroll behaviour, without its scrollbar: a menu's rows scroll bare.
class BarlessScrollBehavior final : public ScrollBehavior {
 public:
  // The outer behaviour must not be null, as drag devices and physics are forwarded to it without
  // a check.
  explicit BarlessScrollBehavior(std::shared_ptr<const ScrollBehavior> outer) : outer_(std::move(outer)) {}
  std::set<PointerDeviceKind> dragDevices() const override { return outer_->dragDevices(); }
  std::shared_ptr<const ScrollPhysics> physics(BuildContext& context) const override { return outer_->physics(context); }
  ComponentRef buildScrollbar(BuildContext&, ComponentRef child, const ScrollableDetails&) const override { return child; }

 private:
  std::shared_ptr<const ScrollBehavior> outer_;
};

}  // namespace

// The menu's keys, heard from whichever row has the focus.
class PopupMenuKeys {
 public:
  static KeyEventResult handle(const std::weak_ptr<PopupMenuRoute>& weak, const KeyEvent& event) {
    // Repeats pass this test, so holding an arrow key keeps stepping through the rows. Any
    // modifier leaves the key to others.
    if (event.phase == KeyPhase::up || event.modifiers != 0) return KeyEventResult::ignored;
    auto route = weak.lock();
    // A menu that is closing, or has another route above it, no longer reacts to keys.
    if (!route || !route->isCurrent()) return KeyEventResult::ignored;
    switch (event.key) {
      // The arrows, Home and End count as handled even if no row could take the focus, so they do
      // not go on to scroll the list.
      case LogicalKey::arrowDown: return route->moveFocus(PopupMenuRoute::Move::next), KeyEventResult::handled;
      case LogicalKey::arrowUp: return route->moveFocus(PopupMenuRoute::Move::previous), KeyEventResult::handled;
      case LogicalKey::home: return route->moveFocus(PopupMenuRoute::Move::first), KeyEventResult::handled;
      case LogicalKey::end: return route->moveFocus(PopupMenuRoute::Move::last), KeyEventResult::handled;
      case LogicalKey::escape:
        // Only the first press of Escape asks to close. Its repeats are swallowed, so holding the
        // key asks once.
        if (event.phase == KeyPhase::down && route->navigator()) route->navigator()->maybePop();
        return KeyEventResult::handled;
      default: return KeyEventResult::ignored;
    }
  }
};

PopupMenuRoute::PopupMenuRoute(Rect anchor, std::vector<PopupMenuItemRef> items, std::string barrierLabel)
    : PopupRoute(RouteSettings{.name = "popup menu", .arguments = {}}),
      anchor(anchor),
      items(std::move(items)),
      barrierLabel_(std::move(barrierLabel)) {
  // The parameter of the same name has already been moved from, so the loop has to read the member
  // through this->. Node i belongs to row i from here on.
  for (size_t i = 0; i < this->items.size(); ++i) rowNodes_.push_back(std::make_shared<FocusNode>("menu row"));
  scroll_ = std::make_shared<ScrollController>(0.0, "popup menu");
}

void PopupMenuRoute::dispose() {
  // The route made the scroll controller and only lends it to the scroll view, so disposing of it
  // falls to the route.
  PopupRoute::dispose();
  scroll_->dispose();
}

void PopupMenuRoute::reveal(size_t index) {
  // Before the scroll view has attached there is no position to read or move.
  if (!scroll_->hasClients()) return;
  // Rows have fixed heights, so the row's place in the list is known without asking layout.
  double top = listPadding_.top;
  for (size_t i = 0; i < index; ++i) top += items[i]->options.height;
  const double bottom = top + items[index]->options.height;
  ScrollPosition& p = scroll_->position();
  // The list's own padding comes into view with its first and last rows.
  const double from = index == 0 ? 0 : top;
  const double to = index + 1 == items.size() ? bottom + listPadding_.bottom : bottom;
  // Scrolls by the least that shows the row, and not at all if it is in view. With padding of 8
  // and three rows of 48, the last row runs from 104 to 152, and to 160 with the bottom padding.
  // In a viewport of 100 at offset 0 the list jumps to 60; going back to the first row then jumps
  // to 0.
  if (from < p.pixels()) {
    scroll_->jumpTo(std::max(p.minScrollExtent(), from));
  } else if (to > p.pixels() + p.viewportDimension()) {
    scroll_->jumpTo(std::min(p.maxScrollExtent(), to - p.viewportDimension()));
  }
}

bool PopupMenuRoute::moveFocus(Move move) {
  const int n = int(rowNodes_.size());
  // A row can take the focus only if it is enabled and its node is attached to the tree.
  auto usable = [&](int i) { return items[size_t(i)]->options.enabled && rowNodes_[size_t(i)]->attached(); };
  int from = -1;
  for (int i = 0; i < n; ++i)
    if (rowNodes_[size_t(i)]->hasFocus()) from = i;
  int start = 0, step = 1;
  switch (move) {
    case Move::first: start = 0, step = 1; break;
    case Move::last: start = n - 1, step = -1; break;
    // With no row focused, next starts at the top and previous at the bottom. A start of n or -1
    // is allowed here, since the loop below wraps it.
    case Move::next: start = from < 0 ? 0 : from + 1, step = 1; break;
    case Move::previous: start = from < 0 ? n - 1 : from - 1, step = -1; break;
  }
  for (int k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the added n. With four rows and
    // the first one focused, previous starts at -1, which becomes 3; if that row is disabled, the
    // next step gives -2, which becomes 2. An empty list never gets here, so there is no division
    // by zero.
    const int i = ((start + k * step) % n + n) % n;
    if (usable(i)) {
      rowNodes_[size_t(i)]->requestFocus();
      reveal(size_t(i));
      return true;
    }
  }
  return false;
}

ComponentRef PopupMenuRoute::buildPage(BuildContext& context, const std::shared_ptr<AnimationController>& animation) {
  const ThemeData& theme = Theme::of(context);
  const PopupMenuTheme menu =
      theme.popupMenu.withDefaults(PopupMenuTheme::material3Defaults(theme.colorScheme, theme.textTheme));

  // Stays -1 when no row is enabled, which further down makes the menu itself focusable.
  int first = -1;
  for (size_t i = 0; i < items.size() && first < 0; ++i)
    if (items[i]->options.enabled) first = int(i);
  std::vector<ComponentRef> rows;
  rows.reserve(items.size());
  // The slot hands each row its node and tells the first enabled one to take the focus on opening.
  for (size_t i = 0; i < items.size(); ++i) rows.push_back(make<PopupMenuSlot>(rowNodes_[i], int(i) == first, items[i]));

  // The handlers live in the tree this route builds, so they hold the route weakly and do not keep
  // it alive.
  std::weak_ptr<PopupMenuRoute> weak = std::static_pointer_cast<PopupMenuRoute>(shared_from_this());
  auto menuKeys = [weak](FocusNode&, const KeyEvent& event) { return PopupMenuKeys::handle(weak, event); };

  // Kept for reveal(), which must count with the same padding as the list laid out here.
  listPadding_ = *menu.menuPadding;
  ComponentRef list = make<Padding>(
      *menu.menuPadding,
      make<Column>(std::move(rows),
                   FlexOptions{.mainAxisAlignment = MainAxisAlignment::start,
                               .mainAxisSize = MainAxisSize::min,
                               .crossAxisAlignment = CrossAxisAlignment::stretch}));
  // The rows' keys are heard inside the scroll view, before it takes the arrows, Home and End
  // to scroll.
  list = make<Focus>(std::move(list), FocusOptions{.canRequestFocus = false,
                                                   .skipTraversal = true,
                                                   .onKeyEvent = menuKeys,
                                                   .debugLabel = "popup menu rows"});
  list = make<ScrollConfiguration>(std::make_shared<BarlessScrollBehavior>(ScrollConfiguration::of(context)),
                                   make<SingleChildScrollView>(std::move(list), SingleChildScrollViewOptions{.scrollDirection = Axis::vertical,
                                                                                                           .reverse = false,
                                                                                                           .controller = scroll_,
                                                                                                           .primary = false,
                                                                                                           .physics = nullptr}));
  ComponentRef surface = menuSurface(MenuSurfaceStyle{.color = *menu.color,
                                                      .shape = *menu.shape,
                                                      .elevation = *menu.elevation,
                                                      .shadowColor = *menu.shadowColor,
                                                      .surfaceTintColor = *menu.surfaceTintColor},
                                     make<IntrinsicHeight>(std::move(list)));
  // The widest row sets the width within the theme's limits, and the stretched column gives that
  // width to every row. The inner max keeps the range valid: a minimum of 300 with a maximum of
  // 280 gives exactly 300.
  ComponentRef sized = make<ConstrainedBox>(
      BoxConstraints(*menu.minWidth, std::max(*menu.minWidth, *menu.maxWidth), 0, kInfinity),
      make<IntrinsicWidth>(std::move(surface)));

  FocusOptions keys;
  // With no row to focus, the menu itself takes the focus, so that Escape still reaches it.
  keys.canRequestFocus = first < 0;
  keys.autofocus = first < 0;
  keys.skipTraversal = true;
  keys.onKeyEvent = menuKeys;
  keys.debugLabel = "popup menu";

  const MediaData* media = MediaScope::maybeOf(context);
  // Without media data the insets come down to the screen margin alone.
  const EdgeInsets safe = media ? media->padding : EdgeInsets{};
  const EdgeInsets insets(safe.left + kScreenMargin, safe.top + kScreenMargin, safe.right + kScreenMargin,
                          safe.bottom + kScreenMargin);
  // The fade wraps the menu alone, not the page that spans the view: each frame of it blends
  // only the menu's pixels.
  return make<CustomSingleChildLayout>(std::make_shared<MenuPlacement>(anchor, insets),
                                       make<FadeTransition>(animation, make<Focus>(std::move(sized), std::move(keys))));
}

Future<std::any> showMenu(BuildContext& context, Rect anchor, std::vector<PopupMenuItemRef> items) {
  NavigatorState* navigator = Navigator::of(context);
  // A menu without rows is not opened. The caller gets a future that is already complete and
  // empty, the same result as a menu closed without a choice.
  if (!navigator || items.empty()) {
    TreeServices* tree = context.services();
    Completer<std::any> none(tree ? tree->loop.ref() : LoopRef{});
    none.complete(std::any{});
    return none.future();
  }
  // The label is looked up here, from the caller's context, because the route takes it in its
  // constructor before it has any context of its own.
  const std::string label = MaterialLocalizations::of(context).modalBarrierDismissLabel;
  return navigator->push(std::make_shared<PopupMenuRoute>(anchor, std::move(items), label));
}

}  // namespace ve
