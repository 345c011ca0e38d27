#pragma once
// The hints overlay's route: a popup-style modal route on the root navigator that shows the
// hints page over the screen it was opened on. Not opaque (the screen stays visible below the
// page's scrim and keeps its state); its barrier keeps input from that screen. It fades in and
// out over 150 ms, or opens and closes at once when the platform asks for no animations. It is
// a scrollbar-free route: scrollables inside it get no scrollbar.
#include <memory>
#include <vector>

#include "engine/components/navigation/popup_route.h"
#include "packages/vorna_ui/src/always_scrollbar.h"
#include "packages/vorna_ui/src/vorna_hints_hint.h"

namespace vorna_ui::detail {

class HintsRoute final : public ve::PopupRoute, public ScrollbarFreeRoute {
 public:
  static constexpr ve::Duration kFade = std::chrono::milliseconds(150);

  // `hints` are in the coordinates of the navigator's overlay, in reading order.
  HintsRoute(std::vector<Hint> hints, bool reduceMotion);

  const std::shared_ptr<const std::vector<Hint>> hints;
  const bool reduceMotion;

  ve::Duration transitionDuration() const override;
  std::string barrierLabel() const override { return "Close hints"; }

 protected:
  ve::ComponentRef buildPage(ve::BuildContext& context, const std::shared_ptr<ve::AnimationController>& animation) override;
  ve::ComponentRef buildTransitions(ve::BuildContext& context, const std::shared_ptr<ve::AnimationController>& animation,
                                    ve::ComponentRef child) override;
};

}  // namespace vorna_ui::detail
