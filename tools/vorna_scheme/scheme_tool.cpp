/*
 * Turns command-line words into a colour scheme printed as JSON. runSchemeTool sorts the words
 * into a seed and a contrast level, has the two parse functions check them, and hands the results
 * to schemeJson, which writes the seed, its hue, chroma and tone, and then the light and dark
 * schemes. The JSON is built by hand as a string, so commas and key order are fixed here. Nothing
 * reaches the output stream until the arguments have passed their checks.
 */
#include "tools/vorna_scheme/scheme_tool.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/material/dynamic_color/hct.h"
#include "engine/material/dynamic_color/tonal_spot_scheme.h"

namespace ve::tools {
namespace {

// Returns -1 for a non-digit, which parseSeedArgument takes as a reason to reject the whole
// argument.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string hexColor(Color c) {
  // Exactly "0x", eight digits and the terminator.
  char buffer[11];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(c.argb));
  return buffer;
}

// Six decimals, never "-0.000000".
std::string sixDecimals(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", v);
  std::string s = buffer;
  // A tiny negative such as -0.0000001 rounds to this text, so the sign is dropped after
  // formatting.
  if (s == "-0.000000") s = "0.000000";
  return s;
}

// JSON allows no trailing comma, so `last` decides whether one follows the closing brace. The name
// is written unescaped.
void appendScheme(std::string& json, const char* name, const ColorScheme& scheme, bool last) {
  json += "  \"";
  json += name;
  json += "\": {\n";
  for (size_t i = 0; i < kColorRoleCount; ++i) {
    const auto role = ColorRole(i);
    json += "    \"";
    json += colorRoleName(role);
    json += "\": \"" + hexColor(scheme[role]) + "\"";
    json += i + 1 < kColorRoleCount ? ",\n" : "\n";
  }
  json += last ? "  }\n" : "  },\n";
}

// Shown for every usage error; the argument is quoted with its control bytes escaped, so the
// message stays on one line.
std::string quoted(std::string_view s) {
  std::string q = "\"";
  for (char c : s) {
    // Where char is signed, a byte above 0x7f would be negative and pass the "< 0x20" test; the
    // cast leaves UTF-8 bytes unescaped.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '"' || c == '\\') {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(u));
      q += buffer;
    } else {
      q += c;
    }
  }
  return q + "\"";
}

constexpr const char* kUsage = "usage: vorna_scheme [--contrast LEVEL] SEED, where SEED is RRGGBB or AARRGGBB in "
                               "hexadecimal, with or without 0x (for example 0xFF3D5AFE), and LEVEL is standard, "
                               "medium, high, reduced or a number from -1 to 1";

// The level as the reference files write it: the shortest form ("-1", "0.5").
std::string levelText(double level) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", level);
  return buffer;
}

}  // namespace

std::optional<Color> parseSeedArgument(std::string_view argument) {
  // The prefix comes off once only: "0x0xFF3D5AFE" still has ten characters left and fails the
  // length check.
  if (argument.size() >= 2 && argument[0] == '0' && (argument[1] == 'x' || argument[1] == 'X')) {
    argument.remove_prefix(2);
  }
  if (argument.size() != 6 && argument.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : argument) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    // Each digit moves the earlier ones up four bits, so "3D" gives 0x3, then 0x3D. Eight digits
    // at most fill the 32 bits exactly.
    value = value << 4 | uint32_t(d);
  }
  if (argument.size() == 6) value |= 0xff000000u;
  return Color(value);
}

std::optional<double> parseContrastArgument(std::string_view argument) {
  static constexpr struct {
    std::string_view name;
    double level;
  } kNamed[] = {{"standard", 0.0}, {"medium", 0.5}, {"high", 1.0}, {"reduced", -1.0}};
  for (const auto& named : kNamed) {
    if (argument == named.name) return named.level;
  }
  double level = 0;
  const char* end = argument.data() + argument.size();
  // from_chars takes no leading space or plus sign and stops at the first character it can't use,
  // so "0.5x" is caught by stop != end. It does accept "nan" and "inf", hence isfinite: a NaN
  // would slip through the range comparisons below.
  const auto [stop, error] = std::from_chars(argument.data(), end, level);
  if (argument.empty() || error != std::errc() || stop != end || !std::isfinite(level)) return std::nullopt;
  if (level < -1.0 || level > 1.0) return std::nullopt;
  return level == 0.0 ? 0.0 : level;  // no "-0"
}

std::string schemeJson(Color seed, double contrastLevel) {
  const dynamic_color::Hct hct = dynamic_color::Hct::fromColor(seed);
  std::string json = "{\n";
  json += "  \"seed\": \"" + hexColor(seed) + "\",\n";
  if (contrastLevel != 0.0) json += "  \"contrastLevel\": " + levelText(contrastLevel) + ",\n";
  json += "  \"seedHct\": {\n";
  json += "    \"hue\": " + sixDecimals(hct.hue) + ",\n";
  json += "    \"chroma\": " + sixDecimals(hct.chroma) + ",\n";
  json += "    \"tone\": " + sixDecimals(hct.tone) + "\n";
  json += "  },\n";
  appendScheme(json, "light", tonalSpotScheme(seed, Brightness::light, contrastLevel), false);
  appendScheme(json, "dark", tonalSpotScheme(seed, Brightness::dark, contrastLevel), true);
  json += "}\n";
  return json;
}

int runSchemeTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  std::optional<std::string_view> seedArgument;
  double contrastLevel = 0.0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--contrast") {
      if (i + 1 == arguments.size()) {
        err << "vorna_scheme: --contrast needs a level; " << kUsage << "\n";
        return kSchemeToolUsageError;
      }
      // Advancing i here consumes the level, so "-1" is not mistaken for the seed. When the option
      // is repeated, the last level wins.
      const auto level = parseContrastArgument(arguments[++i]);
      if (!level) {
        err << "vorna_scheme: " << quoted(arguments[i]) << " is not a contrast level; " << kUsage << "\n";
        return kSchemeToolUsageError;
      }
      contrastLevel = *level;
    } else if (!seedArgument) {
      // Unknown options such as "--help" also land here and are rejected later as seeds.
      seedArgument = arguments[i];
    } else {
      err << "vorna_scheme: expected one seed colour, got " << quoted(*seedArgument) << " and " << quoted(arguments[i])
          << "; " << kUsage << "\n";
      return kSchemeToolUsageError;
    }
  }
  if (!seedArgument) {
    err << "vorna_scheme: expected one seed colour, got none; " << kUsage << "\n";
    return kSchemeToolUsageError;
  }
  const auto seed = parseSeedArgument(*seedArgument);
  if (!seed) {
    err << "vorna_scheme: " << quoted(*seedArgument) << " is not a seed colour; " << kUsage << "\n";
    return kSchemeToolUsageError;
  }
  out << schemeJson(*seed, contrastLevel);
  // Flushing first lets a failed write show in the stream state, which then gives exit code 1.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace ve::tools
