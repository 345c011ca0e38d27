/*
 * Puts a visible scrollbar around scrollables unless their route or an ancestor opts out.
 * buildScrollbar asks barless first, then has positionOf find the position that belongs to this
 * scrollable and hands it to an AlwaysScrollbar. The state keeps that position on a controller of
 * its own, so the bar follows one scrollable even when the given controller serves several.
 * Updates rebind it, and teardown releases it once.
 */
#include "packages/vorna_ui/src/always_scrollbar.h"

#include <typeindex>

#include "engine/components/basic/padding.h"
#include "engine/components/core/media_data.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/material/popup_menu_route.h"
#include "engine/material/scrollbar.h"

namespace vorna_ui {

namespace {

// The component types below which scrollables go without a bar, matched by exact type. The
// suite's date pickers and image-editor screens belong here too once the kit has them; this
// program shows none.
const std::type_index kBarlessTypes[] = {
    typeid(NoScrollbars),
};

// typeid gives the object's own class, so a component derived from NoScrollbars does not match.
bool isBarlessType(const ve::Component& component) {
  const std::type_index type = typeid(component);
  for (const std::type_index& barless : kBarlessTypes)
    if (type == barless) return true;
  return false;
}

// A route derived from ScrollbarFreeRoute matches too, while PopupMenuRoute has to match exactly.
bool isBarlessRoute(const ve::ModalRoute& route) {
  return dynamic_cast<const ScrollbarFreeRoute*>(&route) != nullptr || typeid(route) == typeid(ve::PopupMenuRoute);
}

bool isHorizontal(ve::AxisDirection d) { return d == ve::AxisDirection::left || d == ve::AxisDirection::right; }

class AlwaysScrollbarState final : public ve::State<AlwaysScrollbar> {
 public:
  ~AlwaysScrollbarState() override {
    // A state torn down without dispose() (its tree destroyed whole) still lets go first.
    release();
  }

 protected:
  void initState() override { bind(component().position); }
  void didUpdateComponent(const AlwaysScrollbar&) override { bind(component().position); }
  void dispose() override { release(); }

  ve::ComponentRef build(ve::BuildContext& context) override {
    const AlwaysScrollbar& c = component();
    const bool horizontal = isHorizontal(c.direction);
    const double thickness = horizontal ? AlwaysScrollbar::kHorizontalThickness : AlwaysScrollbar::kVerticalThickness;
    const ve::EdgeInsets gutter = horizontal ? ve::EdgeInsets(0, 0, 0, AlwaysScrollbar::kHorizontalGutter)
                                             : ve::EdgeInsets(0, 0, AlwaysScrollbar::kVerticalGutter, 0);
    // With no position bound the bar falls back on the controller it was given. The predicate lets
    // through depth 0 alone, so notifications from a nested scrollable do not drive this bar.
    ve::ScrollbarOptions options{
        .controller = position_ ? controller_ : c.controller,
        .thumbVisibility = true,
        .trackVisibility = true,
        .thickness = thickness,
        .radius = thickness / 2,
        .interactive = true,
        .side = horizontal ? std::optional(ve::ScrollbarSide::bottom) : std::nullopt,
        .notificationPredicate = [](const ve::ScrollNotification& n) { return n.depth() == 0; },
        .actOnController = false,
    };
    ve::ComponentRef bar = ve::make<ve::Scrollbar>(ve::make<ve::Padding>(gutter, c.child), std::move(options));
    if (!horizontal) return bar;
    // A bar along the bottom sits on the content's edge, not above the safe-area inset.
    const ve::MediaData* media = ve::MediaScope::maybeOf(context);
    if (!media) return bar;
    // The cleared padding applies to everything below this scope, the scrollable's content
    // included, not just to the bar.
    ve::MediaData unpadded = *media;
    unpadded.padding = {};
    return ve::make<ve::MediaScope>(unpadded, std::move(bar));
  }

 private:
  // Carries exactly `position` on the private controller.
  void bind(const std::shared_ptr<ve::ScrollPosition>& position) {
    // Rebuilds with the same position stop here, which avoids a needless detach and attach.
    if (position == position_) return;
    if (position_) controller_->detach(*position_);
    position_ = position;
    if (position_) controller_->attach(position_);
  }

  void release() {
    // Runs from dispose() and again from the destructor; the flag makes the second call do
    // nothing. The position is detached before the controller that carries it is disposed.
    if (released_) return;
    released_ = true;
    bind(nullptr);
    controller_->dispose();
  }

  const std::shared_ptr<ve::ScrollController> controller_ = std::make_shared<ve::ScrollController>(0, "AlwaysScrollbar");
  std::shared_ptr<ve::ScrollPosition> position_;
  bool released_ = false;
};

}  // namespace

ve::ComponentRef AppScrollBehavior::buildScrollbar(ve::BuildContext& context, ve::ComponentRef child,
                                                   const ve::ScrollableDetails& details) const {
  if (barless(context)) return child;
  return ve::make<AlwaysScrollbar>(details.controller, positionOf(context, details.controller), details.direction,
                                   std::move(child));
}

bool AppScrollBehavior::barless(const ve::BuildContext& context) {
  if (const ve::ModalRoute* route = ve::ModalRoute::of(context); route && isBarlessRoute(*route)) return true;
  bool found = false;
  // The walk has to end at the first match: found is overwritten for each ancestor visited, so a
  // later one would reset it.
  context.visitAncestors([&](ve::BuildContext& ancestor) {
    found = isBarlessType(ancestor.component());
    return !found;
  });
  return found;
}

// Compares addresses, so context must be the scrollable's own. Null comes back without a
// controller, or when none of its positions belongs to this scrollable.
std::shared_ptr<ve::ScrollPosition> AppScrollBehavior::positionOf(const ve::BuildContext& context,
                                                                  const std::shared_ptr<ve::ScrollController>& controller) {
  if (!controller) return nullptr;
  for (const auto& position : controller->positions())
    if (position->scrollable() == &context) return position;
  return nullptr;
}

std::shared_ptr<ve::StateBase> AlwaysScrollbar::createState() const { return std::make_shared<AlwaysScrollbarState>(); }

}  // namespace vorna_ui
