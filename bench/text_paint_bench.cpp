// Painting a 40-character label onto a canvas at device pixel ratios 1 and 2, with the glyph
// cache warm (the steady state of a redraw).
#include <benchmark/benchmark.h>

#include "engine/graphics/canvas.h"
#include "engine/text/text_resources.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_paint.h"

namespace {

using namespace ve;

void BM_PaintLabel(benchmark::State& state) {
  static TextResources* text = [] {
    auto* t = new TextResources();
    t->fonts.loadDirectory(VE_TEST_FONTS_DIR);
    return t;
  }();
  if (text->fonts.resolve("Roboto", 400)->isFallback()) {
    state.SkipWithError("the bundle's fonts were not found; build the ve_fonts target");
    return;
  }
  const double dpr = double(state.range(0));
  PixelBuffer target(int(400 * dpr), int(40 * dpr));
  Canvas canvas(target);
  canvas.clear(colors::white);
  canvas.scale(dpr, dpr);
  Paragraph p("Remote control needs the other person ok", TextStyle{.fontSize = 16, .color = colors::black}, {}, {},
              text->fonts);
  p.layout();
  for (auto _ : state) {
    paintParagraph(canvas, p, {8.25, 10}, text->glyphs);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintLabel)->Arg(1)->Arg(2);

}  // namespace
