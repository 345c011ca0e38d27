#include "engine/text/icon.h"

#include <algorithm>

#include "engine/text/font_collection.h"
#include "engine/text/icon_table.h"

namespace ve {

namespace {

std::optional<uint32_t> find(std::span<const IconEntry> table, std::string_view name) {
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const IconEntry& e, std::string_view n) { return e.name < n; });
  if (it == table.end() || it->name != name) return std::nullopt;
  return it->codePoint;
}

}  // namespace

std::optional<IconData> icons::byName(std::string_view name) {
  constexpr std::string_view kRoundedSuffix = "_rounded";
  if (name.size() > kRoundedSuffix.size() && name.ends_with(kRoundedSuffix)) {
    const auto base = name.substr(0, name.size() - kRoundedSuffix.size());
    if (auto cp = find(icon_tables::rounded(), base)) return IconData{*cp, IconStyle::rounded};
    return std::nullopt;
  }
  if (auto cp = find(icon_tables::regular(), name)) return IconData{*cp, IconStyle::regular};
  return std::nullopt;
}

std::string_view iconFontFamily(IconStyle style) {
  return style == IconStyle::rounded ? kRoundedIconFontFamily : kIconFontFamily;
}

}  // namespace ve
