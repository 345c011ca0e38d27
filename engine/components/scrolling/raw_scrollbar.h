#pragma once
// A scrollbar over a scrollable: a thumb and a track painted at one side, following one scroll
// position. Dragging the thumb scrolls in proportion; a tap on the track pages towards the tap.
//
// Which position it follows: the one whose notifications pass `notificationPredicate` (by
// default those of the scrollable directly below, depth 0). Given a controller, it follows
// the controller's only position, or, among several, the one of the scrollable nearest below
// it. With `actOnController` (or when no position is found) dragging and tapping move the
// controller, and with it every position attached to it.
//
// Visibility: an always-visible thumb is shown whenever the content can scroll; otherwise the
// thumb shows while the content scrolls and for a moment after. The track shows with the
// thumb when it is asked for. The padding defaults to the media padding's insets.
#include <functional>
#include <optional>

#include "engine/components/core/stateful.h"
#include "engine/components/scrolling/scroll_controller.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/rendering/render_scrollbar.h"

namespace ve {

struct RawScrollbarOptions {
  std::shared_ptr<ScrollController> controller = nullptr;
  bool thumbVisibility = false;
  bool trackVisibility = false;
  bool interactive = true;
  // Thickness, radius, colours and margins. Its padding is used when mediaPadding is false.
  ScrollbarStyle style = {};
  bool mediaPadding = true;
  std::optional<ScrollbarSide> side = std::nullopt;
  bool rightToLeft = false;
  std::function<bool(const ScrollNotification&)> notificationPredicate = [](const ScrollNotification& n) {
    return n.depth() == 0;
  };
  bool actOnController = false;
};

class RawScrollbar final : public StatefulComponent {
 public:
  RawScrollbar(ComponentRef child, RawScrollbarOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), options(std::move(options)) {}
  const ComponentRef child;
  const RawScrollbarOptions options;

  // How long a thumb that is not always visible stays after the scrolling ends.
  static constexpr Duration kHideDelay = std::chrono::milliseconds(600);
  // A tap on the track pages by this share of the viewport.
  static constexpr double kTrackPageFraction = 0.8;

  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
