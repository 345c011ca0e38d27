#include "app/vorna_suite_remote_control/first_frame.h"

#include "engine/graphics/canvas.h"

namespace vorna_app {
namespace {

// The top bar's title: 16 logical pixels in from the left, centred in a 64-pixel bar.
constexpr double kTitleLeft = 16;
constexpr double kBarHeight = 64;
constexpr double kTitleFontSize = 22;

ve::TextStyle titleStyle() {
  ve::TextStyle s;
  s.fontSize = kTitleFontSize;
  s.fontWeight = ve::FontWeight::w400;
  s.color = kOnSurface;
  return s;
}

}  // namespace

FirstFrame::FirstFrame() : title_(kAppTitle, titleStyle()) { title_.layout(); }

void FirstFrame::setMetrics(const ve::ViewMetrics& metrics) {
  if (metrics.physicalSize != metrics_.physicalSize || metrics.devicePixelRatio != metrics_.devicePixelRatio) {
    needsPaint_ = true;
  }
  metrics_ = metrics;
}

ve::Rect FirstFrame::titleBounds() const {
  return ve::Rect::fromLTWH(kTitleLeft, (kBarHeight - title_.height()) / 2, title_.width(), title_.height());
}

bool FirstFrame::paint(ve::PixelBuffer& target, ve::Rect* dirty) {
  if (!needsPaint_) return false;
  needsPaint_ = false;
  ve::Canvas canvas(target);
  canvas.clear(kSurface);
  canvas.scale(metrics_.devicePixelRatio, metrics_.devicePixelRatio);
  title_.paint(canvas, titleBounds().topLeft());
  *dirty = ve::Rect(0, 0, target.width(), target.height());
  return true;
}

}  // namespace vorna_app
