#pragma once
// What a scrollable reports up the tree while it scrolls: start, update (with the delta when
// there is one, and the viewport's extent along the axis), overscroll (the part of a move the
// bounds refused), end, and a change of its extents (after a layout).
//
// depth() counts the viewports a notification has left on its way up: a listener between a
// scrollable and the next viewport above sees 0, so a listener can keep to the scrollable
// directly below it (depth 0) or hear all of them.
#include <memory>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/components/core/notification.h"
#include "engine/rendering/viewport_offset.h"

namespace ve {

class ScrollPosition;

// Components whose element is a viewport mark themselves with this base.
class ViewportBoundary {
 public:
  virtual ~ViewportBoundary() = default;
};

class ScrollNotification : public Notification {
 public:
  ScrollMetrics metrics;
  // The position that scrolled (expired once its scrollable is gone).
  std::weak_ptr<ScrollPosition> position;
  int depth() const { return depth_; }

 protected:
  void visitAncestor(const BuildContext& ancestor) const override;

 private:
  // Counted while the notification travels, which leaves it otherwise unchanged.
  mutable int depth_ = 0;
};

class ScrollStartNotification final : public ScrollNotification {
 public:
  std::optional<Offset> dragStart;  // where a drag began, logical pixels of the view
};

class ScrollUpdateNotification final : public ScrollNotification {
 public:
  std::optional<double> scrollDelta;  // pixels, towards the content's end when positive
  bool byDrag = false;
  double viewportExtent() const { return metrics.viewportDimension; }
};

class OverscrollNotification final : public ScrollNotification {
 public:
  double overscroll = 0;  // pixels beyond the bounds, towards the end when positive
  double velocity = 0;    // of a fling that hit the edge, 0 for a drag
  bool byDrag = false;
};

class ScrollEndNotification final : public ScrollNotification {
 public:
  double velocity = 0;  // of the release that ended a drag
};

// The viewport's or the content's extent changed.
class ScrollMetricsNotification final : public ScrollNotification {};

}  // namespace ve
