#pragma once
// A long press: a pointer held down, within the slop, until the delay has passed. At the
// delay the recognizer claims the pointer and onLongPress runs; lifting or wandering before
// then gives the pointer up. onLongPressUp runs when a recognized long press lifts.
#include <functional>

#include "engine/components/gestures/gesture_recognizer.h"
#include "engine/runtime/event_loop.h"

namespace ve {

inline constexpr Duration kLongPressDelay = std::chrono::milliseconds(500);

class LongPressGestureRecognizer final : public OneSequenceGestureRecognizer {
 public:
  LongPressGestureRecognizer(GestureServices services, EventLoop& loop, Duration delay = kLongPressDelay)
      : OneSequenceGestureRecognizer(services), loop_(loop), delay_(delay) {}

  std::function<void(Offset)> onLongPress;
  std::function<void()> onLongPressUp;

  void acceptGesture(int64_t pointer) override;
  void rejectGesture(int64_t pointer) override;

 protected:
  void didAddPointer(const PointerEvent& down) override;
  void handleEvent(const PointerEvent& event) override;

 private:
  void deadlineReached();

  EventLoop& loop_;
  Duration delay_;
  Timer timer_;
  Offset downAt_;
  double slop_ = kTouchSlop;
  bool active_ = false;
  bool won_ = false;
  bool recognized_ = false;
};

}  // namespace ve
