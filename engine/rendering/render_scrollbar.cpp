/*
 * Lays a scrollbar over its child and works out the track and thumb from the scroll metrics of a
 * source it listens to. The bar is drawn by a second, privately owned child, the painter, so a
 * scroll marks that painter for repaint and not this box. The geometry is computed afresh on each
 * call: shows() gates trackRect(), and the thumb, the drag ratio and the painting all start from
 * that track, so an empty track means no bar.
 */
#include "engine/rendering/render_scrollbar.h"

#include <algorithm>

#include "engine/rendering/painting_context.h"

namespace ve {

namespace {
bool vertical(ScrollbarSide side) { return side == ScrollbarSide::left || side == ScrollbarSide::right; }
}  // namespace

// The bar's own repaint area: it covers its scrollbar box and paints the track and thumb there.
class RenderScrollbarPainter final : public RenderBox {
 public:
  // Keeps a reference to the bar that owns it, and holds no state of its own.
  explicit RenderScrollbarPainter(const RenderScrollbar& bar) : bar_(bar) {}
  void paint(PaintingContext& context, Offset offset) override { bar_.paintBar(context, offset); }
  Rect paintBounds() const override { return bar_.paintedRect(); }
  // Hits on the bar are decided by RenderScrollbar::hitTest().
  bool hitTest(HitTestResult&, Offset) override { return false; }

 protected:
  void performLayout() override { setSize(constraints().biggest()); }

 private:
  const RenderScrollbar& bar_;
};

RenderScrollbar::RenderScrollbar(ScrollbarStyle style, std::optional<ScrollbarSide> side, bool rightToLeft)
    : style_(style), side_(side), rightToLeft_(rightToLeft), painter_(std::make_unique<RenderScrollbarPainter>(*this)) {
  // The painter is adopted directly and not through setChild(), which leaves child_ free for the
  // content. Visiting, layout and painting therefore have to include it by hand.
  adoptChild(*painter_);
}

void RenderScrollbar::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  RenderProxyBox::visitChildren(visitor);
  visitor(*painter_);
}

void RenderScrollbar::performLayout() {
  RenderProxyBox::performLayout();
  // Must follow the base layout, which sets the size the painter is tied to.
  painter_->layout(BoxConstraints::tight(size()));
}

void RenderScrollbar::markBarNeedsPaint() { painter_->markNeedsPaint(); }

// An explicit side wins. Otherwise the source's axis decides, taken as vertical while there is no
// source.
ScrollbarSide RenderScrollbar::side() const {
  if (side_) return *side_;
  const Axis axis = source_ ? source_->metrics().axis() : Axis::vertical;
  if (axis == Axis::horizontal) return ScrollbarSide::bottom;
  return rightToLeft_ ? ScrollbarSide::left : ScrollbarSide::right;
}

// The listener captures this box, and the shared source may outlive it.
RenderScrollbar::~RenderScrollbar() { unlisten(); }

void RenderScrollbar::listen() {
  if (source_) listener_ = source_->metricsListenable().addListener([this] { markBarNeedsPaint(); });
}

void RenderScrollbar::unlisten() {
  if (source_ && listener_) source_->metricsListenable().removeListener(listener_);
  listener_ = 0;
}

void RenderScrollbar::setMetricsSource(std::shared_ptr<ViewportOffset> source) {
  if (source == source_) return;
  // Has to run while source_ is still the old one, since that is where the listener is registered.
  unlisten();
  source_ = std::move(source);
  listen();
  markBarNeedsPaint();
}

// A repaint is enough even for a new thickness: the bar takes no room from the child in layout.
void RenderScrollbar::setStyle(const ScrollbarStyle& style) {
  if (style == style_) return;
  style_ = style;
  markBarNeedsPaint();
}

void RenderScrollbar::setSide(std::optional<ScrollbarSide> side, bool rightToLeft) {
  if (side == side_ && rightToLeft == rightToLeft_) return;
  side_ = side;
  rightToLeft_ = rightToLeft;
  markBarNeedsPaint();
}

void RenderScrollbar::setVisibility(bool thumb, bool track) {
  if (thumb == thumbVisible_ && track == trackVisible_) return;
  thumbVisible_ = thumb;
  trackVisible_ = track;
  markBarNeedsPaint();
}

// Changes nothing that is drawn; hitTest() reads it on the next hit.
void RenderScrollbar::setInteractive(bool interactive) { interactive_ = interactive; }

// Needs a range to scroll: content that fits has equal extents and gets no bar. Hiding the thumb
// hides the track too, and with it the area that can be hit.
bool RenderScrollbar::shows() const {
  if (!source_ || !hasSize() || !thumbVisible_) return false;
  const ScrollMetrics m = source_->metrics();
  return m.hasDimensions && m.maxScrollExtent > m.minScrollExtent;
}

