#pragma once
// What a render object paints with: the canvas, plus child painting that skips subtrees lying
// wholly outside the region being repainted, and helpers that clip, fade or transform a
// group of drawing calls.
#include <functional>

#include "engine/graphics/canvas.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_object.h"

namespace ve {

// Which part of the tree a pass paints, split at the first floating layer in paint order
// (see render_view.h). The split is structural: a subtree that holds a floating layer but lies
// outside the clip still counts as reaching it.
enum class PaintPass {
  everything,
  beneathFloatingLayers,    // up to the first floating layer; the canvas is muted from there
  fromFirstFloatingLayer,   // that layer and everything after it; the canvas must start muted
};

class PaintingContext {
 public:
  // `stats` may be null. `onFirstFloatingLayer` runs when the pass reaches the first floating
  // layer, before it paints.
  PaintingContext(Canvas& canvas, FrameStats* stats, PaintPass pass = PaintPass::everything,
                  std::function<void()> onFirstFloatingLayer = {})
      : canvas_(canvas), stats_(stats), pass_(pass), onFirstFloatingLayer_(std::move(onFirstFloatingLayer)) {}

  Canvas& canvas() { return canvas_; }

  // Paints `child` with its top-left at `offset` (current coordinates), unless its whole
  // extent lies outside the clip.
  void paintChild(RenderObject& child, Offset offset);

  using Painter = std::function<void(PaintingContext&, Offset)>;
  // Each runs `paint(context, offset)` with the canvas clipped, faded or transformed; the
  // shapes are in the coordinates where `offset` is the painting object's top-left.
  void pushClipRect(Offset offset, const Rect& clip, const Painter& paint);
  void pushClipRRect(Offset offset, const RRect& clip, const Painter& paint);
  void pushClipCircle(Offset offset, Offset center, double radius, const Painter& paint);
  // opacity in [0, 1]; 0 paints nothing and 1 paints without a layer.
  void pushOpacity(Offset offset, double opacity, const Rect& bounds, const Painter& paint);
  // `transform` maps the child's coordinates (origin at `offset`) to the current ones. The
  // canvas draws translations and scales; any rotation or skew in it is not drawn.
  void pushTransform(Offset offset, const Matrix4& transform, const Painter& paint);

  bool reachedFloatingLayer() const { return reachedFloating_; }
  // Whether the first floating layer lay inside an offscreen canvas layer (an opacity group),
  // whose pixels cannot be kept apart from what is painted over them.
  bool floatingLayerInGroup() const { return floatingInGroup_; }

 private:
  void reachFloatingLayer();

  Canvas& canvas_;
  FrameStats* stats_;
  PaintPass pass_;
  std::function<void()> onFirstFloatingLayer_;
  bool reachedFloating_ = false;
  bool floatingInGroup_ = false;
};

}  // namespace ve
