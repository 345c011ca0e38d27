#pragma once
// The scroll behaviour of Material apps on the desktop: touch and pen drag the content (the
// mouse scrolls with its wheel and the scrollbar, and its drags select), the position is
// clamped at both ends, and every scrollable gets a Material Scrollbar following its own
// position. MaterialApp installs it unless told otherwise.
#include "engine/components/scrolling/scroll_behavior.h"

namespace ve {

class MaterialScrollBehavior : public ScrollBehavior {
 public:
  std::set<PointerDeviceKind> dragDevices() const override;
  std::shared_ptr<const ScrollPhysics> physics(BuildContext& context) const override;
  ComponentRef buildScrollbar(BuildContext& context, ComponentRef child, const ScrollableDetails& details) const override;
};

}  // namespace ve