// The cross margin sets the bar off from its edge and the main margin shortens both ends. On the
// right of a 200 by 400 box, with no padding, thickness 8, cross margin 2 and main margin 4, the
// track runs from x 190 to 198 and from y 4 to 396.
Rect RenderScrollbar::trackRect() const {
  if (!shows()) return {};
  const Size s = size();
  const EdgeInsets& p = style_.padding;
  const double t = style_.thickness, cross = style_.crossAxisMargin, main = style_.mainAxisMargin;
  switch (side()) {
    case ScrollbarSide::right:
      return {s.width - p.right - cross - t, p.top + main, s.width - p.right - cross, s.height - p.bottom - main};
    case ScrollbarSide::left: return {p.left + cross, p.top + main, p.left + cross + t, s.height - p.bottom - main};
    case ScrollbarSide::bottom:
      return {p.left + main, s.height - p.bottom - cross - t, s.width - p.right - main, s.height - p.bottom - cross};
    case ScrollbarSide::top: return {p.left + main, p.top + cross, s.width - p.right - main, p.top + cross + t};
  }
  return {};
}

// The thumb takes the share of the track that the visible part takes of the content: 500 visible
// of 2000 on a track of 400 gives 100. It reads source_ unchecked, so callers first return on an
// empty track, which covers having no source.
double RenderScrollbar::thumbLength() const {
  const ScrollMetrics m = source_->metrics();
  const Rect track = trackRect();
  const double length = vertical(side()) ? track.height() : track.width();
  const double content = m.extentBefore() + m.extentInside() + m.extentAfter();
  const double share = content > 0 ? m.extentInside() / content : 1;
  // The minimum is capped at the track's length, or the lower bound could pass the upper one,
  // which std::clamp does not allow.
  return std::clamp(length * share, std::min(style_.minThumbLength, length), std::max(0.0, length));
}

Rect RenderScrollbar::thumbRect() const {
  const Rect track = trackRect();
  if (track.isEmpty()) return {};
  const ScrollMetrics m = source_->metrics();
  const double length = vertical(side()) ? track.height() : track.width();
  const double thumb = thumbLength();
  const double range = m.maxScrollExtent - m.minScrollExtent;
  // Clamped so that overscroll keeps the thumb inside the track.
  const double fraction = range > 0 ? std::clamp((m.pixels - m.minScrollExtent) / range, 0.0, 1.0) : 0;
  // Content that starts at the bottom (or right) edge starts its thumb there too.
  double along = (length - thumb) * (isReversed(m.axisDirection) ? 1 - fraction : fraction);
  if (vertical(side())) return {track.left, track.top + along, track.right, track.top + along + thumb};
  return {track.left + along, track.top, track.left + along + thumb, track.bottom};
}

// How far the content scrolls for one pixel of thumb travel: a range of 1500 over 300 free pixels
// gives 5. It is 0 when the thumb has no room to move.
double RenderScrollbar::scrollPerThumbPixel() const {
  const Rect track = trackRect();
  if (track.isEmpty()) return 0;
  const ScrollMetrics m = source_->metrics();
  const double free = (vertical(side()) ? track.height() : track.width()) - thumbLength();
  return free > 0 ? (m.maxScrollExtent - m.minScrollExtent) / free : 0;
}

Rect RenderScrollbar::paintedRect() const {
  if (style_.thumbColor.isTransparent() && !trackVisible_) return {};
  // The thumb lies within the track, so the track's rectangle covers both.
  return trackVisible_ ? trackRect() : thumbRect();
}

void RenderScrollbar::paint(PaintingContext& context, Offset offset) {
  RenderProxyBox::paint(context, offset);
  // Painted after the child, so the bar lies on top.
  context.paintChild(*painter_, offset);
}

void RenderScrollbar::paintBar(PaintingContext& context, Offset offset) const {
  const Rect track = trackRect();
  if (track.isEmpty()) return;
  Canvas& canvas = context.canvas();
  if (trackVisible_) {
    const Rect r = track.shift(offset);
    if (!style_.trackColor.isTransparent()) canvas.drawRect(r, Paint{style_.trackColor});
    if (!style_.trackBorderColor.isTransparent()) {
      // The border runs along the bar's inner edge, between the bar and the content.
      Rect edge;
      switch (side()) {
        case ScrollbarSide::right: edge = {r.left, r.top, r.left + 1, r.bottom}; break;
        case ScrollbarSide::left: edge = {r.right - 1, r.top, r.right, r.bottom}; break;
        case ScrollbarSide::bottom: edge = {r.left, r.top, r.right, r.top + 1}; break;
        case ScrollbarSide::top: edge = {r.left, r.bottom - 1, r.right, r.bottom}; break;
      }
      canvas.drawRect(edge, Paint{style_.trackBorderColor});
    }
  }
  if (!style_.thumbColor.isTransparent())
    canvas.drawRRect(RRect::circular(thumbRect().shift(offset), style_.radius), Paint{style_.thumbColor});
}

bool RenderScrollbar::hitTest(HitTestResult& result, Offset position) {
  if (!hasSize() || !size().contains(position)) return false;
  // The track is tried before the child, so an interactive bar takes the hit from the content
  // under it. Otherwise the position goes on to the child as if there were no bar.
  if (interactive_ && trackRect().contains(position)) {
    result.add(*this);
    return true;
  }
  return RenderProxyBox::hitTest(result, position);
}

}  // namespace ve
