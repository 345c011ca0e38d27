#pragma once
// Pull-to-refresh over a vertical scrollable (its axis pointing down): pulling the content down
// past its top brings a small elevated disc with a progress arc down from the top edge, the
// arc growing with the pull. Released at or beyond the threshold (a quarter of the viewport),
// the disc settles `displacement` below the top, the arc spins, and onRefresh runs; the disc
// shrinks away once the future it returned completes (with a value or an error). Released
// short of the threshold, the disc goes back up and nothing runs.
//
// It listens to the scroll notifications that `notificationPredicate` accepts (by default
// those of the scrollable directly below, depth 0). Pulling needs a drag the scrollable
// accepts while at its top: give the list AlwaysScrollableScrollPhysics, so that a list whose
// rows fit can be pulled too (a primary ListView is).
//
// RefreshIndicatorState::show() (through a GlobalKey) starts the same refresh from code.
// While a refresh runs, further pulls and show() calls join it: they start nothing new.
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/color.h"
#include "engine/components/core/stateful.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/runtime/future.h"

namespace ve {

class AnimationController;

struct RefreshIndicatorOptions {
  // How far below the top edge the disc's top settles while the refresh runs.
  double displacement = 40;
  // Added to where the disc starts (the height of something over the list's top).
  double edgeOffset = 0;
  // Primary and surfaceContainerHigh when unset.
  std::optional<Color> color = std::nullopt;
  std::optional<Color> backgroundColor = std::nullopt;
  double strokeWidth = 4;
  std::function<bool(const ScrollNotification&)> notificationPredicate = nullptr;
  std::string semanticsLabel = "Refresh";
};

class RefreshIndicator final : public StatefulComponent {
 public:
  RefreshIndicator(ComponentRef child, std::function<Future<void>()> onRefresh, RefreshIndicatorOptions options = {},
                   Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)), onRefresh(std::move(onRefresh)), options(std::move(options)) {}
  const ComponentRef child;
  const std::function<Future<void>()> onRefresh;
  const RefreshIndicatorOptions options;

  static constexpr double kDiscSize = 40;
  // The pull that arms the refresh, as a share of the viewport's height.
  static constexpr double kArmingShare = 0.25;
  // How far the disc's arc grows while pulling (three quarters of a turn at the threshold).
  static constexpr double kMaxPullArc = 0.75;

  std::shared_ptr<StateBase> createState() const override;
};

class RefreshIndicatorState final : public State<RefreshIndicator> {
 public:
  enum class Mode { idle, drag, armed, snap, refresh, done, canceled };
  Mode mode() const { return mode_; }
  // Shows the disc, settles it and runs onRefresh, as a pull does. The future completes when
  // that refresh (the running one, when one already runs) has completed and the disc is gone,
  // or when the indicator leaves the tree first. Not mounted, it does nothing and returns an
  // invalid future.
  Future<void> show();

 protected:
  void initState() override;
  void dispose() override;
  ComponentRef build(BuildContext& context) override;

 private:
  bool onNotification(const ScrollNotification& n);
  void setPull(double pull);
  double discTop() const;
  // Settles the disc, then refreshes.
  void snapAndRefresh();
  void startRefresh();
  void finish();
  void dismiss(Mode mode);
  void reset();
  void onAnimationStatus();
  std::shared_ptr<RefreshIndicatorState> self();

  Mode mode_ = Mode::idle;
  double pull_ = 0;          // logical pixels pulled beyond the top
  double viewport_ = 0;      // the viewport's height when the pull began
  double dragValue_ = 0;     // pull as a share of the threshold (0 to 1.5)
  double discFrom_ = 0;      // where the disc's top was when the running animation started
  std::unique_ptr<AnimationController> motion_;
  uint64_t motionListener_ = 0;
  uint64_t statusListener_ = 0;
  std::optional<Completer<void>> pending_;
};

}  // namespace ve
