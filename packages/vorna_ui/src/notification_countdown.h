#pragma once
// The countdown a notification banner carries: the whole seconds left ("3s") and a button
// that pauses and resumes them. It calls onDone once, at the first tick that would leave no
// time, and never removes anything itself: the banner passes its own dismiss as onDone.
//
// Time runs in ticks of kTick, counted only while running: a banner of 1000 ms ends after
// 1000 ms, one of 2400 ms after 2500 ms (ten ticks). A resume starts a fresh tick, so the part
// of a tick that had passed before the pause is lost. The time left is taken from `total`
// when the countdown is first built; a later configuration with another total keeps it.
// Torn down before its end (the banner was dismissed or replaced), it stops and calls nothing.
//
// The figures use tabular digits, so a tick repaints them without moving anything else. They
// are hidden from assistive technology, which hears spokenLabel() in their place.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/duration.h"
#include "engine/components/core/stateful.h"

namespace vorna_ui::detail {

class Countdown final : public ve::StatefulComponent {
 public:
  Countdown(ve::Duration total, ve::Color color, std::function<void()> onDone, ve::Key key = {})
      : StatefulComponent(std::move(key)), total(total), color(color), onDone(std::move(onDone)) {}
  const ve::Duration total;
  // The icon's and the figures' colour.
  const ve::Color color;
  const std::function<void()> onDone;

  static constexpr ve::Duration kTick = std::chrono::milliseconds(250);
  static constexpr const char* kPauseIcon = "pause";
  static constexpr const char* kResumeIcon = "play_arrow";
  static constexpr const char* kPauseTooltip = "Pause the countdown";
  static constexpr const char* kResumeTooltip = "Resume the countdown";

  // The whole seconds in `left`, rounded up from its whole milliseconds (0 for none).
  static long long secondsShown(ve::Duration left);
  // "3s".
  static std::string figures(ve::Duration left);
  // "3 seconds left", or "Paused, 3 seconds left"; "1 seconds left" too, as there is no
  // singular form.
  static std::string spokenLabel(ve::Duration left, bool paused);

  std::shared_ptr<ve::StateBase> createState() const override;
};

}  // namespace vorna_ui::detail
