#include "tools/vorna_scheme/scheme_tool.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/material/dynamic_color/hct.h"
#include "engine/material/dynamic_color/tonal_spot_scheme.h"

namespace ve::tools {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string hexColor(Color c) {
  char buffer[11];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(c.argb));
  return buffer;
}

// Six decimals, never "-0.000000".
std::string sixDecimals(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", v);
  std::string s = buffer;
  if (s == "-0.000000") s = "0.000000";
  return s;
}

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

constexpr const char* kUsage = "usage: vorna_scheme SEED, where SEED is RRGGBB or AARRGGBB in hexadecimal, "
                               "with or without 0x (for example 0xFF3D5AFE)";

}  // namespace

std::optional<Color> parseSeedArgument(std::string_view argument) {
  if (argument.size() >= 2 && argument[0] == '0' && (argument[1] == 'x' || argument[1] == 'X')) {
    argument.remove_prefix(2);
  }
  if (argument.size() != 6 && argument.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : argument) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value << 4 | uint32_t(d);
  }
  if (argument.size() == 6) value |= 0xff000000u;
  return Color(value);
}

std::string schemeJson(Color seed) {
  const dynamic_color::Hct hct = dynamic_color::Hct::fromColor(seed);
  std::string json = "{\n";
  json += "  \"seed\": \"" + hexColor(seed) + "\",\n";
  json += "  \"seedHct\": {\n";
  json += "    \"hue\": " + sixDecimals(hct.hue) + ",\n";
  json += "    \"chroma\": " + sixDecimals(hct.chroma) + ",\n";
  json += "    \"tone\": " + sixDecimals(hct.tone) + "\n";
  json += "  },\n";
  appendScheme(json, "light", tonalSpotScheme(seed, Brightness::light), false);
  appendScheme(json, "dark", tonalSpotScheme(seed, Brightness::dark), true);
  json += "}\n";
  return json;
}

int runSchemeTool(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << "vorna_scheme: expected one seed colour, got " << arguments.size() << " arguments; " << kUsage << "\n";
    return kSchemeToolUsageError;
  }
  const auto seed = parseSeedArgument(arguments[0]);
  if (!seed) {
    err << "vorna_scheme: " << quoted(arguments[0]) << " is not a seed colour; " << kUsage << "\n";
    return kSchemeToolUsageError;
  }
  out << schemeJson(*seed);
  out.flush();
  return out ? 0 : 1;
}

}  // namespace ve::tools
