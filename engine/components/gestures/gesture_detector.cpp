/*
 * Connects a detector's callbacks to gesture recognizers and its child to the pointer events that
 * feed them. build() wraps the child in a Listener whose down handler offers the pointer to each
 * existing recognizer. From there the recognizers follow the pointer through the router and
 * compete in the arena, both taken from the tree's services. Each component update passes the new
 * callbacks on to the recognizers.
 */
#include "engine/components/gestures/gesture_detector.h"

#include <memory>
#include <vector>

#include "engine/components/basic/listener.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/activatable.h"
#include "engine/components/gestures/gesture_arena.h"
#include "engine/components/gestures/long_press_gesture_recognizer.h"
#include "engine/components/gestures/tap_gesture_recognizer.h"

namespace ve {

namespace {

class GestureDetectorState final : public State<GestureDetector> {
 protected:
  void initState() override { syncRecognizers(); }
  void didUpdateComponent(const GestureDetector&) override { syncRecognizers(); }
  void dispose() override {
    // Destroying a recognizer takes it out of its arena and removes its route, which holds a plain
    // pointer to it.
    tap_.reset();
    longPress_.reset();
    vertical_.reset();
    horizontal_.reset();
  }

  ComponentRef build(BuildContext&) override {
    PointerCallbacks pointer;
    pointer.onDown = bindWeak<GestureDetectorState>([](GestureDetectorState& s, const PointerEvent& e) { s.pointerDown(e); });
    // Only the down event is needed here, since later events reach the recognizers through the
    // routes they add in addPointer().
    ComponentRef listener = make<Listener>(std::move(pointer), component().child, component().options.behavior);
    const GestureOptions& o = component().options;
    if (!o.focusable) return listener;
    // The keyboard path is given onTap directly, so it does not pass through the tap recognizer or
    // the arena.
    return make<Activatable>(component().callbacks.onTap, std::move(listener),
                             ActivatableOptions{.node = o.focusNode, .autofocus = o.autofocus});
  }

 private:
  // The recognizers follow the current callbacks; one exists only while its gesture is asked for.
  void syncRecognizers() {
    TreeServices* tree = context().services();
    if (!tree) return;
    const GestureServices services{tree->pointerRouter, tree->gestureArena};
    const GestureCallbacks& c = component().callbacks;
    const GestureOptions& o = component().options;

    if (c.onTap || c.onTapDown || c.onTapCancel) {
      // An existing recognizer is kept across updates, so a rebuild in the middle of a gesture
      // swaps the callbacks without losing the gesture.
      if (!tap_) tap_ = std::make_unique<TapGestureRecognizer>(services);
      tap_->onTap = c.onTap;
      tap_->onTapDown = c.onTapDown;
      tap_->onTapCancel = c.onTapCancel;
    } else {
      tap_.reset();
    }
    if (c.onLongPress || c.onLongPressUp) {
      if (!longPress_) longPress_ = std::make_unique<LongPressGestureRecognizer>(services, tree->loop, o.longPressDelay);
      longPress_->onLongPress = c.onLongPress;
      longPress_->onLongPressUp = c.onLongPressUp;
    } else {
      longPress_.reset();
    }
    syncDrag(vertical_, DragAxis::vertical, services, c.onVerticalDragStart, c.onVerticalDragUpdate, c.onVerticalDragEnd);
    syncDrag(horizontal_, DragAxis::horizontal, services, c.onHorizontalDragStart, c.onHorizontalDragUpdate,
             c.onHorizontalDragEnd);
  }

  void syncDrag(std::unique_ptr<DragGestureRecognizer>& drag, DragAxis axis, const GestureServices& services,
                const std::function<void(Offset)>& start, const std::function<void(const DragUpdate&)>& update,
                const std::function<void(double)>& end) {
    // One callback is enough to need the recognizer; with none it is destroyed, so it no longer
    // competes with other gestures.
    if (!start && !update && !end) {
      drag.reset();
      return;
    }
    if (!drag) drag = std::make_unique<DragGestureRecognizer>(services, axis);
    drag->onStart = start;
    drag->onUpdate = update;
    drag->onEnd = end;
    // The set is read when a pointer goes down, so a change applies from the next down and leaves
    // a drag in progress alone.
    drag->setSupportedDevices(component().options.dragDevices);
  }

  void pointerDown(const PointerEvent& e) {
    // This order is the order of joining the arena. If the sweep has to decide, the first to join
    // wins, so a tap goes before this detector's long press and drags.
    if (tap_) tap_->addPointer(e);
    if (longPress_) longPress_->addPointer(e);
    if (vertical_) vertical_->addPointer(e);
    if (horizontal_) horizontal_->addPointer(e);
  }

  // Each of these is null while its gesture is not asked for.
  std::unique_ptr<TapGestureRecognizer> tap_;
  std::unique_ptr<LongPressGestureRecognizer> longPress_;
  std::unique_ptr<DragGestureRecognizer> vertical_;
  std::unique_ptr<DragGestureRecognizer> horizontal_;
};

}  // namespace

std::shared_ptr<StateBase> GestureDetector::createState() const { return std::make_shared<GestureDetectorState>(); }

}  // namespace ve
