/*
 * Tries text sizes from full down to 0.7 and, in each attempt, gives the hints badges one after
 * another at the cheapest free spot around their control. layoutAll() calls layout(), which
 * measures the messages, takes spots from candidates() and weighs them with area(). Earlier badges
 * block later ones, so hint order decides who chooses first. A closing loop sizes the leftovers
 * panel and removes badges under it until nothing changes.
 */
#include "packages/vorna_ui/src/vorna_hints_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/text/paragraph.h"

namespace vorna_ui::detail {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kGap = 10;           // between a badge and its control
constexpr double kRowGap = 4;         // between the rows of spots
constexpr double kEdge = 8;           // kept free at the overlay's sides
constexpr double kMaxBadgeWidth = 260;
constexpr double kGoodEnough = 0.05;  // a score this low ends the search
constexpr int kLevels = 4;

struct Candidate {
  ve::Rect rect;
  Side side;
  double score;
};

double centreX(const ve::Rect& r) { return r.left + r.width() / 2; }
double centreY(const ve::Rect& r) { return r.top + r.height() / 2; }

ve::TextStyle withFontSize(ve::TextStyle style, double size) {
  style.fontSize = size;
  return style;
}

// Every spot for a badge of size (w, h) beside `target`, best kinds first.
std::vector<Candidate> candidates(const ve::Rect& target, double w, double h, double width, double topLimit,
                                  double bottomLimit) {
  std::vector<Candidate> out;
  out.reserve(58);
  const double d = centreX(target) - w / 2;
  // One sideways step is half the badge plus 8: a badge 80 wide moves by 48, 96 and 144.
  const double s = w / 2 + 8;
  const std::array<double, 7> offsets{d, d - s, d + s, d - 2 * s, d + 2 * s, d - 3 * s, d + 3 * s};
  const double xMax = std::max(kEdge, width - kEdge - w);
  for (int j = 0; j < kLevels; ++j) {
    for (Side side : {Side::above, Side::below}) {
      // Rows move away from the control: with h = 30 and the control's top at 300, the tops above
      // it are 260, 226, 192 and 158.
      const double y = side == Side::above ? target.top - kGap - h - j * (h + kRowGap)
                                           : target.bottom + kGap + j * (h + kRowGap);
      if (y < topLimit || y + h > bottomLimit) continue;
      for (double x : offsets) {
        const double left = std::clamp(x, kEdge, xMax);
        // The cost uses x before clamping, so a spot pushed back by the edge still pays for its
        // full step. A badge 260 wide pays 0.414 at three steps, more than a side spot's 0.4.
        const double score = 0.6 * j + (side == Side::below ? 0.2 : 0.0) + std::abs(x - d) / 1000;
        out.push_back({ve::Rect::fromLTWH(left, y, w, h), side, score});
      }
    }
    if (j != 0) continue;
    // Side spots centre on the control but slide to stay in the band. If the badge is taller than
    // the band, yc becomes topLimit and the yc + h tests below reject it.
    const double yc = std::clamp(centreY(target) - h / 2, topLimit, std::max(topLimit, bottomLimit - h));
    const double leftX = target.left - kGap - w;
    if (leftX >= kEdge && yc + h <= bottomLimit) out.push_back({ve::Rect::fromLTWH(leftX, yc, w, h), Side::left, 0.4});
    if (target.right + kGap + w <= width - kEdge && yc + h <= bottomLimit)
      out.push_back({ve::Rect::fromLTWH(target.right + kGap, yc, w, h), Side::right, 0.4});
  }
  return out;
}

}  // namespace

std::vector<size_t> Layout::leftovers() const {
  std::vector<size_t> out;
  for (size_t i = 0; i < placed.size(); ++i)
    if (!placed[i].rect) out.push_back(i);
  return out;
}

ve::Size measure(const std::string& text, const ve::TextStyle& style, ve::TextScaler scaler, double maxWidth,
                 ve::FontCollection& fonts) {
  ve::Paragraph paragraph(text, style,
                          ve::ParagraphStyle{.maxLines = kBadgeMaxLines,
                                             .ellipsis = "\u2026",
                                             .textAlign = ve::TextAlign::center,
                                             .textDirection = ve::TextDirection::ltr},
                          scaler, fonts);
  // Below 24 the limit would be negative: the text gets no room, and the caller shows no badge.
  const bool bounded = std::isfinite(maxWidth);
  paragraph.layout(bounded ? std::max(0.0, maxWidth - 2 * kBadgePadX) : ve::Paragraph::kUnbounded);
  // Rounding up can pass the limit: text 15.9 wide under a maxWidth of 39.9 gives 16 + 24 = 40,
  // cut back to 39.9.
  const double width = std::max(0.0, std::min(maxWidth, std::ceil(paragraph.width()) + 2 * kBadgePadX));
  const double height = std::ceil(paragraph.height()) + 2 * kBadgePadY;
  return {width, height};
}

double area(const ve::Rect& a, const ve::Rect& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both sides must be positive: boxes apart on both axes can give -20 and -20, whose product
  // would pass for an overlap of 400.
  return w > 0 && h > 0 ? w * h : 0;
}

