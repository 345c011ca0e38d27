#pragma once
// The Material 3 defaults of each kind of button, every entry of the style set. All share the
// labelLarge label, an 18 icon, a minimum of 64 x 40 and the stadium shape; they differ in
// container, content colour, outline and elevation:
// - filled: primary container, onPrimary content, no elevation (1 while hovered);
// - outlined: no container, primary content, an outline side;
// - text: no container, primary content, narrower padding;
// - elevated: surfaceContainerLow container, primary content, elevation 1 (3 while hovered);
// - segmented: no container but secondaryContainer while selected, an outline side.
// Disabled buttons show onSurface at 38 % for content and 12 % for containers and outlines.
#include "engine/material/button_style.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/text_theme.h"

namespace ve {

ButtonStyle filledButtonDefaults(const ColorScheme& s, const TextTheme& t);
ButtonStyle outlinedButtonDefaults(const ColorScheme& s, const TextTheme& t);
ButtonStyle textButtonDefaults(const ColorScheme& s, const TextTheme& t);
ButtonStyle elevatedButtonDefaults(const ColorScheme& s, const TextTheme& t);
ButtonStyle segmentedButtonDefaults(const ColorScheme& s, const TextTheme& t);
// The standard icon button: no container, the icon (24) in onSurfaceVariant, 8 around it in a
// 40 x 40 circle.
ButtonStyle iconButtonDefaults(const ColorScheme& s, const TextTheme& t);

}  // namespace ve
