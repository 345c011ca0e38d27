/*
 * Turns a seed colour and a brightness into a complete ThemeData. light() and dark() both run
 * through build(), which derives the colour scheme, and then themed(), which fills a set of
 * overrides from that scheme and hands both to ThemeData::material3. Apart from transparent and
 * the tooltip's shadow, the colours come from the scheme, so the two themes share one path and
 * differ only by the scheme passed in. fieldTheme() is a step of that path that also works alone
 * on a given scheme.
 */
#include "packages/vorna_ui/src/theme.h"

#include <chrono>
#include <limits>

#include "engine/material/dynamic_color/tonal_spot_scheme.h"
#include "engine/material/typography.h"
#include "engine/text/icon.h"

namespace vorna_ui {
namespace {

using ve::BorderSide;
using ve::Color;
using ve::ControlState;
using ve::ControlStates;
using ve::EdgeInsets;
using ve::OutlinedShape;
using ve::Size;
using ve::StateProperty;
using ve::TextStyle;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A style of the standard typography's dark-text set with a colour and a weight on top.
TextStyle standard(TextStyle ve::TextTheme::*style, std::optional<Color> color, ve::FontWeight weight) {
  // Built once, on the first call. The style is copied out below before it is changed, so the
  // shared set keeps its values for the next caller.
  static const ve::TextTheme set = ve::Typography::material2021().black;
  TextStyle s = set.*style;
  if (color) s.color = color;
  s.fontWeight = weight;
  return s;
}

// The first rule that applies wins: a disabled field never shows the error or focus look, and
// an error beats focus for the colour but keeps the focused width.
StateProperty<BorderSide> fieldOutline(const ve::ColorScheme& s) {
  // The scheme is captured by value because the property is resolved later, when the reference
  // passed in may no longer be valid.
  return StateProperty<BorderSide>::resolveWith([s](ControlStates st) {
    if (st.has(ControlState::disabled)) return BorderSide{s.outlineVariant.withOpacity(0.5), 1.0};
    // Focus still decides the width here: error alone gives 1.0, error with focus 1.6, both in the
    // error colour.
    if (st.has(ControlState::error)) return BorderSide{s.error, st.has(ControlState::focused) ? 1.6 : 1.0};
    if (st.has(ControlState::focused)) return BorderSide{s.primary, 1.6};
    return BorderSide{s.outlineVariant, 1.0};
  });
}

}  // namespace

ve::ThemeData AppTheme::light() { return build(ve::Brightness::light); }
ve::ThemeData AppTheme::dark() { return build(ve::Brightness::dark); }

ve::ThemeData AppTheme::build(ve::Brightness brightness) { return themed(ve::tonalSpotScheme(kSeed, brightness)); }

ve::OutlinedShape AppTheme::fieldBorder() { return OutlinedShape::rounded(16); }

ve::InputDecorationTheme AppTheme::fieldTheme(const ve::ColorScheme& s) {
  ve::InputDecorationTheme f;
  f.filled = true;
  f.fillColor = s.surfaceContainerLow;
  f.contentPadding = EdgeInsets::symmetric(16, 12);
  f.border = fieldBorder();
  // One style for all states, so unlike the outline it does not turn to the error colour by
  // itself.
  f.floatingLabelStyle = StateProperty<TextStyle>(TextStyle{.color = s.primary});
  f.hintStyle = TextStyle{.color = s.onSurfaceVariant.withOpacity(0.7)};
  f.outlineSide = fieldOutline(s);
  return f;
}

ve::ThemeData AppTheme::themed(const ve::ColorScheme& s) {
  using ve::FontWeight;
  using ve::TextTheme;
  ve::ThemeOverrides o;
  o.scaffoldBackgroundColor = s.surface;

  o.appBar.backgroundColor = s.surface;
  o.appBar.elevation = 0.0;
  o.appBar.surfaceTintColor = ve::colors::transparent;
  o.appBar.centerTitle = false;
  o.appBar.titleTextStyle = standard(&TextTheme::titleLarge, s.onSurface, FontWeight::w600);
  // The argument is the brightness of what lies behind the system bar, so a light scheme yields
  // dark content and a dark scheme light content.
  o.appBar.systemOverlayStyle = ve::SystemOverlayStyle::forBackground(s.brightness);

  o.inputDecoration = fieldTheme(s);
  o.dialog.shape = OutlinedShape::rounded(24);

  o.searchBar.elevation = StateProperty<double>(0.0);
  o.searchBar.backgroundColor = StateProperty<Color>(s.surfaceContainerLow);
  o.searchBar.shadowColor = StateProperty<Color>(ve::colors::transparent);
  o.searchBar.surfaceTintColor = StateProperty<Color>(ve::colors::transparent);
  o.searchBar.side = StateProperty<BorderSide>(BorderSide{s.outlineVariant, 1.0});
  o.searchBar.shape = StateProperty<OutlinedShape>(OutlinedShape::rounded(24));
  o.searchBar.padding = StateProperty<EdgeInsets>(EdgeInsets::symmetric(12, 0));
  // Equal minimum and maximum heights pin the bar at 44, while the width may be anything from 0
  // up.
  o.searchBar.minimumSize = Size(0, 44);
  o.searchBar.maximumSize = Size(kInfinity, 44);

  // The infinite minimum width asks for all the width on offer; 52 is only a lower bound for the
  // height.
  o.filledButton.minimumSize = Size(kInfinity, 52);
  o.filledButton.shape = OutlinedShape::stadium();
  o.filledButton.textStyle = StateProperty<TextStyle>(standard(&TextTheme::titleMedium, std::nullopt, FontWeight::w600));
  o.outlinedButton.minimumSize = Size(kInfinity, 52);
  o.outlinedButton.shape = OutlinedShape::stadium();
  o.outlinedButton.side = StateProperty<BorderSide>(BorderSide{s.outlineVariant, 1.0});
  o.textButton.shape = OutlinedShape::stadium();
  o.elevatedButton.elevation = StateProperty<double>(0.0);
  o.segmentedButton.shape = OutlinedShape::stadium();

  // The name has to exist in the icon set, since the result of the lookup is dereferenced at once.
  const ve::ThumbIcon check{*ve::icons::byName("check_rounded"), 16.0};
  o.switchTheme.thumbIcon = StateProperty<std::optional<ve::ThumbIcon>>::resolveWith(
      [check](ControlStates st) { return st.has(ControlState::selected) ? std::optional(check) : std::nullopt; });
  o.checkbox.shape = OutlinedShape::rounded(6);
  o.chip.side = BorderSide{s.outlineVariant, 1.0};
  o.chip.shape = OutlinedShape::stadium();

  o.popupMenu.color = s.surfaceContainerLow;
  o.popupMenu.shape = OutlinedShape::rounded(16);
  o.popupMenu.elevation = 6.0;

  o.bottomSheet.backgroundColor = s.surfaceContainerLow;
  OutlinedShape sheet = OutlinedShape::rounded(24);
  // rounded(24) rounds all four corners, so the bottom two are set back to square. This has to
  // come before the shape is assigned to the override, which would otherwise keep the round ones.
  sheet.bottomLeft = sheet.bottomRight = ve::Radius{};
  o.bottomSheet.shape = sheet;
  o.bottomSheet.showDragHandle = false;

  o.snackBar.shape = OutlinedShape::rounded(16);
  o.snackBar.behavior = ve::SnackBarBehavior::floating;

  o.listTile.contentPadding = EdgeInsets::symmetric(4, 0);

  o.tooltip.padding = EdgeInsets::symmetric(16, 8);
  o.tooltip.margin = EdgeInsets::symmetric(16, 0);
  o.tooltip.verticalOffset = 56.0;
  o.tooltip.preferBelow = false;
  o.tooltip.backgroundColor = s.inverseSurface;
  o.tooltip.shape = OutlinedShape::rounded(16);
  // Black at alpha 0x40, 64 of 255 or about a quarter. With no offset the shadow spreads evenly on
  // all sides.
  o.tooltip.shadow = ve::BoxShadow{Color(0x40000000), ve::Offset{0, 0}, 8.0, 0.0};
  o.tooltip.textStyle = standard(&TextTheme::titleMedium, s.onInverseSurface, FontWeight::w700);
  o.tooltip.waitDuration = std::chrono::milliseconds(300);

  o.scrollbar.thumbVisibility = true;
  o.scrollbar.trackVisibility = true;
  o.scrollbar.thickness = 4.0;
  o.scrollbar.radius = 2.0;
  // Thumb and track share one colour and differ only in opacity, 0.45 against 0.06, so the thumb
  // stands out in both the light and the dark theme.
  o.scrollbar.thumbColor = StateProperty<Color>(s.onSurface.withOpacity(0.45));
  o.scrollbar.trackColor = StateProperty<Color>(s.onSurface.withOpacity(0.06));
  o.scrollbar.trackBorderColor = StateProperty<Color>(ve::colors::transparent);
  o.scrollbar.crossAxisMargin = 0.0;
  o.scrollbar.mainAxisMargin = 2.0;
  o.scrollbar.interactive = true;

  return ve::ThemeData::material3(s, o);
}

}  // namespace vorna_ui
