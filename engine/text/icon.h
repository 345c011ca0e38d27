#pragma once
// Material icons by name. "settings_remote" is the regular style; a "_rounded" suffix
// ("help_outline_rounded") takes the rounded style's glyph of the name without the suffix.
// Unknown names give no icon, and painting no icon draws nothing.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace ve {

class Canvas;
struct TextResources;

enum class IconStyle { regular, rounded };

struct IconData {
  char32_t codePoint = 0;
  IconStyle style = IconStyle::regular;
  bool operator==(const IconData&) const = default;
};

inline constexpr double kDefaultIconSize = 24.0;

namespace icons {
std::optional<IconData> byName(std::string_view name);
}  // namespace icons

std::string_view iconFontFamily(IconStyle style);

// Paints `icon` filling the square of side `size` whose top-left is `topLeft` (current canvas
// coordinates), as the icon font draws its glyph on the em square.
void paintIcon(Canvas& canvas, const IconData& icon, Offset topLeft, double size, Color color, TextResources& text);
void paintIcon(Canvas& canvas, const std::optional<IconData>& icon, Offset topLeft, double size, Color color,
               TextResources& text);

}  // namespace ve
