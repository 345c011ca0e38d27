/*
 * Shows one message at a time as a banner in the overlay found from the caller's context. show()
 * replaces the banner that is up, records the text and inserts an entry whose banner carries a
 * countdown and a button, both leading to dismiss(). On each build the banner asks anchorTop()
 * where to sit and falls back to the top safe-area inset. The current entry, its text, the anchors
 * and the last record are static, so they are shared by all callers and guarded by no lock.
 */
#include "packages/vorna_ui/src/notification_bar.h"

#include <algorithm>
#include <utility>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/core/media_data.h"
#include "engine/components/core/stateful.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/components/navigation/overlay.h"
#include "engine/material/buttons.h"
#include "engine/material/material.h"
#include "engine/material/theme.h"
#include "engine/rendering/render_box.h"
#include "engine/text/utf8.h"
#include "packages/vorna_ui/src/notification_countdown.h"

namespace vorna_ui {

// Cleared by dismiss() and replaced by show(), but not when the overlay itself goes away; show()
// therefore checks mounted() before it takes the banner as still up.
std::shared_ptr<ve::OverlayEntry> NotificationBar::current_;
std::optional<std::string> NotificationBar::shownText_;
NotificationBar::LogRecord NotificationBar::lastLogged_;
// In the order of registration, the newest last; anchorTop() searches from the back.
std::vector<ve::GlobalKey> NotificationBar::anchors_;
// The anchors whose banner goes under them rather than level with their top. addAnchor() and
// removeAnchor() keep it a subset of anchors_.
std::unordered_set<ve::Key, ve::KeyHash> NotificationBar::below_;
// Empty means the system clock.
NotificationBar::WallClock NotificationBar::clock_;

namespace {

constexpr double kElevation = 8;
constexpr ve::EdgeInsets kPadding{12, 4, 4, 4};
constexpr double kBelowGap = 8;
constexpr const char* kDismissLabel = "Dismiss";

}  // namespace

// ---- The banner ------------------------------------------------------------------------------

class NotificationBar::OverlayBanner final : public ve::StatefulComponent {
 public:
  OverlayBanner(std::string text, ve::Color background, ve::Color foreground, std::function<void()> onDismiss)
      : text(std::move(text)), background(background), foreground(foreground), onDismiss(std::move(onDismiss)) {}
  const std::string text;
  const ve::Color background;
  const ve::Color foreground;
  const std::function<void()> onDismiss;

