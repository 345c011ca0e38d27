#pragma once
// The bundle's fonts folder, as the build assembled it, for the text tests.
#include <filesystem>

#include "engine/text/text_resources.h"

namespace ve::testing_fonts {

inline std::filesystem::path dir() { return VE_TEST_FONTS_DIR; }

// The bundled fonts with a glyph cache, loaded once per test program.
inline TextResources& bundledText() {
  static TextResources* text = [] {
    auto* t = new TextResources();
    t->fonts.loadDirectory(dir());
    return t;
  }();
  return *text;
}
inline FontCollection& bundled() { return bundledText().fonts; }
inline GlyphCache& glyphs() { return bundledText().glyphs; }

}  // namespace ve::testing_fonts
