/*
 * Builds the default style of each kind of button from a colour scheme and text theme. Every kind
 * starts from common(), which sets all entries of the style, and then replaces those in which it
 * differs. Entries that depend on the button's state are functions resolved later, when a button
 * draws, so they carry their own copy of the scheme.
 */
#include "engine/material/button_defaults.h"

#include <limits>

#include "engine/material/state_layer.h"

namespace ve {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// What every kind shares; `content` is the label's colour when enabled.
ButtonStyle common(const ColorScheme& s, const TextTheme& t, Color content) {
  // All thirteen entries must be set here: the button reads its completed style without checking,
  // and the functions below replace only a few of them.
  ButtonStyle b;
  b.textStyle = t.labelLarge;
  b.backgroundColor = colors::transparent;
  b.foregroundColor = unlessDisabled(content, s.onSurface.withOpacity(kDisabledContentOpacity));
  // The state layer derives from the enabled content colour, so a kind that later replaces
  // foregroundColor keeps the layer of the colour passed in.
  b.overlayColor = stateLayerOf(content);
  b.shadowColor = s.shadow;
  b.surfaceTintColor = colors::transparent;
  b.elevation = 0.0;
  b.padding = EdgeInsets(24, 0, 24, 0);
  b.minimumSize = Size(64, 40);
  b.maximumSize = Size(kInfinity, kInfinity);
  b.iconSize = 18.0;
  b.side = BorderSide::none();
  b.shape = OutlinedShape::stadium();
  return b;
}

StateProperty<BorderSide> outlineSide(const ColorScheme& s) {
  // The scheme is captured by value because the property outlives this call and the reference `s`.
  return StateProperty<BorderSide>::resolveWith([s](ControlStates st) {
    // Disabled is tested first, so it wins over focus; otherwise focus turns the outline from
    // `outline` to `primary`.
    if (st.has(ControlState::disabled)) return BorderSide{s.onSurface.withOpacity(kDisabledContainerOpacity), 1};
    return BorderSide{st.has(ControlState::focused) ? s.primary : s.outline, 1};
  });
}

}  // namespace

ButtonStyle filledButtonDefaults(const ColorScheme& s, const TextTheme& t) {
  ButtonStyle b = common(s, t, s.onPrimary);
  b.backgroundColor = unlessDisabled(s.primary, s.onSurface.withOpacity(kDisabledContainerOpacity));
  b.elevation = StateProperty<double>::resolveWith([](ControlStates st) {
    // Pressing cancels the lift: hovered gives 1, hovered and pressed gives 0. Focus alone gives 0
    // and does not take the hover lift away.
    const bool hoveredOnly =
        st.has(ControlState::hovered) && !st.has(ControlState::pressed) && !st.has(ControlState::disabled);
    return hoveredOnly ? 1.0 : 0.0;
  });
  return b;
}

ButtonStyle outlinedButtonDefaults(const ColorScheme& s, const TextTheme& t) {
  ButtonStyle b = common(s, t, s.primary);
  b.side = outlineSide(s);
  return b;
}

ButtonStyle textButtonDefaults(const ColorScheme& s, const TextTheme& t) {
  ButtonStyle b = common(s, t, s.primary);
  b.padding = EdgeInsets(12, 0, 12, 0);
  return b;
}

ButtonStyle elevatedButtonDefaults(const ColorScheme& s, const TextTheme& t) {
  ButtonStyle b = common(s, t, s.primary);
  b.backgroundColor = unlessDisabled(s.surfaceContainerLow, s.onSurface.withOpacity(kDisabledContainerOpacity));
  b.elevation = StateProperty<double>::resolveWith([](ControlStates st) {
    if (st.has(ControlState::disabled)) return 0.0;
    // Pressed is tested before hovered, so a button pressed under the pointer drops from 3 to its
    // resting 1.
    if (st.has(ControlState::pressed)) return 1.0;
    return st.has(ControlState::hovered) ? 3.0 : 1.0;
  });
  return b;
}

ButtonStyle segmentedButtonDefaults(const ColorScheme& s, const TextTheme& t) {
  ButtonStyle b = common(s, t, s.onSurface);
  b.padding = EdgeInsets(12, 0, 12, 0);
  b.backgroundColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    // A selected segment that is disabled loses its container, and its content fades to the
    // disabled colour below.
    return st.has(ControlState::selected) && !st.has(ControlState::disabled) ? s.secondaryContainer
                                                                               : colors::transparent;
  });
  // Replaces the two-way colour from common() because selection adds a third case; disabled still
  // comes first.
  b.foregroundColor = StateProperty<Color>::resolveWith([s](ControlStates st) {
    if (st.has(ControlState::disabled)) return s.onSurface.withOpacity(kDisabledContentOpacity);
    return st.has(ControlState::selected) ? s.onSecondaryContainer : s.onSurface;
  });
  b.side = outlineSide(s);
  return b;
}

ButtonStyle iconButtonDefaults(const ColorScheme& s, const TextTheme& t) {
  ButtonStyle b = common(s, t, s.onSurfaceVariant);
  // The numbers fit together: 8 + 24 + 8 gives the 40 of the minimum size, so changing one means
  // checking the others.
  b.padding = EdgeInsets::all(8);
  b.minimumSize = Size(40, 40);
  b.iconSize = 24.0;
  b.shape = OutlinedShape::circle();
  return b;
}

}  // namespace ve
