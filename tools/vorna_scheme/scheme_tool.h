#pragma once
// The vorna_scheme command: one seed colour in, its Material 3 tonal-spot scheme (light and
// dark, standard contrast) out as JSON, in the shape of the published reference files.
//
// The seed is six or eight hexadecimal digits (RRGGBB, opaque, or AARRGGBB), with or without
// a 0x or 0X prefix, in either case. Anything else (no argument, more than one, other
// characters, other lengths) is a usage error: one line on `err`, nothing on `out`, exit 2.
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

// The JSON document for one seed, ending in a newline.
std::string schemeJson(Color seed);

// The whole command: `arguments` excludes the program name. Returns the exit code.
int runSchemeTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace ve::tools
