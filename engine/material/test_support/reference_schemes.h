#pragma once
// Test support: reads scheme files of the published reference's shape,
//   {"schemes": [{"seed": "0xAARRGGBB", "seedHct": {"hue": h, "chroma": c, "tone": t},
//                 "light": {role: "0xAARRGGBB", ...}, "dark": {...}}, ...]}
// and also one entry alone (what vorna_scheme prints). Unknown keys are skipped; a missing
// or malformed role, or malformed JSON, makes the whole read fail.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/material/dynamic_color/color_scheme.h"

namespace ve::testing_schemes {

struct ReferenceScheme {
  Color seed;
  double contrastLevel = 0;  // "contrastLevel", absent for standard contrast
  double hue = 0, chroma = 0, tone = 0;
  ColorScheme light;
  ColorScheme dark;
};

// Every entry of a document with a "schemes" array.
std::optional<std::vector<ReferenceScheme>> parseSchemeFile(std::string_view json);
// A document that is one entry.
std::optional<ReferenceScheme> parseSchemeEntry(std::string_view json);

std::optional<std::string> readFile(const std::string& path);

}  // namespace ve::testing_schemes
