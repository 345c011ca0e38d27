#pragma once
// Drawing one cached glyph onto a canvas, shared by paragraphs and icons. Glyphs are
// rasterized at the canvas's physical scale (so text stays crisp at any device pixel ratio),
// baselines snap to whole device pixels, and pen positions keep a quarter-pixel precision
// through the glyph cache's sub-pixel masks.
#include "engine/base/color.h"
#include "engine/text/font_face.h"

namespace ve {

class Canvas;
class GlyphCache;

// Beyond this, glyph masks would be larger than any screen; such text is not drawn.
inline constexpr double kMaxPhysicalFontSize = 2048;

// The canvas's transform as a scale and a translation to device pixels. Only translation and
// positive scale are ever present; anything else is not valid and draws nothing rather than
// mirrored glyphs.
struct DeviceMapping {
  double sx = 0, sy = 0, tx = 0, ty = 0;
  bool valid = false;
};
DeviceMapping deviceMapping(const Canvas& canvas);

// Draws `glyph` with its pen position at device x `deviceX` on the baseline row `baselineY` (a
// whole number). Every glyph is placed through here: a pen outside the clip by more than the
// glyph could reach draws nothing, which also keeps NaN and huge positions away from integer
// pixels.
void drawGlyph(Canvas& canvas, GlyphCache& cache, const FontFace& face, GlyphId glyph, double pixelSize,
               double deviceX, double baselineY, Color color);

}  // namespace ve
