/*
 * Measures a colour as hue, chroma and tone, and answers a request for such figures by solving for
 * a colour and measuring it.
 */
#include "engine/material/dynamic_color/hct.h"

#include "engine/material/dynamic_color/cam16.h"
#include "engine/material/dynamic_color/color_space.h"
#include "engine/material/dynamic_color/hct_solver.h"

namespace ve::dynamic_color {

Hct Hct::fromColor(Color c) {
  const Color opaque = c.withAlpha(255);
  const Cam16 cam = Cam16::fromColor(opaque);
  // Tone is L*, not CAM16's own lightness cam.j, which is dropped.
  return {cam.hue, cam.chroma, lstarFromColor(opaque), opaque};
}

Hct Hct::from(double hue, double chroma, double tone) { return fromColor(solveHct(hue, chroma, tone)); }

}  // namespace ve::dynamic_color
