#pragma once
// Where the hints overlay puts each hint's text badge.
//
// A badge never overlaps an earlier badge or its own control, stays between the top safe line
// (insets.top + 4) and the bottom line (64 above the bottom inset, clear of the close pill), and
// among the spots left takes the lowest score: centred just above its control is best; each
// sideways step, the spot below, the side spots and each further row cost more, and covering
// another hinted control costs its overlap area / 100. A hint with no acceptable spot is a
// leftover, listed in a panel near the bottom; a badge that panel would cover becomes a leftover
// too. layoutAll() retries with smaller text (x0.9, x0.8, x0.7) while leftovers remain and keeps
// the attempt with the fewest (the larger text on a tie).
//
// Narrow overlays: when a badge could hold no text at all (the widest badge, min(260, W - 16),
// leaves no room inside its 12 + 12 pixels of inner space, so below 40 pixels of width) no
// badge is placed and every hint is a leftover. No size is ever negative: measured sizes, the
// panel width and the panel height are at least 0.
//
// Pure functions of their inputs; the fonts only measure.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/font_collection.h"
#include "engine/text/text_style.h"
#include "packages/vorna_ui/src/vorna_hints_hint.h"

namespace vorna_ui::detail {

// Where a text badge sits relative to its control.
enum class Side { above, below, left, right };

// The placement of one hint. `rect` is none for a leftover; `side` means nothing then.
struct Placed {
  std::optional<ve::Rect> rect;
  ve::Rect target;
  Side side = Side::above;
  bool operator==(const Placed&) const = default;
};

// One layout attempt.
struct Layout {
  std::vector<Placed> placed;       // one per hint, in hint order
  std::optional<ve::Rect> panel;    // the leftovers panel; none exactly when nothing is left over
  ve::TextStyle badgeStyle;         // what the badges were measured with
  ve::TextStyle panelStyle;         // what the panel lines were measured with

  // The indices into `placed` of the leftovers, in hint order.
  std::vector<size_t> leftovers() const;
};

// The inner space of a text badge: 12 left and right, 6 above and below.
inline constexpr double kBadgePadX = 12;
inline constexpr double kBadgePadY = 6;
inline constexpr int kBadgeMaxLines = 3;
// The font sizes the attempts scale when a style sets none of its own.
inline constexpr double kBaseBadgeFontSize = 16;
inline constexpr double kBasePanelFontSize = 14;
// The panel lists this many leftovers; more get a closing "and N more" line.
inline constexpr size_t kPanelListed = 8;

// The size of a text badge for `text`: at most 3 lines, centred, within maxWidth (infinite:
// no limit) including the inner space.
ve::Size measure(const std::string& text, const ve::TextStyle& style, ve::TextScaler scaler, double maxWidth,
                 ve::FontCollection& fonts);
// The overlap area of a and b, 0 when they only touch or are apart.
double area(const ve::Rect& a, const ve::Rect& b);
// One attempt at the given text styles.
Layout layout(const std::vector<Hint>& hints, ve::Size size, ve::EdgeInsets insets, const ve::TextStyle& badgeStyle,
              const ve::TextStyle& panelStyle, ve::TextScaler scaler, ve::FontCollection& fonts);
// Up to four attempts at shrinking text; the one with the fewest leftovers.
Layout layoutAll(const std::vector<Hint>& hints, ve::Size size, ve::EdgeInsets insets, const ve::TextStyle& badgeStyle,
                 const ve::TextStyle& panelStyle, ve::TextScaler scaler, ve::FontCollection& fonts);
// The 20 x 20 square of a leftover's numbered circle: on the control's top-right corner, 6
// beyond it, pushed back inside the overlay.
ve::Rect badgeRect(const ve::Rect& target, ve::Size size);

}  // namespace vorna_ui::detail
