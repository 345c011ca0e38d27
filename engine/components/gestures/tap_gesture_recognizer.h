#pragma once
// A tap: a pointer goes down and up again without wandering past the slop. When taps compete
// (nested detectors), the innermost wins the sweep at the lift. onTapDown runs when the tap
// is won or lifted, whichever comes first; onTapCancel when a started tap is lost.
#include <functional>

#include "engine/components/gestures/gesture_recognizer.h"

namespace ve {

class TapGestureRecognizer final : public OneSequenceGestureRecognizer {
 public:
  using OneSequenceGestureRecognizer::OneSequenceGestureRecognizer;

  std::function<void(Offset)> onTapDown;
  std::function<void()> onTap;
  std::function<void()> onTapCancel;

  void acceptGesture(int64_t pointer) override;
  void rejectGesture(int64_t pointer) override;

 protected:
  void didAddPointer(const PointerEvent& down) override;
  void handleEvent(const PointerEvent& event) override;

 private:
  void reset();

  Offset downAt_;
  double slop_ = kTouchSlop;
  bool active_ = false;
  bool won_ = false;
  bool lifted_ = false;
  bool sentDown_ = false;
};

}  // namespace ve
