#pragma once
// The press-and-hold magnifier. VornaHoldLoupe wraps the whole app: a touch that stays within
// 18 logical pixels of where it last was for `holdDelay` opens the loupe (see
// vorna_thumb_loupe_layer.h) at the finger, which then follows the finger with no distance
// limit until it lifts or is cancelled. Only touch opens it, never a mouse or a pen; only the
// first finger is tracked. Once the lens is open, the app's scrolling closes it when the summed
// distance (both directions count) exceeds a sixth of the window's height.
//
// It only watches raw pointer events and scroll notifications: it takes no part in gesture
// recognition, consumes nothing and lets every notification travel on, so the app beneath
// behaves exactly as without it.
//
// VornaThumbLoupe holds the process-wide registries: pointers for which no lens may open (a
// control that uses the hold itself claims its pointer), and watchers that hear every scroll
// update of every wrapped app.
//
// Timers and the clipboard query that outlive the loupe do nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/base/duration.h"
#include "engine/base/input_event.h"
#include "engine/components/core/stateful.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/runtime/event_loop.h"
#include "packages/vorna_ui/src/vorna_thumb_loupe_layer.h"

namespace vorna_ui {

class VornaThumbLoupe {
 public:
  VornaThumbLoupe() = delete;

  // Pointer ids for which the hold opens no lens.
  static std::set<int64_t>& claimed();
  static void claim(int64_t pointer) { claimed().insert(pointer); }
  static void unclaim(int64_t pointer) { claimed().erase(pointer); }

  // Told of every scroll update: the distance scrolled and the window's height, logical pixels.
  using ScrollWatcher = std::function<void(double distance, double viewHeight)>;
  using ScrollWatchers = std::vector<std::pair<ve::ListenerId, ScrollWatcher>>;
  // In the order they were added.
  static ScrollWatchers& scrollWatchers();
  [[nodiscard]] static ve::ListenerId addScrollWatcher(ScrollWatcher watcher);
  static void removeScrollWatcher(ve::ListenerId id);
};

class VornaHoldLoupe final : public ve::StatefulComponent {
 public:
  // The look of the lenses over the app.
  static constexpr double kLensSize = 230;
  static constexpr double kMagnification = 1.5;
  static constexpr double kGap = 70;
  static constexpr ve::Color kRingColor{0xFFF2EAF2};
  // A still finger may wander this far (logical pixels) from its last accepted place.
  static constexpr double kSlop = 18;

  VornaHoldLoupe(ve::ComponentRef child, ve::Duration holdDelay, ve::Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), holdDelay(holdDelay) {}
  const ve::ComponentRef child;
  const ve::Duration holdDelay;

  std::shared_ptr<ve::StateBase> createState() const override;
};

namespace detail {

class VornaHoldLoupeState final : public ve::State<VornaHoldLoupe> {
 public:
  void down(const ve::PointerEvent& event);
  void move(const ve::PointerEvent& event);
  // For up and cancel events alike.
  void up(const ve::PointerEvent& event);
  // Always false: the notification goes on to enclosing listeners.
  bool onScroll(const ve::ScrollUpdateNotification& notification);

 protected:
  void dispose() override;
  ve::ComponentRef build(ve::BuildContext& context) override;

 private:
  void holdFired();
  void stop();
  void sayHint();
  void readClipboard();
  ve::EventLoop& loop();
  // The window's height in logical pixels, 0 when unknown.
  double viewHeight();

  std::shared_ptr<detail::ObservablePoint> position_ = std::make_shared<detail::ObservablePoint>();
  std::shared_ptr<detail::ObservableText> hintText_ = std::make_shared<detail::ObservableText>();
  std::optional<int64_t> pointer_;
  std::optional<ve::Offset> last_;
  ve::Timer timer_;
  ve::Timer hintTimer_;
  ve::Timer releaseTimer_;
  double scrolled_ = 0;
};

}  // namespace detail

}  // namespace vorna_ui
