#pragma once
// A square box showing one Material icon glyph (nothing for an unknown name). A glyph says
// nothing to assistive technology; a label above it (or its control's tooltip) says what it
// means.
#include <optional>

#include "engine/base/color.h"
#include "engine/rendering/render_box.h"
#include "engine/text/icon.h"

namespace ve {

class RenderIcon : public RenderBox {
 public:
  RenderIcon(std::optional<IconData> icon, double size, Color color) : icon_(icon), size_(size), color_(color) {}
  const std::optional<IconData>& icon() const { return icon_; }
  void setIcon(std::optional<IconData> icon, double size, Color color);

  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void performLayout() override { setSize(constraints().constrain({size_, size_})); }
  double computeMinIntrinsicWidth(double) override { return size_; }
  double computeMaxIntrinsicWidth(double) override { return size_; }
  double computeMinIntrinsicHeight(double) override { return size_; }
  double computeMaxIntrinsicHeight(double) override { return size_; }

 private:
  std::optional<IconData> icon_;
  double size_;
  Color color_;
};

}  // namespace ve
