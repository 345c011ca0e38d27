#pragma once
// Paints a scrollbar (a track and a thumb) over its child, from the metrics of the scroll
// offset it follows; it repaints whenever those change, without laying anything out.
//
// The thumb's length is the track's length times the share of the content in view (at least
// the minimum length), and its place along the track is the share of the content scrolled
// past. Nothing is painted while the content fits (no scroll range) or with no offset.
// Where it paints, the bar takes pointers itself (the content beneath is not hit there).
//
// The bar is painted by a child of its own, over the content: a change of the metrics repaints
// only the bar, so a scrolled viewport beneath can still move its pixels (repaint/scroll_blit.h).
#include <memory>

#include "engine/base/color.h"
#include "engine/rendering/axis_direction.h"
#include "engine/rendering/render_proxy_box.h"
#include "engine/rendering/viewport_offset.h"

namespace ve {

class RenderScrollbarPainter;

enum class ScrollbarSide { left, top, right, bottom };

struct ScrollbarStyle {
  double thickness = 6;
  double radius = 0;  // of the thumb's corners
  Color thumbColor = Color(0x66000000);
  Color trackColor = Color(0x08000000);
  Color trackBorderColor = Color(0x1a000000);
  double mainAxisMargin = 0;   // between each end of the track and the viewport's edge
  double crossAxisMargin = 0;  // between the bar and its side of the viewport
  EdgeInsets padding;          // kept clear around the bar (the media padding, for one)
  double minThumbLength = 18;
  bool operator==(const ScrollbarStyle&) const = default;
};

class RenderScrollbar : public RenderProxyBox {
 public:
  // Without a side, a vertical bar takes the right (the left in right-to-left text) and a
  // horizontal one the bottom.
  RenderScrollbar(ScrollbarStyle style, std::optional<ScrollbarSide> side, bool rightToLeft = false);
  ~RenderScrollbar() override;

  // The offset whose metrics the bar shows; null shows nothing.
  void setMetricsSource(std::shared_ptr<ViewportOffset> source);
  void setStyle(const ScrollbarStyle& style);
  void setSide(std::optional<ScrollbarSide> side, bool rightToLeft);
  // What is shown of it: the thumb and the track (each only while the content scrolls).
  void setVisibility(bool thumb, bool track);
  void setInteractive(bool interactive);

  // In this box's coordinates; empty when the bar is not painted.
  Rect trackRect() const;
  Rect thumbRect() const;
  // How many scroll pixels one pixel of thumb movement covers (0 when it cannot move).
  double scrollPerThumbPixel() const;
  const ScrollbarStyle& style() const { return style_; }
  ScrollbarSide side() const;

  void paint(PaintingContext& context, Offset offset) override;
  // The bar is its painter's, a later child: this box draws nothing itself.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  bool hitTest(HitTestResult& result, Offset position) override;
  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;

 protected:
  void performLayout() override;

 private:
  friend class RenderScrollbarPainter;
  // What the painter draws and where, in this box's coordinates.
  Rect paintedRect() const;
  void paintBar(PaintingContext& context, Offset offset) const;
  void markBarNeedsPaint();
  bool shows() const;
  double thumbLength() const;
  void listen();
  void unlisten();

  ScrollbarStyle style_;
  std::optional<ScrollbarSide> side_;
  bool rightToLeft_ = false;
  std::shared_ptr<ViewportOffset> source_;
  ListenerId listener_ = 0;
  bool thumbVisible_ = true;
  bool trackVisible_ = false;
  bool interactive_ = true;
  std::unique_ptr<RenderScrollbarPainter> painter_;
};

}  // namespace ve
