/*
 * Checks the UTF-8 functions against tables of inputs and expected results. Each test walks its
 * table and labels a failure with the case's name or code point. The encoding test also decodes
 * the expected bytes again, so the encoder and decoder are held to the same rules.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ve {
namespace utf8_test {

// bytes is a std::string rather than a C string so that a case can contain a NUL.
struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

TEST(Utf8, DecodesValidAndReplacesEveryMalformedByte) {
  constexpr char32_t R = kReplacementCharacter;
  // The literal ending in \x82 is split before "A" because A is a hex digit and would be read as
  // part of the escape. The NUL case passes its length, 3, since the constructor would otherwise
  // stop after 'a'.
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
    // decodeUtf8() appends, so each case needs a fresh vector.
    std::vector<char32_t> out;
    decodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// Each length's first and last code point, and what is no code point, which must not come out
// as bytes a decoder refuses.
TEST(Utf8, EncodesEveryLengthAndReplacesWhatIsNoCodePoint) {
  const struct {
    char32_t codePoint;
    std::string bytes;
  } cases[] = {
      {0x00, std::string("\0", 1)}, {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},           {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    // Starting with a byte already present shows that encodeUtf8() appends and does not overwrite.
    std::string out = "a";
    encodeUtf8(c.codePoint, out);
    EXPECT_EQ(out, "a" + c.bytes) << std::hex << uint32_t(c.codePoint);
    // What is encoded decodes to itself.
    std::vector<char32_t> back;
    decodeUtf8(c.bytes, back);
    // The last three cases are two surrogates and a value past the end of the range; their bytes
    // are those of U+FFFD, so that is what must come back.
    const bool valid = c.codePoint <= 0x10FFFF && (c.codePoint < 0xD800 || c.codePoint > 0xDFFF);
    EXPECT_EQ(back, std::vector<char32_t>{valid ? c.codePoint : kReplacementCharacter})
        << std::hex << uint32_t(c.codePoint);
  }
}

// Unicode's White_Space, not just ASCII's: a message of only no-break or ideographic spaces is
// empty, and spaces inside a message stay.
TEST(Utf8, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
  // The list includes near misses: U+200B lies just past the U+2000 to U+200A range and must stay,
  // and the byte FF decodes to U+FFFD, which is not white space. The cases with only spaces check
  // that a text with nothing visible gives an empty view.
  const struct {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"ascii", " \t\nSaved\r\n", "Saved"},
      {"no-break spaces", "\u00A0Saved\u00A0", "Saved"},
      {"only no-break space", "\u00A0", ""},
      {"only ideographic space", "\u3000\u3000", ""},
      {"next line, en quad, hair space, line separator", "\u0085\u2000Ok\u200A\u2028", "Ok"},
      {"narrow no-break and medium math space", "\u202F\u205FOk\u1680", "Ok"},
      {"inner space kept", "\u3000Save all\u3000", "Save all"},
      {"zero-width space is not white space", "\u200BOk", "\u200BOk"},
      {"malformed byte kept", " \xFF ", "\xFF"},
      {"empty", "", ""},
  };
  // The returned view points into c.text, which outlives the comparison; a temporary string stored
  // as a view would not.
  for (const auto& c : cases) EXPECT_EQ(trimWhiteSpace(c.text), c.expected) << c.name;
}

}  // namespace utf8_test
}  // namespace ve
