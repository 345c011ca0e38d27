#pragma once
// How a run of text looks. Every field is optional so that styles can be layered: a theme's
// style merged with a component's overrides (merge() lets the argument's set fields win).
// Unset fields take the defaults below when text is laid out.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace ve {

enum class FontWeight : int {
  w100 = 100, w200 = 200, w300 = 300, w400 = 400, w500 = 500,
  w600 = 600, w700 = 700, w800 = 800, w900 = 900,
  thin = 100, light = 300, normal = 400, medium = 500, bold = 700, black = 900,
};

enum class FontStyle { normal, italic };

// An OpenType feature tag such as "tnum" with its value (1 on, 0 off).
struct FontFeature {
  std::string tag;
  int value = 1;
  static FontFeature tabularFigures() { return {"tnum", 1}; }
  bool operator==(const FontFeature&) const = default;
};

struct TextStyle {
  static constexpr double kDefaultFontSize = 14.0;

  std::optional<std::string> fontFamily{};  // default: Roboto
  std::optional<double> fontSize{};         // logical pixels per em; default 14
  std::optional<FontWeight> fontWeight{};   // default w400
  std::optional<FontStyle> fontStyle{};     // default normal
  std::optional<Color> color{};             // default opaque black
  std::optional<double> letterSpacing{};    // logical pixels added after every character; default 0
  // Line height as a multiple of the font size. Unset: the font's own ascent + descent + gap.
  std::optional<double> height{};
  std::optional<std::vector<FontFeature>> fontFeatures{};

  // This style with every field that `over` sets replaced by `over`'s value.
  TextStyle merge(const TextStyle& over) const;

  std::string resolvedFamily() const;
  double resolvedFontSize() const { return fontSize.value_or(kDefaultFontSize); }
  int resolvedWeight() const { return int(fontWeight.value_or(FontWeight::w400)); }
  bool hasFeature(const char* tag) const;

  bool operator==(const TextStyle&) const = default;
};

// The user's text-size setting: a linear factor on font sizes. Letter spacing and explicit
// lengths are not scaled.
struct TextScaler {
  double factor = 1.0;
  static TextScaler linear(double f) { return {f}; }
  double scale(double fontSize) const { return fontSize * factor; }
  bool operator==(const TextScaler&) const = default;
};

// The numbers of a style, scaled and made safe to lay out and paint. Every number a style feeds
// into text passes through sanitizedMetrics(), so layout and painting never see NaN, infinity or
// a magnitude whose sums could overflow:
// - font size: NaN, infinite or negative gives 0 (nothing is drawn); at most kMaxFontSize;
// - letter spacing: NaN or infinite gives 0; clamped to +-kMaxLetterSpacing;
// - height: NaN, infinite or negative is treated as unset; at most kMaxLineHeight times the size.
struct TextMetricsInput {
  static constexpr double kMaxFontSize = 1e5;
  static constexpr double kMaxLetterSpacing = 1e5;
  static constexpr double kMaxLineHeight = 1e3;

  double fontSize = 0;
  double letterSpacing = 0;
  std::optional<double> height{};
};
TextMetricsInput sanitizedMetrics(const TextStyle& style, TextScaler scaler);

}  // namespace ve
