#pragma once
// Small fixtures for render-tree tests: a box of a fixed preferred size that counts its
// layouts and paints, and a root view driven by its own pipeline owner.
#include <memory>

#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/painting_context.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_box.h"
#include "engine/rendering/render_view.h"

namespace ve::testing {

// Takes `preferred` within its constraints (its intrinsic size too), fills itself with
// `color`, is hit anywhere.
class ProbeBox : public RenderBox {
 public:
  explicit ProbeBox(Size preferred = {10, 10}, Color color = colors::black) : preferred_(preferred), color_(color) {}
  int layouts = 0;
  int paints = 0;
  void setPreferred(Size s) {
    preferred_ = s;
    markNeedsLayout();
  }
  void setColor(Color c) {
    color_ = c;
    markNeedsPaint();
  }
  void paint(PaintingContext& context, Offset offset) override {
    ++paints;
    context.canvas().drawRect(Rect::fromOffsetSize(offset, size()), Paint{color_});
  }

 protected:
  void performLayout() override {
    ++layouts;
    setSize(constraints().constrain(preferred_));
  }
  bool hitTestSelf(Offset) override { return true; }
  double computeMinIntrinsicWidth(double) override { return preferred_.width; }
  double computeMaxIntrinsicWidth(double) override { return preferred_.width; }
  double computeMinIntrinsicHeight(double) override { return preferred_.height; }
  double computeMaxIntrinsicHeight(double) override { return preferred_.height; }

 private:
  Size preferred_;
  Color color_;
};

// A view of `size` logical pixels at `ratio`, with its owner; frame() lays out and paints.
struct TestView {
  explicit TestView(Size size = {100, 100}, double ratio = 1.0) {
    view.setConfiguration(size, ratio);
    view.attachToOwner(owner);
  }
  ~TestView() { view.setChild(nullptr); }
  template <class T>
  T* setChild(std::unique_ptr<T> child) {
    T* raw = child.get();
    view.setChild(std::move(child));
    return raw;
  }
  Rect frame() {
    owner.stats() = {};
    owner.flushLayout();
    owner.flushSemantics();
    return view.paintFrame(pixels);
  }
  PipelineOwner owner;
  RenderView view;
  PixelBuffer pixels;
};

}  // namespace ve::testing
