// Font loading and glyph rendering. The input is either a whole font file or damage to one of
// the bundled fonts (byte patches aimed at its tables), which reaches far deeper than random
// files. A font either is refused at load or maps, measures, kerns and renders every glyph
// asked for without reading outside the file, aborting or taking unbounded time.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/text/font_face.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace ve;

std::vector<uint8_t> readFont(const char* name) {
  std::ifstream in(std::string(VE_TEST_FONTS_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::vector<uint8_t>& base(int which) {
  static const std::vector<uint8_t> fonts[] = {readFont("Roboto-Regular.ttf"), readFont("MaterialIcons-Regular.ttf"),
                                               readFont("MaterialIconsRound-Regular.otf")};
  return fonts[which];
}

uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Patches: a table (by its place in the directory), an offset inside it and bytes to write.
std::vector<uint8_t> damaged(FuzzedDataProvider& in) {
  std::vector<uint8_t> font = base(in.ConsumeIntegralInRange(0, 2));
  const size_t tables = size_t(font[4]) << 8 | font[5];
  const int patches = in.ConsumeIntegralInRange(1, 16);
  for (int i = 0; i < patches && in.remaining_bytes() > 0; ++i) {
    const size_t entry = 12 + 16 * in.ConsumeIntegralInRange<size_t>(0, tables);  // == tables: the header
    size_t start = 0, length = 12 + 16 * tables;
    if (entry < 12 + 16 * tables) start = u32(font, entry + 8), length = u32(font, entry + 12);
    if (length == 0 || start + length > font.size()) continue;
    size_t at = start + in.ConsumeIntegralInRange<size_t>(0, length - 1);
    for (uint8_t byte : in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(1, 4)))
      if (at < font.size()) font[at++] = byte;
  }
  if (in.ConsumeBool()) font.resize(in.ConsumeIntegralInRange<size_t>(0, font.size()));
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<uint8_t> bytes = in.ConsumeBool() ? damaged(in) : in.ConsumeBytes<uint8_t>(in.remaining_bytes() / 2 * 2);
  std::string why;
  const auto face = FontFace::fromBytes(std::move(bytes), &why);
  if (!face) {
    VE_FUZZ_CHECK(!why.empty());
    return 0;
  }
  std::vector<GlyphId> glyphs;
  for (char32_t c : {U'A', U'g', U'\u00C1', U'1', U'\uE8B8', U'\uE5CA', U'\U0001F600'}) glyphs.push_back(face->glyphFor(c));
  while (in.remaining_bytes() >= 4 && glyphs.size() < 24) {
    glyphs.push_back(in.ConsumeBool() ? face->glyphFor(in.ConsumeIntegral<char32_t>()) : in.ConsumeIntegral<GlyphId>());
  }
  for (size_t i = 0; i < glyphs.size(); ++i) {
    (void)face->advance(glyphs[i]);
    if (i + 1 < glyphs.size()) (void)face->kerning(glyphs[i], glyphs[i + 1]);
    for (double pixels : {9.0, 48.0}) {
      const GlyphBitmap b = face->render(glyphs[i], face->scaleFor(pixels), 0.25 * double(i % 4));
      VE_FUZZ_CHECK(b.pixels.size() == size_t(b.width) * size_t(b.height));
      VE_FUZZ_CHECK(b.width <= 8 * pixels + 64 && b.height <= 8 * pixels + 64);
    }
  }
  return 0;
}
