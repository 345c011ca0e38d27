#pragma once
// Paints with a painter behind the child and another in front of it. Without a child it
// takes `preferredSize` within the constraints.
#include <memory>

#include "engine/rendering/custom_painter.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderCustomPaint : public RenderProxyBox {
 public:
  RenderCustomPaint(std::shared_ptr<const CustomPainter> painter, std::shared_ptr<const CustomPainter> foreground,
                    Size preferredSize)
      : painter_(std::move(painter)), foreground_(std::move(foreground)), preferredSize_(preferredSize) {}

  const CustomPainter* painter() const { return painter_.get(); }
  const CustomPainter* foregroundPainter() const { return foreground_.get(); }
  // Repaints when the kind of painter changes or the new one says so.
  void setPainter(std::shared_ptr<const CustomPainter> painter);
  void setForegroundPainter(std::shared_ptr<const CustomPainter> painter);
  void setPreferredSize(Size s);

  void paint(PaintingContext& context, Offset offset) override;
  Rect paintBounds() const override;

 protected:
  void performLayout() override;
  // Without a child, the preferred size.
  double computeMinIntrinsicWidth(double h) override { return child_ ? RenderProxyBox::computeMinIntrinsicWidth(h) : preferredSize_.width; }
  double computeMaxIntrinsicWidth(double h) override { return child_ ? RenderProxyBox::computeMaxIntrinsicWidth(h) : preferredSize_.width; }
  double computeMinIntrinsicHeight(double w) override { return child_ ? RenderProxyBox::computeMinIntrinsicHeight(w) : preferredSize_.height; }
  double computeMaxIntrinsicHeight(double w) override { return child_ ? RenderProxyBox::computeMaxIntrinsicHeight(w) : preferredSize_.height; }
  bool hitTestSelf(Offset position) override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  void replace(std::shared_ptr<const CustomPainter>& slot, std::shared_ptr<const CustomPainter> next);
  std::shared_ptr<const CustomPainter> painter_, foreground_;
  Size preferredSize_;
};

}  // namespace ve
