/*
 * Converts between UTF-8 bytes and code points and trims Unicode white space. decodeOne() is the
 * single place that judges whether bytes are well formed; decodeUtf8() and trimWhiteSpace() both
 * step through text by the length it returns. That length is at least 1, so their loops always
 * end.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace ve {
namespace {

struct Decoded {
  char32_t codePoint;
  size_t length;  // bytes consumed: the sequence, or 1 for a malformed byte
};

// Needs n of at least 1, since the first byte is read unchecked.
Decoded decodeOne(const uint8_t* p, size_t n) {
  const uint8_t b = p[0];
  if (b < 0x80) return {b, 1};
  int extra;
  char32_t cp;
  char32_t minimum;
  // The lead byte fixes how many continuation bytes follow, and minimum is the smallest code point
  // that needs that length.
  if ((b & 0xE0) == 0xC0) {
    extra = 1; cp = b & 0x1F; minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2; cp = b & 0x0F; minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3; cp = b & 0x07; minimum = 0x10000;
  } else {
    return {kReplacementCharacter, 1};  // continuation byte or 0xF8..0xFF
  }
  for (int k = 1; k <= extra; ++k) {
    // The length test comes first so that nothing past the end is read. Consuming just one byte
    // lets the rest be examined afresh: E2 82 41 gives two replacements and then 'A'.
    if (size_t(k) >= n || (p[k] & 0xC0) != 0x80) return {kReplacementCharacter, 1};
    cp = (cp << 6) | (p[k] & 0x3F);
  }
  // C0 AF adds up to 0x2F, below the minimum of 0x80, so it is overlong; ED A0 80 gives the
  // surrogate 0xD800.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kReplacementCharacter, 1};
  return {cp, size_t(extra) + 1};
}

}  // namespace

void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeOne(p + i, text.size() - i);
    out.push_back(d.codePoint);
    i += d.length;
  }
}

void encodeUtf8(char32_t c, std::string& out) {
  // Replacing before the length is chosen makes U+FFFD come out as its regular three bytes, EF BF
  // BD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29 into the
    // second.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

bool isWhiteSpace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trimWhiteSpace(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  // begin at text.size() means no visible character yet; if none turns up, end stays 0 and the
  // result is empty.
  size_t begin = text.size(), end = 0;
  for (size_t i = 0; i < text.size();) {
    const Decoded d = decodeOne(p + i, text.size() - i);
    if (!isWhiteSpace(d.codePoint)) {
      if (begin == text.size()) begin = i;
      // Moves past each visible character, so inner spaces are kept and only the trailing ones
      // fall outside. For "  Ok " begin is 2 and end is 4.
      end = i + d.length;
    }
    i += d.length;
  }
  return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

}  // namespace ve
