/*
 * Turns raw touch events into the two observable values that the lens layer draws from. A touch
 * starts a timer; if the finger stays close until it fires, position_ is set and the lenses
 * appear, later moves update position_, and lifting, cancelling or enough scrolling clears it
 * through stop(). An empty pointer_ means no finger is tracked and a set position_ means the loupe
 * is open, so the handlers branch on these two instead of a separate flag. The claimed ids and the
 * scroll watchers are static and shared by every instance.
 */
#include "packages/vorna_ui/src/vorna_thumb_loupe.h"

#include <chrono>
#include <cmath>
#include <exception>

#include "engine/base/view_metrics.h"
#include "engine/components/basic/listener.h"
#include "engine/components/basic/stack.h"
#include "engine/components/core/notification.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/runtime/event_loop.h"
#include "packages/vorna_ui/src/vorna_thumb_loupe_editable_text.h"

namespace vorna_ui {

namespace {

using namespace std::chrono_literals;

constexpr ve::Duration kHintAgain = 150ms;
constexpr ve::Duration kEditAfterRelease = 200ms;

}  // namespace

std::set<int64_t>& VornaThumbLoupe::claimed() {
  static std::set<int64_t> ids;
  return ids;
}

VornaThumbLoupe::ScrollWatchers& VornaThumbLoupe::scrollWatchers() {
  static ScrollWatchers watchers;
  return watchers;
}

// Ids count up from 1 and are not reused, so a late removal with an old id cannot hit a newer
// watcher.
ve::ListenerId VornaThumbLoupe::addScrollWatcher(ScrollWatcher watcher) {
  static ve::ListenerId next = 0;
  scrollWatchers().emplace_back(++next, std::move(watcher));
  return next;
}

void VornaThumbLoupe::removeScrollWatcher(ve::ListenerId id) {
  std::erase_if(scrollWatchers(), [id](const auto& entry) { return entry.first == id; });
}

std::shared_ptr<ve::StateBase> VornaHoldLoupe::createState() const {
  return std::make_shared<detail::VornaHoldLoupeState>();
}

namespace detail {

ve::EventLoop& VornaHoldLoupeState::loop() { return context().services()->loop; }

// A physical height of 2400 at ratio 2 gives 1200. A ratio of 0 gives 0, which makes onScroll()
// fall back to the viewport's extent.
double VornaHoldLoupeState::viewHeight() {
  const ve::ViewMetrics& m = context().services()->view.metrics();
  return m.devicePixelRatio > 0 ? m.physicalSize.height / m.devicePixelRatio : 0;
}

// pointer_ stays set until stop(), so a second finger is ignored while the first is tracked.
// pointer_ and last_ are set and reset together, which lets the other handlers read last_ once
// they have checked pointer_.
void VornaHoldLoupeState::down(const ve::PointerEvent& event) {
  if (event.kind != ve::PointerDeviceKind::touch || pointer_) return;
  pointer_ = event.pointerId;
  last_ = event.position;
  timer_ = loop().startTimer(component().holdDelay, bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s) {
    s.holdFired();
  }));
}

void VornaHoldLoupeState::holdFired() {
  if (!pointer_) return;
  // Checked when the timer fires and not on touch down, so a control may claim the pointer at any
  // time during the delay. A claim made after this does not close an open lens.
  if (VornaThumbLoupe::claimed().contains(*pointer_)) return;
  scrolled_ = 0;
  position_->set(last_);
  sayHint();
  readClipboard();
  hintTimer_ = loop().startTimer(kHintAgain, bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s) { s.sayHint(); }));
}

void VornaHoldLoupeState::move(const ve::PointerEvent& event) {
  if (!pointer_ || event.pointerId != *pointer_) return;
  if (position_->get()) {
    position_->set(event.position);
    sayHint();
    return;
  }
  // Distance is measured from the last accepted place, not from where the touch began: three moves
  // of 10 pixels one way all pass, while a single jump of 19 ends the tracking. The same finger
  // then needs a new down event to open the loupe.
  if ((event.position - *last_).distance() > VornaHoldLoupe::kSlop) {
    stop();
  } else {
    last_ = event.position;
  }
}

