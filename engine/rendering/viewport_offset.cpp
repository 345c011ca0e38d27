/*
 * Measures how much content lies before, inside and after a viewport, and keeps an offset that
 * layout never corrects: both apply calls accept what they are given. The offset lives in pixels_
 * and is copied into metrics_.
 */
#include "engine/rendering/viewport_offset.h"

#include <algorithm>
#include <cmath>

namespace ve {

double ScrollMetrics::extentBefore() const { return std::max(pixels - minScrollExtent, 0.0); }
double ScrollMetrics::extentAfter() const { return std::max(maxScrollExtent - pixels, 0.0); }
// With a viewport of 600, a minimum of 0 and pixels at -50, this gives 600 - 50 - 0 = 550.
double ScrollMetrics::extentInside() const {
  // What is shown of the viewport: all of it, less what overscroll leaves empty.
  return viewportDimension - std::clamp(minScrollExtent - pixels, 0.0, viewportDimension) -
         std::clamp(pixels - maxScrollExtent, 0.0, viewportDimension);
}

bool FixedViewportOffset::applyViewportDimension(double dimension) {
  if (metrics_.viewportDimension != dimension || !metrics_.hasDimensions) {
    metrics_.viewportDimension = dimension;
    notifyMetricsChanged();
  }
  return true;
}

bool FixedViewportOffset::applyContentDimensions(double minScrollExtent, double maxScrollExtent) {
  metrics_.minScrollExtent = minScrollExtent;
  metrics_.maxScrollExtent = maxScrollExtent;
  metrics_.pixels = pixels_;
  metrics_.hasDimensions = true;
  return true;
}

void FixedViewportOffset::setPixels(double pixels) {
  // NaN never equals itself, so the equality test alone would let it through.
  if (std::isnan(pixels) || pixels == pixels_) return;
  pixels_ = pixels;
  metrics_.pixels = pixels;
  notifyListeners();
  notifyMetricsChanged();
}

}  // namespace ve