Layout layout(const std::vector<Hint>& hints, ve::Size size, ve::EdgeInsets insets, const ve::TextStyle& badgeStyle,
              const ve::TextStyle& panelStyle, ve::TextScaler scaler, ve::FontCollection& fonts) {
  const double W = size.width, H = size.height;
  const double maxW = std::min(kMaxBadgeWidth, W - 2 * kEdge);
  const double topLimit = insets.top + 4;
  const double bottomLimit = H - insets.bottom - 64;
  // A badge with no room for text inside its inner space would show nothing: skip placing. At
  // exactly 40 pixels of width the text limit is 0, which still lays out.
  const bool badgesFit = maxW >= 2 * kBadgePadX;
  const size_t n = hints.size();

  std::vector<std::optional<ve::Rect>> rect(n);
  std::vector<Side> side(n, Side::above);
  std::vector<ve::Rect> placedRects;
  if (badgesFit) {
    std::vector<ve::Size> sizes;
    sizes.reserve(n);
    for (const Hint& h : hints) sizes.push_back(measure(h.message, badgeStyle, scaler, maxW, fonts));

    for (size_t i = 0; i < n; ++i) {
      const ve::Rect& target = hints[i].rect;
      const std::vector<Candidate> all = candidates(target, sizes[i].width, sizes[i].height, W, topLimit, bottomLimit);
      const Candidate* best = nullptr;
      double bestScore = kInfinity;
      for (const Candidate& c : all) {
        bool blocked = area(c.rect, target) > 0;
        for (size_t k = 0; k < placedRects.size() && !blocked; ++k) blocked = area(c.rect, placedRects[k]) > 0;
        if (blocked) continue;
        double score = c.score;
        // Other controls, including those of hints still to be placed, only add cost: covering 20
        // x 5 pixels adds 1, more than moving out one row (0.6).
        for (size_t m = 0; m < n; ++m)
          if (m != i) score += area(c.rect, hints[m].rect) / 100;
        // Strictly lower, so on equal scores the earlier candidate stays: a step left beats the
        // same step right.
        if (score < bestScore) {
          best = &c;
          bestScore = score;
        }
        // The centred spot above scores 0 when it covers no other control, so if it is free the
        // search ends at once.
        if (score < kGoodEnough) break;
      }
      if (best) {
        rect[i] = best->rect;
        side[i] = best->side;
        placedRects.push_back(best->rect);
      }
    }
  }

  std::optional<ve::Rect> panel;
  const double lineH = measure("Hg", panelStyle, scaler, kInfinity, fonts).height;
  const double panelW = std::max(0.0, std::min(420.0, W - 32));
  // The panel's height follows the leftover count, and the panel may turn more badges into
  // leftovers, so both are worked out again until they agree. This ends because each repeat has
  // removed at least one badge and none is placed again.
  for (;;) {
    const size_t left = static_cast<size_t>(std::count(rect.begin(), rect.end(), std::nullopt));
    if (left == 0) {
      panel.reset();
      break;
    }
    const size_t lines = std::min(left, kPanelListed) + (left > kPanelListed ? 1 : 0);
    const double panelH = static_cast<double>(lines) * lineH + 16;
    panel = ve::Rect::fromLTWH((W - panelW) / 2, bottomLimit - 8 - panelH, panelW, panelH);
    bool displaced = false;
    for (size_t i = 0; i < n; ++i) {
      if (rect[i] && area(*rect[i], *panel) > 0) {
        rect[i].reset();
        displaced = true;
      }
    }
    if (!displaced) break;
  }

  Layout result{.placed = {}, .panel = panel, .badgeStyle = badgeStyle, .panelStyle = panelStyle};
  result.placed.reserve(n);
  for (size_t i = 0; i < n; ++i) result.placed.push_back(Placed{.rect = rect[i], .target = hints[i].rect, .side = side[i]});
  return result;
}

Layout layoutAll(const std::vector<Hint>& hints, ve::Size size, ve::EdgeInsets insets, const ve::TextStyle& badgeStyle,
                 const ve::TextStyle& panelStyle, ve::TextScaler scaler, ve::FontCollection& fonts) {
  const double baseBadge = badgeStyle.fontSize.value_or(kBaseBadgeFontSize);
  const double basePanel = panelStyle.fontSize.value_or(kBasePanelFontSize);
  std::optional<Layout> best;
  size_t bestLeft = 0;
  // The panel text stops shrinking at 0.85: from a base of 14 it goes 14, 12.6, 11.9, 11.9, while
  // badges from 16 go 16, 14.4, 12.8, 11.2.
  for (double f : {1.0, 0.9, 0.8, 0.7}) {
    Layout attempt = layout(hints, size, insets, withFontSize(badgeStyle, baseBadge * f),
                            withFontSize(panelStyle, basePanel * std::max(f, 0.85)), scaler, fonts);
    // Counted before the attempt is moved from below.
    const size_t left = attempt.leftovers().size();
    if (!best || left < bestLeft) {
      best = std::move(attempt);
      bestLeft = left;
    }
    if (left == 0) break;
  }
  return std::move(*best);
}

ve::Rect badgeRect(const ve::Rect& target, ve::Size size) {
  // In an overlay narrower than 20 the upper bound becomes 0, so the square starts at 0 and sticks
  // out at the right.
  const double left = std::clamp(target.right - 14, 0.0, std::max(0.0, size.width - 20));
  const double top = std::clamp(target.top - 6, 0.0, std::max(0.0, size.height - 20));
  return ve::Rect::fromLTWH(left, top, 20, 20);
}

}  // namespace vorna_ui::detail
