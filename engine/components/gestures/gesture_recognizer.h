#pragma once
// The base of gesture recognizers that follow one pointer sequence at a time (down to up):
// addPointer() with a down event makes the recognizer follow that pointer through the router
// and join its arena; subclasses read the events in handleEvent() and claim or give up the
// pointer with resolve(). Only device kinds in supportedDevices() are followed.
//
// A recognizer leaves its arenas and routes when it is destroyed, so a detector torn down
// mid-gesture leaves nothing behind.
#include <cstdint>
#include <optional>
#include <set>

#include "engine/components/gestures/gesture_arena.h"
#include "engine/components/gestures/pointer_router.h"

namespace ve {

// How far (logical pixels) a touch may wander before it counts as a movement.
inline constexpr double kTouchSlop = 18.0;
// Mice and pens are steadier.
inline constexpr double kPrecisePointerSlop = 1.0;
double slopFor(PointerDeviceKind kind);

struct GestureServices {
  PointerRouter& router;
  GestureArenaManager& arena;
};

class OneSequenceGestureRecognizer : public GestureArenaMember {
 public:
  explicit OneSequenceGestureRecognizer(GestureServices services) : services_(services) {}
  ~OneSequenceGestureRecognizer() override;
  OneSequenceGestureRecognizer(const OneSequenceGestureRecognizer&) = delete;
  OneSequenceGestureRecognizer& operator=(const OneSequenceGestureRecognizer&) = delete;

  // All device kinds when unset.
  void setSupportedDevices(std::optional<std::set<PointerDeviceKind>> kinds) { devices_ = std::move(kinds); }
  bool isSupported(PointerDeviceKind kind) const { return !devices_ || devices_->count(kind) != 0; }

  // Offered each pointer down that hit the recognizer's detector.
  void addPointer(const PointerEvent& down);

 protected:
  virtual void didAddPointer(const PointerEvent& down) {}
  virtual void handleEvent(const PointerEvent& event) = 0;
  // The last tracked pointer went away (lifted, cancelled or given up).
  virtual void didStopTrackingLastPointer(int64_t pointer) {}

  void resolve(GestureDisposition disposition);
  void stopTrackingPointer(int64_t pointer);
  bool isTracking(int64_t pointer) const { return tracked_ == pointer && tracking_; }

 private:
  void route(const PointerEvent& event);

  GestureServices services_;
  std::optional<std::set<PointerDeviceKind>> devices_;
  bool tracking_ = false;
  int64_t tracked_ = 0;
  PointerRouter::RouteId routeId_ = 0;
  bool joined_ = false;  // has joined an arena (tracked_'s), which may have decided since
};

}  // namespace ve
