/*
 * Builds the overlay page that puts a label on every hinted control and closes on Escape or a tap
 * outside the text badges. The state's build sets up the key, focus and tap handling around a
 * layout builder, which passes a finite page size to content. There layoutAll decides which hints
 * get a text badge and which are left over, and the result becomes a stack of layers. The only
 * state kept is the selected index: select changes it and triggers a rebuild, while close asks the
 * navigator to pop the page. Callbacks hold the state weakly, so a late one does nothing.
 */
#include "packages/vorna_ui/src/vorna_hints_view.h"

#include <cmath>
#include <string>

#include "engine/components/basic/align.h"
#include "engine/components/basic/custom_paint.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/exclude_semantics.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/layout_builder.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/core/media_data.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus.h"
#include "engine/components/focus/shortcuts.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/theme.h"
#include "engine/text/text_resources.h"
#include "packages/vorna_ui/src/vorna_hints_layout.h"
#include "packages/vorna_ui/src/vorna_hints_painter.h"

namespace vorna_ui::detail {
namespace {

// The top byte is alpha: 0x59 is 89 of 255, about 35 % black, so the page below stays visible.
constexpr ve::Color kScrim{0x59000000};
constexpr ve::Color kOutline{0xE6FFFFFF};
constexpr ve::Color kWhite{0xFFFFFFFF};
constexpr double kBadgeRadius = 12;
// Serves as both the pill's visible text and its semantics label, so the two can't drift apart.
constexpr const char* kCloseText = "Tap anywhere to close hints";

ve::BoxShadow badgeShadow() { return ve::BoxShadow{ve::Color(0x40000000), ve::Offset{0, 0}, 6.0, 0.0}; }

// `marked` adds the white rim of the selected badge; the panel shares this look and passes false.
ve::BoxDecoration badgeBox(ve::Color color, double radius, bool marked) {
  return ve::BoxDecoration{.color = color,
                           .border = marked ? ve::BorderSide{kWhite, 1.5} : ve::BorderSide::none(),
                           .borderRadius = ve::BorderRadius::circular(radius),
                           .shape = ve::BoxShape::rectangle,
                           .shadows = {badgeShadow()}};
}

// Colour and weight are overwritten, but baseSize only fills a gap: a style with size 20 keeps 20,
// one without takes 16 if that is passed. With no baseSize the size stays unset. The style is
// taken by value, so the theme's own copy is untouched.
ve::TextStyle styled(ve::TextStyle style, ve::Color color, ve::FontWeight weight,
                     std::optional<double> baseSize = std::nullopt) {
  style.color = color;
  style.fontWeight = weight;
  if (!style.fontSize) style.fontSize = baseSize;
  return style;
}

}  // namespace

HintTextStyles hintTextStyles(const ve::ThemeData& theme, const ve::TextStyle& ambient) {
  const ve::Color onBadge = theme.colorScheme.onInverseSurface;
  const ve::TextStyle& badge = theme.tooltip.textStyle ? *theme.tooltip.textStyle : theme.textTheme.titleMedium;
  // The base size must go in before the merge. A style still without a size would take the ambient
  // one, such as 14, and the badge would miss its 16.
  return {ambient.merge(styled(badge, onBadge, ve::FontWeight::w700, kBaseBadgeFontSize)),
          ambient.merge(styled(theme.textTheme.bodyMedium, onBadge, ve::FontWeight::w600, kBasePanelFontSize))};
}

std::shared_ptr<ve::StateBase> HintsView::createState() const { return std::make_shared<HintsViewState>(); }

void HintsViewState::close() {
  // Escape, a tap on the page and the pill's semantics action all end here, possibly after the
  // state has left the tree, when its context must no longer be used.
  if (!mounted()) return;
  if (ve::NavigatorState* navigator = ve::Navigator::of(context())) navigator->maybePop();
}

// Assigns rather than toggles, so tapping the selected badge again leaves it selected. Nothing
// sets the index back to none.
void HintsViewState::select(size_t index) {
  setState([&] { selected_ = index; });
}

ve::ComponentRef HintsViewState::build(ve::BuildContext&) {
  auto close = bindWeak<HintsViewState>([](HintsViewState& s) { s.close(); });
  // The layout builder runs its callback later, during layout. A weak pointer avoids prolonging
  // the state's life; if the state is gone, an empty box is returned.
  std::weak_ptr<HintsViewState> weak = std::static_pointer_cast<HintsViewState>(shared_from_this());
  ve::ComponentRef page = ve::make<ve::LayoutBuilder>([weak](ve::BuildContext& context, const ve::BoxConstraints& c) -> ve::ComponentRef {
    auto self = weak.lock();
    if (!self) return ve::make<ve::SizedBox>(0.0, 0.0);
    const ve::MediaData* media = ve::MediaScope::maybeOf(context);
    double w = c.maxWidth, h = c.maxHeight;
    // Unbounded constraints arrive as infinity, which would be useless as a page size for placing
    // badges. Each axis falls back by itself to the window's size, or to 0 without media data.
    if (!std::isfinite(w)) w = media ? media->size.width : 0;
    if (!std::isfinite(h)) h = media ? media->size.height : 0;
    return self->content(context, {w, h});
  });
  // Opaque, so taps on empty areas count too. Numbered circles, the panel and the pill have no
  // detector of their own, so taps on them also end up here and close the page.
  page = ve::make<ve::GestureDetector>(ve::GestureCallbacks{.onTap = close}, std::move(page),
                                       ve::GestureOptions{.behavior = ve::HitTestBehavior::opaque});
  // Key events travel from the focused node outwards, so the Shortcuts must wrap this Focus for
  // Escape to reach them.
  page = ve::make<ve::Focus>(std::move(page), ve::FocusOptions{.autofocus = true, .skipTraversal = true, .debugLabel = "hints"});
  return ve::make<ve::Shortcuts>(std::vector<ve::Shortcut>{{ve::ShortcutActivator::key(ve::LogicalKey::escape), close}},
                                 std::move(page));
}

// Everything here is keyed by the index in the hints list: all[i] is the placement of hints[i],
// and selected_ uses the same index. That is why a selection survives a resize that moves its
// badge.
ve::ComponentRef HintsViewState::content(ve::BuildContext& context, ve::Size size) {
  const ve::ThemeData& theme = ve::Theme::of(context);
  const ve::ColorScheme& scheme = theme.colorScheme;
  const ve::Color badgeColor = theme.tooltip.backgroundColor.value_or(scheme.inverseSurface);
  const ve::Color onBadge = scheme.onInverseSurface;
  // Resolved as the badges' Text resolves them, so that what is measured is what is drawn.
  const HintTextStyles styles = hintTextStyles(theme, ve::DefaultTextStyle::of(context));
  const ve::MediaData* media = ve::MediaScope::maybeOf(context);
  const ve::TextScaler scaler = media ? media->textScaler : ve::TextScaler{};
  const ve::EdgeInsets insets = media ? media->padding : ve::EdgeInsets{};
  ve::FontCollection& fonts = context.services()->text.fonts;

  const std::vector<Hint>& hints = *component().hints;
  // The layout also returns the text styles to draw with. The badge and panel texts below use
  // layout.badgeStyle and layout.panelStyle, not `styles`, to stay in step with the rectangles.
  Layout layout = layoutAll(hints, size, insets, styles.badge, styles.panel, scaler, fonts);
  // Shared because the painter needs the placements after this function has returned.
  // layout.placed has been moved from here on; read `all` instead.
  auto placed = std::make_shared<const std::vector<Placed>>(std::move(layout.placed));
  const std::vector<Placed>& all = *placed;

  // Holds hint indices, and the position in this list gives the visible number. If hints 1 and 3
  // have no rectangle, hint 1 gets number 1 and hint 3 gets number 2.
  std::vector<size_t> leftovers;
  for (size_t i = 0; i < all.size(); ++i)
    if (!all[i].rect) leftovers.push_back(i);
  std::vector<size_t> order;
  // With nothing selected the comparison is true for every index, so all placed badges go in. With
  // badges 0, 1, 2 and 1 selected, the order becomes 0, 2, 1.
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].rect && selected_ != i) order.push_back(i);
  // After a resize the selected hint may have lost its badge and become a leftover. It is then
  // skipped here, but the index is kept, so the badge is marked again once it fits.
  if (selected_ && *selected_ < all.size() && all[*selected_].rect) order.push_back(*selected_);

  std::vector<ve::ComponentRef> layers;
  layers.push_back(ve::Positioned::fill(ve::make<ve::CustomPaint>(std::make_shared<HintsPainter>(placed, badgeColor, kScrim, kOutline))));

  // Makes one tap callback per badge. The index is copied, since the loop variable is gone by the
  // time of a tap, and the mounted check keeps setState from running on a removed state.
  auto selectAt = [weak = std::weak_ptr<HintsViewState>(std::static_pointer_cast<HintsViewState>(shared_from_this()))](size_t i) {
    return [weak, i] {
      if (auto s = weak.lock(); s && s->mounted()) s->select(i);
    };
  };
  for (size_t i : order) {
    // Uses the same scaler the layout was given; another one would make the text outgrow the
    // measured rectangle.
    ve::ComponentRef text = ve::make<ve::Text>(hints[i].message, layout.badgeStyle,
                                               ve::TextOptions{.textAlign = ve::TextAlign::center,
                                                               .maxLines = kBadgeMaxLines,
                                                               .ellipsis = "\u2026",
                                                               .textScaler = scaler});
    ve::ComponentRef badge = ve::make<ve::DecoratedBox>(
        badgeBox(badgeColor, kBadgeRadius, selected_ == i),
        ve::make<ve::Padding>(ve::EdgeInsets::symmetric(kBadgePadX, kBadgePadY), ve::make<ve::Center>(std::move(text))));
    // The badge's own detector takes the tap, so it selects instead of reaching the page's
    // detector and closing.
    badge = ve::make<ve::GestureDetector>(ve::GestureCallbacks{.onTap = selectAt(i)}, std::move(badge),
                                          ve::GestureOptions{.behavior = ve::HitTestBehavior::opaque});
    layers.push_back(ve::Positioned::fromRect(*all[i].rect, std::move(badge)));
  }

  // Every leftover gets a circle, including those the panel has no line for. Circle and line both
  // use k + 1, so their numbers agree.
  for (size_t k = 0; k < leftovers.size(); ++k)
    layers.push_back(ve::Positioned::fromRect(badgeRect(all[leftovers[k]].target, size),
                                              ve::make<Badge>(static_cast<int>(k + 1), badgeColor, onBadge)));

  if (layout.panel) {
    std::vector<ve::ComponentRef> lines;
    const ve::TextOptions oneLine{.textAlign = ve::TextAlign::start, .maxLines = 1, .ellipsis = "\u2026", .textScaler = scaler};
    for (size_t k = 0; k < leftovers.size() && k < kPanelListed; ++k)
      lines.push_back(ve::make<ve::Text>(std::to_string(k + 1) + " \u00B7 " + hints[leftovers[k]].message, layout.panelStyle, oneLine));
    // Ten leftovers with eight listed give "and 2 more"; exactly eight give no such line.
    if (leftovers.size() > kPanelListed)
      lines.push_back(ve::make<ve::Text>("and " + std::to_string(leftovers.size() - kPanelListed) + " more", layout.panelStyle,
                                         ve::TextOptions{.textAlign = ve::TextAlign::start, .maxLines = 1, .ellipsis = {}, .textScaler = scaler}));
    ve::ComponentRef column = ve::make<ve::Column>(std::move(lines), ve::FlexOptions{.mainAxisAlignment = ve::MainAxisAlignment::start,
                                                                                     .mainAxisSize = ve::MainAxisSize::max,
                                                                                     .crossAxisAlignment = ve::CrossAxisAlignment::start});
    layers.push_back(ve::Positioned::fromRect(
        *layout.panel,
        ve::make<ve::DecoratedBox>(badgeBox(badgeColor, kBadgeRadius, false),
                                   ve::make<ve::Padding>(ve::EdgeInsets(12, 8, 12, 8), std::move(column)))));
  }

  // The minimal main axis size keeps the row, and so the pill, as wide as its content.
  ve::ComponentRef pillRow = ve::make<ve::Row>(
      std::vector<ve::ComponentRef>{
          ve::make<ve::Icon>("touch_app_rounded", 18.0, onBadge),
          ve::make<ve::SizedBox>(8.0, std::nullopt),
          ve::make<ve::Text>(kCloseText, styled(theme.textTheme.bodyMedium, onBadge, ve::FontWeight::w600)),
      },
      ve::FlexOptions{.mainAxisAlignment = ve::MainAxisAlignment::start,
                      .mainAxisSize = ve::MainAxisSize::min,
                      .crossAxisAlignment = ve::CrossAxisAlignment::center});
  // A radius far beyond half the height gives fully round ends. The inner text is excluded from
  // semantics because the wrapper below already carries the same words as its label.
  ve::ComponentRef pill = ve::make<ve::DecoratedBox>(
      ve::BoxDecoration{.color = badgeColor,
                        .border = ve::BorderSide::none(),
                        .borderRadius = ve::BorderRadius::circular(999),
                        .shape = ve::BoxShape::rectangle,
                        .shadows = {}},
      ve::make<ve::Padding>(ve::EdgeInsets::symmetric(16, 8), ve::make<ve::ExcludeSemantics>(std::move(pillRow))));
  // Assistive technology activates the pill through this action rather than a pointer, so it needs
  // its own way to close.
  pill = ve::make<ve::Semantics>(
      ve::SemanticsProperties{.label = kCloseText, .tooltip = {}, .header = false, .button = true, .liveRegion = true, .enabled = {}},
      bindWeak<HintsViewState>([](HintsViewState& s) { s.close(); }), std::move(pill), true);
  // Pinned to the left and right edges so that the Align can centre the pill across the page; the
  // height factor of 1.0 keeps that strip only as tall as the pill. A bottom inset of 34 would put
  // it 50 above the edge.
  layers.push_back(ve::make<ve::Positioned>(
      ve::StackPosition{0.0, {}, 0.0, insets.bottom + 16, {}, {}},
      ve::make<ve::Align>(ve::Alignment::center(), std::move(pill), std::nullopt, 1.0)));

  // Fixes the stack to the size the layout was computed for, so the rectangles match its
  // coordinates.
  return ve::make<ve::SizedBox>(size.width, size.height, ve::make<ve::Stack>(std::move(layers)));
}

// The circle has a fixed size, so the number ignores the user's text scale; a doubled 11 would be
// taller than the 20 available. A line height of 1.0 leaves no extra leading to push the digit off
// centre.
ve::ComponentRef Badge::build(ve::BuildContext&) const {
  ve::TextStyle style;
  style.color = foreground;
  style.fontSize = 11;
  style.fontWeight = ve::FontWeight::w700;
  style.height = 1.0;
  return ve::make<ve::DecoratedBox>(
      ve::BoxDecoration{.color = background,
                        .border = ve::BorderSide{kWhite, 1.5},
                        .borderRadius = {},
                        .shape = ve::BoxShape::circle,
                        .shadows = {}},
      ve::make<ve::Center>(ve::make<ve::Text>(std::to_string(number), style,
                                              ve::TextOptions{.textAlign = ve::TextAlign::center,
                                                              .maxLines = 1,
                                                              .ellipsis = {},
                                                              .textScaler = ve::TextScaler::linear(1.0)})));
}

}  // namespace vorna_ui::detail
