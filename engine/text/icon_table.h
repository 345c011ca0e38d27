#pragma once
// The icon name -> code point tables, generated at build time from the lists the icon font
// packages ship (tools/icon_codepoints.py). Each table is sorted by name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ve {

struct IconEntry {
  std::string_view name;
  uint32_t codePoint;
};

namespace icon_tables {
std::span<const IconEntry> regular();
std::span<const IconEntry> rounded();
}  // namespace icon_tables

}  // namespace ve
