#pragma once
// Painting a laid-out paragraph onto a canvas.
#include "engine/base/geometry.h"

namespace ve {

class Canvas;
class GlyphCache;
class Paragraph;

// Paints the lines of the paragraph's last layout() with its top-left at `offset` (current
// canvas coordinates), in the paragraph's colour. Glyphs are rasterized at the canvas's
// physical scale, through `glyphs`, and baselines snap to device pixels. Lines and glyphs outside the clip are
// skipped; a transparent colour, a non-finite offset or a transform other than translation and
// positive scale draws nothing.
void paintParagraph(Canvas& canvas, const Paragraph& paragraph, Offset offset, GlyphCache& glyphs);

}  // namespace ve
