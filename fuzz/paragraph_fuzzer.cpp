// UTF-8 decoding and paragraph layout with random styles: sizes, spacings, line heights,
// scalers, line limits, ellipses, alignments and widths (0, NaN and infinity included). Every
// layout keeps its invariants, stays linear in the text's length and paints without undefined
// behaviour.
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/canvas.h"
#include "engine/text/font_collection.h"
#include "engine/text/paragraph.h"
#include "engine/text/paragraph_paint.h"
#include "engine/text/text_resources.h"
#include "engine/text/utf8.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace ve;
using fuzzing::awkwardDouble;

TextResources& resources() {
  // Built on the first call and deliberately never freed, so the fonts load once per process and
  // the same object, glyphs included, serves each later input.
  static TextResources* resources = [] {
    auto* t = new TextResources();
    t->fonts.loadDirectory(VE_TEST_FONTS_DIR);
    return t;
  }();
  return *resources;
}
FontCollection& fonts() { return resources().fonts; }

void checkDecoding(const std::string& text) {
  std::vector<char32_t> cps;
  decodeUtf8(text, cps);
  // A code point takes at least one byte of UTF-8, so even malformed input may not decode to more
  // code points than it has bytes.
  VE_FUZZ_CHECK(cps.size() <= text.size());
  for (char32_t c : cps) VE_FUZZ_CHECK(c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const char* families[] = {"Roboto", "Material Icons", "Material Icons Round", "no such family"};
  TextStyle style;
  style.fontFamily = families[in.ConsumeIntegralInRange(0, 3)];
  style.fontSize = awkwardDouble(in, 200);
  if (in.ConsumeBool()) style.letterSpacing = awkwardDouble(in, 20);
  if (in.ConsumeBool()) style.height = awkwardDouble(in, 4);
  // The range runs past both ends of the usual 100 to 900 weights, so font matching also meets
  // negative and oversized values.
  style.fontWeight = FontWeight(in.ConsumeIntegralInRange(-100, 1100));
  if (in.ConsumeBool()) style.fontFeatures = std::vector<FontFeature>{FontFeature::tabularFigures()};
  ParagraphStyle ps;
  if (in.ConsumeBool()) ps.maxLines = in.ConsumeIntegralInRange(-2, 8);
  if (in.ConsumeBool()) ps.ellipsis = in.ConsumeRandomLengthString(6);
  ps.textAlign = TextAlign(in.ConsumeIntegralInRange(0, 5));
  ps.textDirection = in.ConsumeBool() ? TextDirection::rtl : TextDirection::ltr;
  const TextScaler scaler{in.ConsumeBool() ? 1.0 : awkwardDouble(in, 4)};
  // The two widths are drawn independently, so the minimum may exceed the maximum and either may
  // be NaN or infinite.
  const double maxWidth = awkwardDouble(in), minWidth = awkwardDouble(in);
  const double dpr = in.ConsumeBool() ? 1.0 : awkwardDouble(in, 4);
  const Offset at(awkwardDouble(in, 64), awkwardDouble(in, 64));
  // This takes all the bytes that remain, so any new draw has to come before it; a later one would
  // find the input empty.
  const std::string text = in.ConsumeRemainingBytesAsString();
  checkDecoding(text);

  Paragraph p(text, style, ps, scaler, fonts());
  p.layout(maxWidth, minWidth);
  VE_FUZZ_CHECK(std::isfinite(p.width()) && std::isfinite(p.height()) && std::isfinite(p.boxWidth()));
  // Empty text must still yield one line.
  VE_FUZZ_CHECK(p.lineCount() >= 1);
  // Zero and negative limits are drawn too, but only a positive one bounds the line count.
  if (ps.maxLines && *ps.maxLines > 0) VE_FUZZ_CHECK(p.lineCount() <= size_t(*ps.maxLines));
  // Lines must run in order without overlapping, though gaps are allowed: after a line covering 0
  // to 5, one starting at 6 passes and one starting at 4 aborts.
  size_t previousEnd = 0;
  for (const LineMetrics& l : p.lines()) {
    VE_FUZZ_CHECK(l.startIndex >= previousEnd && l.startIndex <= l.endIndex && l.endIndex <= p.codePointCount());
    VE_FUZZ_CHECK(std::isfinite(l.width) && std::isfinite(l.left) && std::isfinite(l.baseline));
    previousEnd = l.endIndex;
  }
  VE_FUZZ_CHECK(std::isfinite(p.minIntrinsicWidth()) && std::isfinite(p.maxIntrinsicWidth()));
  // Linear work: a few looks at each character, whatever the words and the width.
  VE_FUZZ_CHECK(p.breakScanCount() <= 16 * p.codePointCount() + 16);

  // The small target makes much of the drawing fall outside it. The pixels are not checked, so
  // only a crash, a hang or a sanitizer report fails this part.
  PixelBuffer target(48, 24);
  Canvas canvas(target);
  canvas.scale(dpr, dpr);
  paintParagraph(canvas, p, at, resources().glyphs);
  return 0;
}
