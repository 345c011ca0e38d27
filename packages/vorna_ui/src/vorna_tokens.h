#pragma once
// The kit's shared tokens, read from the theme in effect at a context each time they are asked,
// so they follow a switch between light and dark:
//
// - VornaText: text styles of the ambient theme.
// - VornaTint: how a base colour becomes a foreground ink or a background fill. In a light
//   scheme the ink moves 15 % of the way to onSurface and the fill is the base at 16 % over
//   surface; in a dark one the ink is the base itself and the fill is the base at 28 % over
//   surface. A fill is always as opaque as surface.
// - VornaIconCircle: an icon in a tinted circle (the fill, with a ring of the ink at 70 %), the
//   icon at 52 % of the circle in the ink. It has no tap action: taps reach its control.
#include <string>

#include "engine/base/color.h"
#include "engine/components/core/stateless.h"
#include "engine/text/text_style.h"

namespace vorna_ui {

class VornaText {
 public:
  VornaText() = delete;
  static ve::TextStyle titleLarge(ve::BuildContext& context);
};

class VornaTint {
 public:
  VornaTint() = delete;
  static ve::Color inkOn(ve::BuildContext& context, ve::Color base);
  static ve::Color fillOn(ve::BuildContext& context, ve::Color base);
};

class VornaIconCircle : public ve::StatelessComponent {
 public:
  VornaIconCircle(std::string icon, ve::Color color, double size, ve::Key key = {})
      : StatelessComponent(std::move(key)), icon(std::move(icon)), color(color), size(size) {}
  const std::string icon;
  const ve::Color color;
  const double size;

  static constexpr double kIconFactor = 0.52;
  static constexpr double kRingWidth = 1.5;

  ve::ComponentRef build(ve::BuildContext& context) const override;
};

}  // namespace vorna_ui
