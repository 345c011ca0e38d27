/*
 * Drives a pull-to-refresh disc as a state machine held in mode_. Scroll notifications feed
 * setPull while the user drags; letting go leads to snapAndRefresh when armed and to dismiss
 * otherwise. One animation controller serves the settling, shrinking and retreating disc, so
 * onAnimationStatus reads mode_ to learn what a finished run means: snap goes on to startRefresh,
 * done and canceled go on to reset. discTop and build derive the picture from mode_, dragValue_,
 * discFrom_ and the controller's value. The completer behind show() lives across all of this until
 * reset or dispose completes it.
 */
#include "engine/material/refresh_indicator.h"

#include <algorithm>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/basic/align.h"
#include "engine/components/basic/clip.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/transform.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/notification.h"
#include "engine/components/core/tree_services.h"
#include "engine/material/circular_progress_indicator.h"
#include "engine/material/elevated_surface_p.h"
#include "engine/material/theme.h"
#include "engine/runtime/event_loop.h"

namespace ve {

namespace {

using namespace std::chrono_literals;

constexpr Duration kSnapDuration = 150ms;
constexpr Duration kDismissDuration = 200ms;
constexpr double kDiscElevation = 3;
// Padding on every side of the arc: a disc of 40 leaves 40 - 2 * 8 = 24 for it.
constexpr double kArcInset = 8;

}  // namespace

std::shared_ptr<StateBase> RefreshIndicator::createState() const { return std::make_shared<RefreshIndicatorState>(); }

std::shared_ptr<RefreshIndicatorState> RefreshIndicatorState::self() {
  return std::static_pointer_cast<RefreshIndicatorState>(shared_from_this());
}

void RefreshIndicatorState::initState() {
  TreeServices* tree = context().services();
  std::weak_ptr<FrameScheduler> frames = tree ? tree->frames : nullptr;
  motion_ = std::make_unique<AnimationController>(frames, kSnapDuration);
  motionListener_ = motion_->addListener(bindWeak<RefreshIndicatorState>([](RefreshIndicatorState& s) {
    // The empty setState only asks for a rebuild, because discTop() and the closing scale read the
    // controller's value while building.
    if (s.mode_ != Mode::idle) s.setState([] {});
  }));
  statusListener_ = motion_->status().addListener(
      bindWeak<RefreshIndicatorState>([](RefreshIndicatorState& s) { s.onAnimationStatus(); }));
}

void RefreshIndicatorState::dispose() {
  // Both listeners go before stop(), so that stopping cannot call back into a state that is being
  // torn down.
  motion_->removeListener(motionListener_);
  motion_->status().removeListener(statusListener_);
  motion_->stop();
  // Whoever waits for show() hears that it is over rather than waiting forever.
  if (pending_ && !pending_->isCompleted()) pending_->complete();
  pending_.reset();
}

// Calls made before the disc is gone share one completer, so they all end together. The future is
// taken before the switch and stays with the caller after reset() drops pending_.
Future<void> RefreshIndicatorState::show() {
  TreeServices* tree = mounted() ? context().services() : nullptr;
  if (!tree) return {};
  if (!pending_) pending_.emplace(tree->loop);
  Future<void> result = pending_->future();
  switch (mode_) {
    case Mode::snap:
    case Mode::refresh:
    case Mode::done:
      break;  // joins the refresh under way
    // From idle the disc starts at its hidden place; from a pull or a retreat it starts wherever
    // it is at that moment.
    case Mode::idle:
      pull_ = 0;
      dragValue_ = 0;
      snapAndRefresh();
      break;
    case Mode::drag:
    case Mode::armed:
    case Mode::canceled:
      snapAndRefresh();
      break;
  }
  return result;
}

bool RefreshIndicatorState::onNotification(const ScrollNotification& n) {
  const RefreshIndicatorOptions& o = component().options;
  // A given predicate replaces the depth test altogether rather than adding to it.
  if (o.notificationPredicate ? !o.notificationPredicate(n) : n.depth() != 0) return false;
  const ScrollMetrics& m = n.metrics;
  if (m.axisDirection != AxisDirection::down) return false;
  // Once the disc is settling, refreshing or shrinking, scrolling has no say until reset() returns
  // to idle.
  if (mode_ == Mode::snap || mode_ == Mode::refresh || mode_ == Mode::done) return false;
  const bool pulling = mode_ == Mode::drag || mode_ == Mode::armed;
  const bool atTop = m.pixels <= m.minScrollExtent;

  if (auto* start = dynamic_cast<const ScrollStartNotification*>(&n)) {
    // A drag that starts on a retreating disc takes over from the animation and begins again with
    // no pull.
    if (start->dragStart && atTop && (mode_ == Mode::idle || mode_ == Mode::canceled)) {
      motion_->stop();
      mode_ = Mode::drag;
      viewport_ = m.viewportDimension;
      setPull(0);
    }
  } else if (auto* over = dynamic_cast<const OverscrollNotification*>(&n)) {
    // Overscroll beyond the top is negative, so subtracting it adds to the pull: 30 pulled and an
    // overscroll of -12 give 42.
    if (over->byDrag && over->overscroll < 0) {
      // A drag that began further down the list gets here without a start at the top, so the pull
      // is set up now.
      if (!pulling) {
        motion_->stop();
        mode_ = Mode::drag;
        pull_ = 0;
        viewport_ = m.viewportDimension;
      }
      setPull(pull_ - over->overscroll);
    }
  } else if (auto* update = dynamic_cast<const ScrollUpdateNotification*>(&n)) {
    // Moving back gives a positive delta that shortens the pull, 42 less 10 being 32. Scrolling
    // that is not by the drag cancels even an armed pull.
    if (pulling && update->scrollDelta) {
      if (update->byDrag)
        setPull(pull_ - *update->scrollDelta);
      else
        dismiss(Mode::canceled);
    }
  } else if (dynamic_cast<const ScrollEndNotification*>(&n)) {
    if (mode_ == Mode::armed)
      snapAndRefresh();
    else if (mode_ == Mode::drag)
      dismiss(Mode::canceled);
  }
  return false;
}

// Turns the pull into a share of the threshold and picks the mode from it, so pulling back disarms
// again. In a viewport of 300 the threshold is 75: a pull of 40 gives 0.53 (drag), 75 gives 1
// (armed) and 200 is capped at 1.5. A viewport without height gives 0 and cannot arm.
void RefreshIndicatorState::setPull(double pull) {
  pull_ = std::max(0.0, pull);
  const double threshold = viewport_ * RefreshIndicator::kArmingShare;
  dragValue_ = threshold > 0 ? std::min(1.5, pull_ / threshold) : 0.0;
  setState([this] { mode_ = dragValue_ >= 1 ? Mode::armed : Mode::drag; });
}

// With the default options the disc is hidden at -40 and settles at 40, so a half-threshold pull
// puts it at 0. Pulling beyond the threshold moves it no further. The animated modes go from
// discFrom_ to their goal.
double RefreshIndicatorState::discTop() const {
  const RefreshIndicatorOptions& o = component().options;
  const double hidden = o.edgeOffset - RefreshIndicator::kDiscSize;
  const double settled = o.edgeOffset + o.displacement;
  const double t = motion_->value();
  switch (mode_) {
    case Mode::idle: return hidden;
    case Mode::drag:
    case Mode::armed: return hidden + (settled - hidden) * std::min(dragValue_, 1.0);
    case Mode::snap: return discFrom_ + (settled - discFrom_) * t;
    case Mode::refresh:
    case Mode::done: return settled;
    case Mode::canceled: return discFrom_ + (hidden - discFrom_) * t;
  }
  return hidden;
}

void RefreshIndicatorState::snapAndRefresh() {
  // Read before mode_ changes and the controller restarts, since discTop() depends on both;
  // otherwise the disc would jump.
  discFrom_ = discTop();
  setState([this] { mode_ = Mode::snap; });
  // The controller is shared with the dismissal, which may have left another duration behind.
  motion_->setDuration(kSnapDuration);
  motion_->forward(0.0);
}

void RefreshIndicatorState::onAnimationStatus() {
  if (motion_->currentStatus() != AnimationStatus::completed) return;
  switch (mode_) {
    case Mode::snap: startRefresh(); break;
    case Mode::done:
    case Mode::canceled: reset(); break;
    default: break;
  }
}

void RefreshIndicatorState::startRefresh() {
  // The mode changes before onRefresh runs, because finish() does nothing in any other mode.
  setState([this] { mode_ = Mode::refresh; });
  Future<void> refreshing = component().onRefresh ? component().onRefresh() : Future<void>{};
  // A refresh that gives no future to wait for is over at once.
  if (!refreshing.valid()) return finish();
  (void)refreshing.whenComplete(bindWeak<RefreshIndicatorState>([](RefreshIndicatorState& s) { s.finish(); }));
}

void RefreshIndicatorState::finish() {
  if (mode_ == Mode::refresh) dismiss(Mode::done);
}

// Ends in done, where the disc stays put and shrinks, or in canceled, where it slides back up.
// dragValue_ is left alone until reset(), so a retreating arc keeps its length.
void RefreshIndicatorState::dismiss(Mode mode) {
  discFrom_ = discTop();
  setState([&] { mode_ = mode; });
  motion_->setDuration(mode == Mode::done ? kDismissDuration : kSnapDuration);
  motion_->forward(0.0);
}

void RefreshIndicatorState::reset() {
  setState([this] {
    mode_ = Mode::idle;
    pull_ = 0;
    dragValue_ = 0;
  });
  if (pending_) {
    // The completer is moved out and pending_ emptied first, so that a continuation calling show()
    // finds the idle mode and gets a completer of its own.
    auto done = std::move(*pending_);
    pending_.reset();
    if (!done.isCompleted()) done.complete();
  }
}

ComponentRef RefreshIndicatorState::build(BuildContext& context) {
  const RefreshIndicatorOptions& o = component().options;
  // The callback holds the state weakly, so a component that outlives the state neither keeps it
  // alive nor reaches it after it is gone.
  std::weak_ptr<RefreshIndicatorState> weak = self();
  ComponentRef content = make<NotificationListener<ScrollNotification>>(
      [weak](const ScrollNotification& n) {
        auto s = weak.lock();
        return s && s->mounted() && s->onNotification(n);
      },
      component().child);
  // The disc's slot is always there, so that the content keeps its place in the tree.
  ComponentRef disc = SizedBox::shrink();
  if (mode_ != Mode::idle) {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    // Without a value the arc spins, which is wanted from the snap onwards.
    const bool determinate = mode_ == Mode::drag || mode_ == Mode::armed || mode_ == Mode::canceled;
    CircularProgressIndicatorOptions arc{
        .value = determinate ? std::optional<double>(RefreshIndicator::kMaxPullArc * std::min(dragValue_, 1.0))
                             : std::nullopt,
        .color = o.color.value_or(scheme.primary),
        .trackColor = colors::transparent,
        .strokeWidth = o.strokeWidth,
        .size = RefreshIndicator::kDiscSize - 2 * kArcInset,
        .semanticsLabel = o.semanticsLabel,
    };
    const SurfaceLook look{
        .color = o.backgroundColor.value_or(scheme.surfaceContainerHigh),
        .surfaceTint = colors::transparent,
        .elevation = kDiscElevation,
        .shadowColor = scheme.shadow,
        .shape = OutlinedShape::circle(),
        .clipChild = false,
    };
    constexpr double kSize = RefreshIndicator::kDiscSize;
    disc = make<SizedBox>(kSize, kSize,
                          elevatedSurface(look, make<Padding>(EdgeInsets::all(kArcInset),
                                                              make<CircularProgressIndicator>(std::move(arc)))));
    // Shrinks about the disc's middle, (20, 20), from full size to nothing as the controller goes
    // from 0 to 1.
    if (mode_ == Mode::done) disc = Transform::scale(1 - motion_->value(), disc, Offset(kSize / 2, kSize / 2));
    // Left and right are both pinned, so the slot spans the full width and the Align can centre
    // the disc in it.
    disc = make<Positioned>(StackPosition{.left = 0.0, .top = discTop(), .right = 0.0, .bottom = {}, .width = {}, .height = {}}, make<Align>(Alignment::topCenter(), disc, std::nullopt, 1.0));
  }
  // The clip hides the part of the disc above the top edge while discTop() is negative.
  return make<ClipRect>(make<Stack>(std::vector<ComponentRef>{content, disc}, Alignment::topLeft(), StackFit::passthrough));
}

}  // namespace ve
