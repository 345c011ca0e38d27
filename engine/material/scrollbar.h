#pragma once
// The Material scrollbar: a RawScrollbar whose look follows the theme's scrollbar entry, with
// each setting given here taking its place. Thumb, track and track border colours resolve by
// the bar's states: hovered while a mouse is over the track, dragged while the thumb is held.
// A hovered bar shows its track (and its thumb, even one that is not always visible).
//
// See raw_scrollbar.h for which position the bar follows and how it moves it.
#include <functional>
#include <memory>
#include <optional>

#include "engine/components/core/stateful.h"
#include "engine/components/scrolling/scroll_controller.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/rendering/render_scrollbar.h"

namespace ve {

struct ScrollbarOptions {
  std::shared_ptr<ScrollController> controller = nullptr;
  // The theme's entries when unset.
  std::optional<bool> thumbVisibility = std::nullopt;
  std::optional<bool> trackVisibility = std::nullopt;
  std::optional<double> thickness = std::nullopt;
  std::optional<double> radius = std::nullopt;
  std::optional<bool> interactive = std::nullopt;
  std::optional<ScrollbarSide> side = std::nullopt;
  // Which notifications the bar follows; the scrollable directly below when unset.
  std::function<bool(const ScrollNotification&)> notificationPredicate = nullptr;
  bool actOnController = false;
};

class Scrollbar final : public StatefulComponent {
 public:
  Scrollbar(ComponentRef child, ScrollbarOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), options(std::move(options)) {}
  const ComponentRef child;
  const ScrollbarOptions options;

  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