  std::shared_ptr<ve::StateBase> createState() const override;
};

// Holds nothing of its own: a stateful place keeps the countdown's state when the banner is
// built again (a new safe-area inset).
class NotificationBar::OverlayBannerState final : public ve::State<OverlayBanner> {
 protected:
  ve::ComponentRef build(ve::BuildContext& context) override {
    const OverlayBanner& b = component();
    // Only the fallback: a usable anchor replaces the inset rather than adding to it.
    double top = ve::MediaScope::of(context).padding.top;
    const ve::OverlayState* overlay = ve::Overlay::of(context);
    if (std::optional<double> anchored = anchorTop(overlay ? overlay->renderBox() : nullptr)) top = *anchored;

    ve::ButtonOptions dismissOptions{.style = {.foregroundColor = b.foreground}};
    // The text takes the width that the countdown and the button leave. Both of these get the same
    // onDismiss, so it can be called twice for one banner; dismiss() lets the second call pass
    // without effect.
    std::vector<ve::ComponentRef> row{
        ve::make<ve::Expanded>(ve::make<ve::Text>(b.text, ve::TextStyle{.color = b.foreground})),
        ve::make<detail::Countdown>(timeFor(b.text), b.foreground, b.onDismiss),
        ve::make<ve::TextButton>(b.onDismiss, ve::make<ve::Text>(kDismissLabel), std::move(dismissOptions)),
    };
    // The fill is exactly the background: no elevation tint over it.
    ve::MaterialStyle surface{.color = b.background, .elevation = kElevation, .surfaceTintColor = ve::colors::transparent};
    ve::ComponentRef banner = ve::make<ve::Material>(
        std::move(surface), ve::make<ve::Padding>(kPadding, ve::make<ve::Row>(std::move(row))));
    banner = ve::Semantics::container({.liveRegion = true}, std::move(banner));
    // Left and right at 0 stretch the banner across the overlay; with no bottom or height its
    // content decides how tall it is.
    ve::StackPosition at{.left = 0.0, .top = top, .right = 0.0, .bottom = {}, .width = {}, .height = {}};
    return ve::make<ve::Stack>(std::vector<ve::ComponentRef>{ve::make<ve::Positioned>(at, std::move(banner))});
  }
};

std::shared_ptr<ve::StateBase> NotificationBar::OverlayBanner::createState() const {
  return std::make_shared<OverlayBannerState>();
}

// ---- Showing and dismissing ------------------------------------------------------------------

void NotificationBar::show(ve::BuildContext& context, const std::string& text) {
  ve::OverlayState* overlay = ve::Overlay::of(context);
  if (!overlay) return;
  // The same text still on screen is left alone: its countdown runs on and nothing is recorded. A
  // different text replaces the banner at once.
  if (current_ && current_->mounted() && shownText_ == text) return;

  // The colours are copied into the entry's builder, so a banner already showing keeps them when
  // the theme changes.
  const ve::ColorScheme& scheme = ve::Theme::of(context).colorScheme;
  const ve::Color background = scheme.inverseSurface;
  const ve::Color foreground = scheme.onInverseSurface;
  log(text);
  if (current_) current_->remove();
  current_.reset();

  // The entry reaches its own dismiss weakly: the entry owns the banner that owns the dismiss.
  auto dismissSlot = std::make_shared<std::weak_ptr<ve::OverlayEntry>>();
  // The slot is still empty here and is filled once the entry exists. The callback captures the
  // slot, not the entry, which breaks the circle between the two.
  std::function<void()> onDismiss = [dismissSlot] { dismiss(*dismissSlot); };
  auto entry = std::make_shared<ve::OverlayEntry>([text, background, foreground, onDismiss](ve::BuildContext&) {
    return ve::make<OverlayBanner>(text, background, foreground, onDismiss);
  });
  *dismissSlot = entry;
  current_ = entry;
  shownText_ = text;
  overlay->insert(std::move(entry));
}

void NotificationBar::dismiss(const std::weak_ptr<ve::OverlayEntry>& weakEntry) {
  std::shared_ptr<ve::OverlayEntry> entry = weakEntry.lock();
  // Gone, or its removal already asked for (the countdown ended in the frame "Dismiss" was
  // pressed): the entry has left its overlay, though its content stays until the next build.
  if (!entry || !entry->mounted() || !entry->overlay()) return;
  entry->remove();
  // An older banner's dismiss must not clear the record of the one that has replaced it.
  if (current_ == entry) {
    current_.reset();
    shownText_.reset();
  }
}

ve::Duration NotificationBar::timeFor(const std::string& text) {
  std::vector<char32_t> codePoints;
  ve::decodeUtf8(text, codePoints);
  long long units = 0;
  // Counts UTF-16 units, so a character above U+FFFF counts twice. At 100 ms a unit, 25 letters
  // give 2500 ms; up to 10 units give the minimum of 1000 ms, empty text included, and 40 or more
  // the maximum of 4000 ms.
  for (char32_t c : codePoints) units += c > 0xFFFF ? 2 : 1;
  const long long ms = std::clamp(100 * units, 1000LL, 4000LL);
  return std::chrono::milliseconds(ms);
}

// ---- Anchors ---------------------------------------------------------------------------------

void NotificationBar::addAnchor(const ve::GlobalKey& key, bool below) {
  // Adding a key again moves it to the newest place and drops its earlier `below` setting, so a
  // key is listed once.
  removeAnchor(key);
  anchors_.push_back(key);
  if (below) below_.insert(key);
}

void NotificationBar::removeAnchor(const ve::GlobalKey& key) {
  std::erase(anchors_, key);
  below_.erase(key);
}

std::optional<double> NotificationBar::anchorTop(const ve::RenderBox* overlayBox) {
  if (!overlayBox || !overlayBox->hasSize()) return std::nullopt;
  // The newest usable anchor wins. One that is not built, not laid out or on a route covered by
  // another is passed over, not removed, so it counts again when its route is back on top.
  for (auto it = anchors_.rbegin(); it != anchors_.rend(); ++it) {
    ve::Element* element = it->currentElement();
    if (!element || !element->mounted()) continue;
    if (const ve::ModalRoute* route = ve::ModalRoute::of(*element); route && !route->isCurrent()) continue;
    ve::RenderObject* object = element->renderObject();
    const ve::RenderBox* box = object ? object->asBox() : nullptr;
    if (!box || !box->attached() || !box->hasSize()) continue;
    // Measured from the overlay's box, since the banner is positioned inside the overlay and not
    // in the window.
    double y = box->localToGlobal({}, overlayBox).dy;
    // For an anchor at 100 that is 48 high the banner starts at 100 + 48 + 8 = 156; without
    // `below` it starts at 100.
    if (below_.contains(*it)) y += box->size().height + kBelowGap;
    return y;
  }
  return std::nullopt;
}

// ---- The record ------------------------------------------------------------------------------

void NotificationBar::log(const std::string& text) {
  std::string message(ve::trimWhiteSpace(text));
  if (message.empty()) return;
  const WallTime at = now();
  // A repeat inside the window is dropped without renewing the time, so a message repeated
  // steadily is recorded again once the window since its last record has passed. Another text in
  // between also ends the suppression.
  if (lastLogged_.text == message && at - lastLogged_.at < kLogRepeatWindow) return;
  lastLogged_ = {std::move(message), at};
}

const NotificationBar::LogRecord& NotificationBar::lastLogged() { return lastLogged_; }

NotificationBar::WallTime NotificationBar::now() {
  if (clock_) return clock_();
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// Returns the clock that was set before, so a test can put it back; an empty one restores the
// system clock.
NotificationBar::WallClock NotificationBar::setClockForTesting(WallClock clock) { return std::exchange(clock_, std::move(clock)); }

}  // namespace vorna_ui
