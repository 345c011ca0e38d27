#pragma once
// What a viewport scrolls by: the scroll offset in pixels, and the viewport's and content's
// extents along the axis, which the viewport reports while it is laid out.
//
// Listeners added with addListener() hear every change of pixels(); metricsListenable() also
// hears changes of the extents. Before the first layout hasDimensions is false and the
// extents are 0. NaN offsets are refused by implementations (they keep the old value).
#include "engine/base/change_notifier.h"
#include "engine/rendering/axis_direction.h"

namespace ve {

struct ScrollMetrics {
  double pixels = 0;
  double minScrollExtent = 0;
  double maxScrollExtent = 0;
  double viewportDimension = 0;
  AxisDirection axisDirection = AxisDirection::down;
  bool hasDimensions = false;

  Axis axis() const { return axisOf(axisDirection); }
  bool outOfRange() const { return pixels < minScrollExtent || pixels > maxScrollExtent; }
  bool atEdge() const { return pixels == minScrollExtent || pixels == maxScrollExtent; }
  // Content above (before), inside and below (after) the viewport, along the axis.
  double extentBefore() const;
  double extentInside() const;
  double extentAfter() const;
  bool operator==(const ScrollMetrics&) const = default;
};

// A change notifier that its owner can fire from outside.
class SimpleNotifier : public ChangeNotifier {
 public:
  void notify() { notifyListeners(); }
};

class ViewportOffset : public ChangeNotifier {
 public:
  virtual double pixels() const = 0;
  virtual ScrollMetrics metrics() const = 0;
  // The viewport's extent along the axis. Returns true when the offset accepts it as is.
  virtual bool applyViewportDimension(double dimension) = 0;
  // The scroll range. Returns false when the offset corrected pixels() in response (the
  // viewport must then lay out again with the new offset).
  virtual bool applyContentDimensions(double minScrollExtent, double maxScrollExtent) = 0;
  // Hears pixels and extent changes alike.
  Listenable& metricsListenable() { return metricsChanged_; }

 protected:
  void notifyMetricsChanged() { metricsChanged_.notify(); }

 private:
  SimpleNotifier metricsChanged_;
};

// A fixed offset for viewports that nothing scrolls (and for render tests).
class FixedViewportOffset final : public ViewportOffset {
 public:
  explicit FixedViewportOffset(double pixels = 0) : pixels_(pixels) {}
  double pixels() const override { return pixels_; }
  ScrollMetrics metrics() const override { return metrics_; }
  bool applyViewportDimension(double dimension) override;
  bool applyContentDimensions(double minScrollExtent, double maxScrollExtent) override;
  void setPixels(double pixels);

 private:
  double pixels_;
  ScrollMetrics metrics_;
};

}  // namespace ve
