#pragma once
// Recognizes gestures on its child: taps, long presses and drags along either axis, for the
// callbacks given (a recognizer exists only for the gestures asked for). Detectors that nest
// compete in the gesture arena: the innermost tap wins, a drag past the slop beats a tap, a
// long press beats a tap once its delay has passed.
//
// With options.focusable the detector is also a keyboard control: it can take focus and Enter
// or Space call onTap (see Activatable).
//
// behavior decides where the detector can be hit: deferToChild (where the child is hit),
// opaque (its whole box, also where nothing is painted) or translucent (its whole box, letting
// what lies beneath be hit too).
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "engine/components/core/stateful.h"
#include "engine/components/gestures/drag_gesture_recognizer.h"
#include "engine/rendering/render_pointer_listener.h"
#include "engine/runtime/clock.h"

namespace ve {

class FocusNode;

struct GestureCallbacks {
  std::function<void(Offset)> onTapDown{};
  std::function<void()> onTap{};
  std::function<void()> onTapCancel{};
  std::function<void(Offset)> onLongPress{};
  std::function<void()> onLongPressUp{};
  std::function<void(Offset)> onVerticalDragStart{};
  std::function<void(const DragUpdate&)> onVerticalDragUpdate{};
  std::function<void(double velocity)> onVerticalDragEnd{};
  std::function<void(Offset)> onHorizontalDragStart{};
  std::function<void(const DragUpdate&)> onHorizontalDragUpdate{};
  std::function<void(double velocity)> onHorizontalDragEnd{};
};

struct GestureOptions {
  HitTestBehavior behavior = HitTestBehavior::deferToChild;
  // The device kinds that may drag; all when unset.
  std::optional<std::set<PointerDeviceKind>> dragDevices = std::nullopt;
  Duration longPressDelay = std::chrono::milliseconds(500);
  bool focusable = false;
  // With focusable: the caller's focus node (one of its own when null), and whether it takes
  // focus when first shown.
  std::shared_ptr<FocusNode> focusNode = nullptr;
  bool autofocus = false;
};

class GestureDetector final : public StatefulComponent {
 public:
  GestureDetector(GestureCallbacks callbacks, ComponentRef child, GestureOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), callbacks(std::move(callbacks)), child(std::move(child)), options(std::move(options)) {}
  const GestureCallbacks callbacks;
  const ComponentRef child;
  const GestureOptions options;

  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
