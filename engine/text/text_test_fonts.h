#pragma once
// The bundle's fonts folder, as the build assembled it, for the text tests.
#include <filesystem>

#include "engine/text/font_collection.h"

namespace ve::testing_fonts {

inline std::filesystem::path dir() { return VE_TEST_FONTS_DIR; }

// A collection of the bundled fonts, loaded once per test program.
inline FontCollection& bundled() {
  static FontCollection* fonts = [] {
    auto* c = new FontCollection();
    c->loadDirectory(dir());
    return c;
  }();
  return *fonts;
}

}  // namespace ve::testing_fonts
