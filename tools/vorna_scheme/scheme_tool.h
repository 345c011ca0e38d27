#pragma once
// The vorna_scheme command: one seed colour in, its Material 3 tonal-spot scheme (light and
// dark) out as JSON, in the shape of the published reference files.
//
//   vorna_scheme [--contrast LEVEL] SEED
//
// The seed is six or eight hexadecimal digits (RRGGBB, opaque, or AARRGGBB), with or without
// a 0x or 0X prefix, in either case. The contrast level is standard (0, the default), medium
// (0.5), high (1), reduced (-1) or a number from -1 to 1; as in the reference files, the JSON
// names a level other than 0 ("contrastLevel", after the seed) and leaves 0 out. Anything else
// (no seed, two, other characters, other lengths, a level out of range or missing) is a usage
// error: one line on `err`, nothing on `out`, exit 2.
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/color.h"

namespace ve::tools {

inline constexpr int kSchemeToolUsageError = 2;

// The seed an argument names, or none when it is not one of the accepted spellings.
std::optional<Color> parseSeedArgument(std::string_view argument);

// The contrast level an argument names, or none when it names none.
std::optional<double> parseContrastArgument(std::string_view argument);

// The JSON document for one seed at one contrast level, ending in a newline.
std::string schemeJson(Color seed, double contrastLevel = 0.0);

// The whole command: `arguments` excludes the program name. Returns the exit code.
int runSchemeTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace ve::tools
