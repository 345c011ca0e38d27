#pragma once
// The bundle's fonts, loaded once for the whole benchmark program and never freed, so that no
// benchmark pays for loading them or sees them go while a binding still uses them.
#include "engine/text/text_resources.h"

inline ve::TextResources& benchFonts() {
  static ve::TextResources* text = [] {
    auto* t = new ve::TextResources();
    t->fonts.loadDirectory(VE_BENCH_FONTS_DIR);
    return t;
  }();
  return *text;
}
