#pragma once
// The Material 3 focus indicator: a 3-pixel outline in the scheme's secondary colour, 2 pixels
// outside the control's shape. Controls show it only while focused from the keyboard (see
// FocusHighlightMode); a control whose surface clips puts it outside that surface.
#include <optional>

#include "engine/components/core/stateless.h"
#include "engine/material/shape.h"
#include "engine/rendering/custom_painter.h"

namespace ve {

inline constexpr double kFocusRingWidth = 3.0;
inline constexpr double kFocusRingGap = 2.0;

class FocusRingPainter final : public CustomPainter {
 public:
  FocusRingPainter(OutlinedShape shape, Color color) : shape_(std::move(shape)), color_(color) {}
  void paint(Canvas& canvas, Size size) const override;
  bool shouldRepaint(const CustomPainter& old) const override;
  bool hitTest(Offset) const override { return true; }
  Rect paintBounds(Size size) const override;

 private:
  OutlinedShape shape_;
  Color color_;
};

class FocusRing : public StatelessComponent {
 public:
  // The theme's secondary colour when `color` is unset.
  FocusRing(bool visible, OutlinedShape shape, ComponentRef child, std::optional<Color> color = std::nullopt, Key key = {})
      : StatelessComponent(std::move(key)), visible(visible), shape(std::move(shape)), child(std::move(child)), color(color) {}
  const bool visible;
  const OutlinedShape shape;
  const ComponentRef child;
  const std::optional<Color> color;

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
