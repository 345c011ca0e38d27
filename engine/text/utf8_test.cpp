#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ve {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

TEST(Utf8, DecodesValidAndReplacesEveryMalformedByte) {
  constexpr char32_t R = kReplacementCharacter;
  const Utf8Case cases[] = {
      {"ascii", "Hg", {'H', 'g'}},
      {"two three four bytes", "\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80", {0xE9, 0x2026, 0x1F600}},
      {"stray continuation", "a\x80z", {'a', R, 'z'}},
      {"truncated at end", "a\xE2\x80", {'a', R, R}},
      {"truncated before ascii", "\xE2\x82" "A", {R, R, 'A'}},
      {"overlong slash", "\xC0\xAF", {R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"never valid bytes", "\xFE\xFF", {R, R}},
      {"embedded nul", std::string("a\0b", 3), {'a', 0, 'b'}},
  };
  for (const auto& c : cases) {
    std::vector<char32_t> out;
    decodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace ve
