#pragma once
// What the program shows until its home screen exists: the app's title in the theme's onSurface
// on its surface, where the top bar's title will be. Built from components, so the running
// program draws through the component tree and its frame pipeline.
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/components/core/stateless.h"
#include "engine/text/font_collection.h"

namespace vorna_app {

// The surface and onSurface roles of the seed's light and dark schemes, for tests that look at
// the pixels.
inline constexpr ve::Color kSurface{0xFFFBF8FF};
inline constexpr ve::Color kOnSurface{0xFF1B1B21};
inline constexpr ve::Color kDarkSurface{0xFF131318};
inline constexpr char kAppTitle[] = "Vorna Suite Remote Control";

class FirstFrame final : public ve::StatelessComponent {
 public:
  ve::ComponentRef build(ve::BuildContext& context) const override;

  // Where the title sits, in logical pixels (for tests that look for it).
  ve::Rect titleBounds(ve::FontCollection& fonts) const;
};

}  // namespace vorna_app
