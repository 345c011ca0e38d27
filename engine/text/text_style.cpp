#include "engine/text/text_style.h"

#include <algorithm>
#include <string_view>

#include "engine/text/font_collection.h"

namespace ve {

TextStyle TextStyle::merge(const TextStyle& over) const {
  TextStyle r = *this;
  if (over.fontFamily) r.fontFamily = over.fontFamily;
  if (over.fontSize) r.fontSize = over.fontSize;
  if (over.fontWeight) r.fontWeight = over.fontWeight;
  if (over.fontStyle) r.fontStyle = over.fontStyle;
  if (over.color) r.color = over.color;
  if (over.letterSpacing) r.letterSpacing = over.letterSpacing;
  if (over.height) r.height = over.height;
  if (over.fontFeatures) r.fontFeatures = over.fontFeatures;
  return r;
}

std::string TextStyle::resolvedFamily() const {
  return fontFamily ? *fontFamily : std::string(kDefaultFontFamily);
}

bool TextStyle::hasFeature(const char* tag) const {
  if (!fontFeatures) return false;
  // The last setting of a tag wins, as in CSS font-feature-settings.
  int value = 0;
  for (const FontFeature& f : *fontFeatures)
    if (f.tag == tag) value = f.value;
  return value != 0;
}

}  // namespace ve
