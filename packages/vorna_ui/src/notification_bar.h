#pragma once
// The one way for any component to tell the user something in passing: a banner across the
// top of the window, above every page, with the message, a countdown that can be paused and a
// "Dismiss" button. At most one banner is up at a time.
//
// show(context, text):
// - does nothing when no overlay encloses `context`;
// - does nothing while a banner showing the same text is up (its countdown carries on);
// - otherwise records the text (see lastLogged()), replaces the banner that is up, if any, and
//   puts up a new one in the colours of the theme at `context` (inverse surface and the text
//   on it), taken once: a later theme change does not recolour it.
// A banner goes when its "Dismiss" is pressed, when its countdown runs out (timeFor(text)) or
// when another show() replaces it. A dismiss of a banner that is gone, or whose removal is under
// way (its countdown ends in the frame its button is pressed), does nothing.
//
// Where it goes: at the top safe-area inset (the very top of a desktop window), unless an
// anchor places it. Anchors are keys of components that say where banners belong; the newest
// anchor that is mounted, on its navigator's current route (or in no route) and laid out wins.
// The banner's top goes on the anchor's top, or, for an anchor added with `below`, 8 under its
// bottom. The place is worked out when the banner is built; it does not follow an anchor that
// moves later.
//
// Everything here runs on the UI thread; the state is process-wide and needs no lock.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/duration.h"
#include "engine/components/core/element.h"
#include "engine/components/core/key.h"

namespace ve {
class OverlayEntry;
class RenderBox;
}  // namespace ve

namespace vorna_ui {

class NotificationBar {
 public:
  NotificationBar() = delete;

  static void show(ve::BuildContext& context, const std::string& text);

  // How long a banner for `text` counts down: 100 ms per UTF-16 code unit, at least 1000 ms
  // and at most 4000 ms. Invalid UTF-8 counts one unit per byte that is not part of a valid
  // sequence.
  static ve::Duration timeFor(const std::string& text);

  // ---- Anchors ---------------------------------------------------------------------------
  // Adds `key` as the newest anchor (moving it there if it is one already); `below` puts
  // banners under it rather than over it.
  static void addAnchor(const ve::GlobalKey& key, bool below = false);
  static void removeAnchor(const ve::GlobalKey& key);

  // ---- The record of shown texts ---------------------------------------------------------
  // show() records each text it puts up, trimmed of white space, unless nothing is left of it
  // or it repeats the last record within 2 seconds. The record is written nowhere.
  using WallTime = std::chrono::sys_time<std::chrono::microseconds>;
  struct LogRecord {
    std::optional<std::string> text;  // none before the first record
    WallTime at;                      // the epoch before the first record
  };
  static const LogRecord& lastLogged();
  static constexpr ve::Duration kLogRepeatWindow = std::chrono::seconds(2);

  // The wall clock the record reads; tests set their own. Returns the clock it replaces; an
  // empty function restores the system's.
  using WallClock = std::function<WallTime()>;
  static WallClock setClockForTesting(WallClock clock);

 private:
  class OverlayBanner;
  class OverlayBannerState;

  static void log(const std::string& text);
  static void dismiss(const std::weak_ptr<ve::OverlayEntry>& entry);
  // Where the banner's top goes when an anchor applies, in `overlayBox`'s coordinates.
  static std::optional<double> anchorTop(const ve::RenderBox* overlayBox);
  static WallTime now();

  static std::shared_ptr<ve::OverlayEntry> current_;
  static std::optional<std::string> shownText_;
  static LogRecord lastLogged_;
  static std::vector<ve::GlobalKey> anchors_;  // oldest first
  static std::unordered_set<ve::Key, ve::KeyHash> below_;
  static WallClock clock_;
};

}  // namespace vorna_ui
