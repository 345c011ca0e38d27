/*
 * Keeps the time left in a state object and takes a fixed step off it at each tick of a periodic
 * timer on the tree's event loop. Each step goes through setState, which rebuilds the button, the
 * figures and the spoken label from that one value. Pausing cancels the timer and leaves the value
 * alone; resuming starts a new timer.
 */
#include "packages/vorna_ui/src/notification_countdown.h"

#include "engine/components/basic/exclude_semantics.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/text.h"
#include "engine/components/core/tree_services.h"
#include "engine/material/icon_button.h"
#include "engine/runtime/event_loop.h"

namespace vorna_ui::detail {
namespace {

class CountdownState final : public ve::State<Countdown> {
 protected:
  void initState() override {
    // Read once, here; build() takes colour from the current configuration but never the total.
    left_ = component().total;
    tree_ = context().services();
    run();
  }

  // The timer goes with the state; a tick already queued finds it torn down and does nothing.
  void dispose() override { timer_.cancel(); }

  ve::ComponentRef build(ve::BuildContext&) override {
    const Countdown& c = component();
    ve::ButtonOptions button{
        .style = {.foregroundColor = c.color},
        .tooltip = paused_ ? Countdown::kResumeTooltip : Countdown::kPauseTooltip,
        .visualDensity = ve::VisualDensity::compact(),
    };
    auto toggleButton = ve::make<ve::IconButton>(paused_ ? Countdown::kResumeIcon : Countdown::kPauseIcon,
                                                 bindWeak<CountdownState>([](CountdownState& s) { s.toggle(); }),
                                                 std::move(button));
    ve::TextStyle figureStyle{.color = c.color, .fontFeatures = {{ve::FontFeature::tabularFigures()}}};
    auto figures = ve::Semantics::container(
        {.label = Countdown::spokenLabel(left_, paused_)},
        ve::make<ve::ExcludeSemantics>(ve::make<ve::Text>(Countdown::figures(left_), std::move(figureStyle))));
    return ve::make<ve::Row>(std::vector<ve::ComponentRef>{std::move(toggleButton), std::move(figures)},
                             ve::FlexOptions{.mainAxisSize = ve::MainAxisSize::min});
  }

 private:
  // (Re)starts the tick: the first comes one whole tick from now.
  void run() {
    // Cancelling first keeps a single timer running. Without tree services none is started: the
    // figures stand still and onDone is not called.
    timer_.cancel();
    if (!tree_) return;
    timer_ = tree_->loop.startPeriodicTimer(Countdown::kTick, bindWeak<CountdownState>([](CountdownState& s) { s.tick(); }));
  }

  void tick() {
    // Tested before it is stored, so `left_` stays above zero: from 2400 ms the tenth tick would
    // go from 150 to -100, and ends the countdown instead.
    const ve::Duration next = left_ - Countdown::kTick;
    if (next > ve::Duration::zero()) {
      setState([&] { left_ = next; });
      return;
    }
    // The figures keep their last time above zero until the banner goes.
    timer_.cancel();
    // Calls a local copy, since the callback may remove the banner and with it the component that
    // owns the function. An empty one is skipped.
    if (std::function<void()> done = component().onDone) done();
  }

  void toggle() {
    setState([&] { paused_ = !paused_; });
    if (paused_) {
      timer_.cancel();
    } else {
      run();
    }
  }

  ve::TreeServices* tree_ = nullptr;
  ve::Duration left_{};
  ve::Timer timer_;
  bool paused_ = false;
};

}  // namespace

long long Countdown::secondsShown(ve::Duration left) {
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
  // Adding 999 rounds up: 1900 gives 2899 / 1000 = 2, and 2000 stays 2. Negative times round
  // towards zero, so -1500 gives -1.
  return ms >= 0 ? (ms + 999) / 1000 : -(-ms / 1000);
}

std::string Countdown::figures(ve::Duration left) { return std::to_string(secondsShown(left)) + "s"; }

std::string Countdown::spokenLabel(ve::Duration left, bool paused) {
  return (paused ? "Paused, " : "") + std::to_string(secondsShown(left)) + " seconds left";
}

std::shared_ptr<ve::StateBase> Countdown::createState() const { return std::make_shared<CountdownState>(); }

}  // namespace vorna_ui::detail
