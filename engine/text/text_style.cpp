/*
 * Layers sparse styles with merge(), which leaves unset fields unset, and turns the result into
 * bounded numbers with sanitizedMetrics(), where the default size and the user's scale come in.
 */
#include "engine/text/text_style.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/text/font_collection.h"

namespace ve {

// Being set decides, not the value: an override with letterSpacing 0 replaces an inherited 2.
TextStyle TextStyle::merge(const TextStyle& over) const {
  TextStyle r = *this;
  if (over.fontFamily) r.fontFamily = over.fontFamily;
  if (over.fontSize) r.fontSize = over.fontSize;
  if (over.fontWeight) r.fontWeight = over.fontWeight;
  if (over.fontStyle) r.fontStyle = over.fontStyle;
  if (over.color) r.color = over.color;
  if (over.letterSpacing) r.letterSpacing = over.letterSpacing;
  if (over.height) r.height = over.height;
  // The list is replaced whole, not joined tag by tag, so an override must repeat the inherited
  // features it wants to keep.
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

TextMetricsInput sanitizedMetrics(const TextStyle& style, TextScaler scaler) {
  TextMetricsInput m;
  const double size = scaler.scale(style.resolvedFontSize());
  // The check follows the scaling, so a normal size with an infinite factor also gives 0.
  m.fontSize = std::isfinite(size) && size > 0 ? std::min(size, TextMetricsInput::kMaxFontSize) : 0.0;
  const double spacing = style.letterSpacing.value_or(0.0);
  // std::clamp would pass NaN through, so finiteness is tested first.
  m.letterSpacing = std::isfinite(spacing) ? std::clamp(spacing, -TextMetricsInput::kMaxLetterSpacing,
                                                        TextMetricsInput::kMaxLetterSpacing)
                                           : 0.0;
  // Zero is a valid height and stays set.
  if (style.height && std::isfinite(*style.height) && *style.height >= 0)
    m.height = std::min(*style.height, TextMetricsInput::kMaxLineHeight);
  return m;
}

}  // namespace ve
