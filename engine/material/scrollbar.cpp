/*
 * Wraps a raw scrollbar in pointer listeners and restyles it by its hovered and dragged states.
 * Pointer events set the two flags, each change rebuilds, and build resolves the theme's colours
 * for the current states. Whether a pointer is over the track or the thumb is asked of the render
 * object, found below a global key.
 */
#include "engine/material/scrollbar.h"

#include "engine/components/basic/listener.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/components/scrolling/raw_scrollbar.h"
#include "engine/material/theme.h"

namespace ve {

namespace {

// The first scrollbar box at or below `object`.
RenderScrollbar* findBar(RenderObject* object) {
  if (!object) return nullptr;
  if (auto* bar = dynamic_cast<RenderScrollbar*>(object)) return bar;
  RenderScrollbar* found = nullptr;
  object->visitChildren([&](RenderObject& child) {
    // The visit goes on through the remaining children, so the check keeps the first bar found.
    if (!found) found = findBar(&child);
  });
  return found;
}

class ScrollbarState final : public State<Scrollbar> {
 protected:
  ComponentRef build(BuildContext& context) override {
    const ScrollbarOptions& o = component().options;
    // The entries read below are dereferenced directly, so the theme has to fill in each of them,
    // even where the bar has its own setting.
    const ScrollbarTheme& t = Theme::of(context).scrollbar;
    ControlStates states;
    if (hovered_) states = states.with(ControlState::hovered);
    if (dragged_) states = states.with(ControlState::dragged);

    RawScrollbarOptions raw;
    raw.controller = o.controller;
    // The bar's own setting comes before the theme's, and hovering or dragging shows the thumb
    // even when that setting is false. A drag does not force the track in the same way.
    raw.thumbVisibility = o.thumbVisibility.value_or(*t.thumbVisibility) || hovered_ || dragged_;
    raw.trackVisibility = o.trackVisibility.value_or(*t.trackVisibility) || hovered_;
    raw.interactive = o.interactive.value_or(*t.interactive);
    raw.style.thickness = o.thickness.value_or(*t.thickness);
    raw.style.radius = o.radius.value_or(*t.radius);
    raw.style.thumbColor = t.thumbColor->resolve(states);
    raw.style.trackColor = t.trackColor->resolve(states);
    raw.style.trackBorderColor = t.trackBorderColor->resolve(states);
    raw.style.crossAxisMargin = *t.crossAxisMargin;
    raw.style.mainAxisMargin = *t.mainAxisMargin;
    raw.style.minThumbLength = *t.minThumbLength;
    raw.side = o.side;
    // Assigned only when given, so that the raw scrollbar otherwise keeps its own default.
    if (o.notificationPredicate) raw.notificationPredicate = o.notificationPredicate;
    raw.actOnController = o.actOnController;

    PointerCallbacks pointer;
    // Hover events also come from over the content, so the position decides whether the bar itself
    // is hovered.
    pointer.onHover = bindWeak<ScrollbarState>([](ScrollbarState& s, const PointerEvent& e) {
      s.setHovered(s.overTrack(e.position));
    });
    pointer.onDown = bindWeak<ScrollbarState>([](ScrollbarState& s, const PointerEvent& e) {
      // Only a press on the thumb drags it; one on the track pages.
      if (RenderScrollbar* bar = s.bar(); bar && s.interactiveNow())
        if (auto local = bar->globalToLocal(e.position)) s.setDragged(bar->thumbRect().contains(*local));
    });
    // A canceled pointer must end the drag too, or the bar would keep its dragged colours.
    auto release = bindWeak<ScrollbarState>([](ScrollbarState& s, const PointerEvent&) { s.setDragged(false); });
    pointer.onUp = release;
    pointer.onCancel = release;
    MouseRegionCallbacks region;
    // Leaving the region brings no further hover event that could clear the flag.
    region.onExit = bindWeak<ScrollbarState>([](ScrollbarState& s, const PointerEvent&) { s.setHovered(false); });
    return make<MouseRegion>(std::move(region), MouseCursor::defer,
                             make<Listener>(std::move(pointer), make<RawScrollbar>(component().child, std::move(raw)),
                                            HitTestBehavior::deferToChild, barKey_),
                             /*opaque=*/false);
  }

 private:
  // Looked up on each use rather than kept, as the render object can be replaced; null when there
  // is none.
  RenderScrollbar* bar() const { return findBar(barKey_.currentRenderObject()); }
  // Follows the same order as build, so a bar that takes no input does not take on the dragged
  // look either.
  bool interactiveNow() const {
    return component().options.interactive.value_or(*Theme::of(context()).scrollbar.interactive);
  }

  bool overTrack(Offset global) const {
    RenderScrollbar* b = bar();
    if (!b) return false;
    std::optional<Offset> local = b->globalToLocal(global);
    // The track may be hidden while nothing scrolls; the place it would take still counts.
    return local && b->trackRect().contains(*local);
  }

  // Hover events come with each movement; only a real change is worth a rebuild.
  void setHovered(bool v) {
    if (hovered_ != v) setState([&] { hovered_ = v; });
  }
  void setDragged(bool v) {
    if (dragged_ != v) setState([&] { dragged_ = v; });
  }

  GlobalKey barKey_;
  bool hovered_ = false;
  bool dragged_ = false;
};

}  // namespace

std::shared_ptr<StateBase> Scrollbar::createState() const { return std::make_shared<ScrollbarState>(); }

}  // namespace ve
