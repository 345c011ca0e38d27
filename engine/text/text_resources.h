#pragma once
// What one engine draws text with: its font collection and its glyph cache. The engine owns
// one and hands it to the component tree's binding, whose render tree reaches it through its
// pipeline owner; tests and tools make their own. Used on the UI thread only.
#include "engine/text/font_collection.h"
#include "engine/text/glyph_cache.h"

namespace ve {

struct TextResources {
  FontCollection fonts;
  GlyphCache glyphs;
};

}  // namespace ve