void VornaHoldLoupeState::up(const ve::PointerEvent& event) {
  if (!pointer_ || event.pointerId != *pointer_) return;
  // Must be read before stop(), which clears the hint. Cancel events arrive here too, so the phase
  // is what tells a real lift apart.
  const bool releasedOverHint = hintText_->get() && event.phase == ve::PointerPhase::up;
  stop();
  if (!releasedOverHint) return;
  releaseTimer_ = loop().startTimer(kEditAfterRelease, bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s) {
    // A hint only ever shows over a focused text field, and this program has none, so the
    // field found here is never acted on.
    if (ve::BuildContext* focused = s.context().services()->focus.focusedContext())
      (void)VornaEditableTextState::enclosing(*focused);
  }));
}

// Used both before the loupe opens, where cancelling the timer matters, and after, where clearing
// position_ hides the lenses.
void VornaHoldLoupeState::stop() {
  timer_.cancel();
  pointer_.reset();
  last_.reset();
  position_->set(std::nullopt);
  hintText_->set(std::nullopt);
}

bool VornaHoldLoupeState::onScroll(const ve::ScrollUpdateNotification& notification) {
  const double d = std::abs(notification.scrollDelta.value_or(0));
  if (!(d > 0)) return false;
  double h = viewHeight();
  if (!(h > 0)) h = notification.viewportExtent();
  // Iterates over a copy, so a watcher may add or remove watchers while it runs without
  // invalidating the loop. One removed midway still hears this update. Watchers are told even when
  // no loupe is open.
  const VornaThumbLoupe::ScrollWatchers watchers = VornaThumbLoupe::scrollWatchers();
  for (const auto& [id, watcher] : watchers)
    if (watcher) watcher(d, h);
  if (!position_->get()) return false;
  scrolled_ += d;
  // In a window 720 high the limit is 120: scrolling 70 down and 50 up keeps the loupe open, and
  // one more pixel closes it.
  if (scrolled_ > h / 6) stop();
  return false;
}

void VornaHoldLoupeState::sayHint() {
  if (position_->get()) {
    if (ve::BuildContext* focused = context().services()->focus.focusedContext())
      (void)VornaEditableTextState::enclosing(*focused);
  }
  hintText_->set(std::nullopt);
}

void VornaHoldLoupeState::readClipboard() {
  // The answer is not needed, only the moment it arrives; a failed query counts the same.
  context()
      .services()
      ->view.clipboardHasText()
      .whenComplete(bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s) { s.sayHint(); }))
      .catchError([](std::exception_ptr) { return false; });
}

void VornaHoldLoupeState::dispose() {
  timer_.cancel();
  hintTimer_.cancel();
  releaseTimer_.cancel();
}

ve::ComponentRef VornaHoldLoupeState::build(ve::BuildContext&) {
  ve::PointerCallbacks callbacks;
  callbacks.onDown = bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s, const ve::PointerEvent& e) { s.down(e); });
  callbacks.onMove = bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s, const ve::PointerEvent& e) { s.move(e); });
  callbacks.onUp = bindWeak<VornaHoldLoupeState>([](VornaHoldLoupeState& s, const ve::PointerEvent& e) { s.up(e); });
  // Copied before the callbacks are moved into the listener below.
  callbacks.onCancel = callbacks.onUp;
  ve::ComponentRef watched = ve::make<ve::NotificationListener<ve::ScrollUpdateNotification>>(
      [weak = std::weak_ptr<VornaHoldLoupeState>(std::static_pointer_cast<VornaHoldLoupeState>(shared_from_this()))](
          const ve::ScrollUpdateNotification& n) {
        auto s = weak.lock();
        return s && s->mounted() ? s->onScroll(n) : false;
      },
      ve::make<ve::Listener>(std::move(callbacks), component().child, ve::HitTestBehavior::translucent));
  // The layer receives the shared observables, not their current values, so a moving finger
  // updates the lenses without rebuilding this component.
  ve::ComponentRef layer = ve::make<LoupeLayer>(position_, VornaHoldLoupe::kLensSize, VornaHoldLoupe::kMagnification,
                                                VornaHoldLoupe::kGap, VornaHoldLoupe::kRingColor, hintText_);
  return ve::make<ve::Stack>(std::vector<ve::ComponentRef>{watched, ve::Positioned::fill(layer)}, ve::Alignment::topLeft(),
                             ve::StackFit::expand);
}

}  // namespace detail

}  // namespace vorna_ui
