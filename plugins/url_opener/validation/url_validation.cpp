#include "plugins/url_opener/validation/url_validation.h"

#include <cctype>
#include <optional>
#include <string>

namespace url_opener {
namespace {

constexpr size_t kMaxUrlLength = 8192;

struct Range {
  char32_t first, last;
};

// Characters that draw nothing or steer how text around them is shown: the control (Cc),
// format (Cf), space (Zs), line and paragraph separator (Zl, Zp) categories, and the other
// default-ignorable code points (fillers, variation selectors, tags).
constexpr Range kInvisible[] = {
    {0x0000, 0x0020}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x0600, 0x0605},
    {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2},
    {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isInvisible(char32_t c) {
  for (const Range& r : kInvisible)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

bool isForbiddenAscii(char32_t c) {
  return c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`';
}

// The next code point of strict UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), or nothing when the bytes at `i` are not one.
std::optional<char32_t> decodeNext(std::string_view s, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(s[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  size_t length = 0;
  char32_t c = 0, minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - i < length) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (b & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  i += length;
  return c;
}

bool hasOnlyVisibleCharacters(std::string_view url) {
  for (size_t i = 0; i < url.size();) {
    const std::optional<char32_t> c = decodeNext(url, i);
    if (!c || isInvisible(*c) || isForbiddenAscii(*c)) return false;
  }
  return true;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isDottedQuad(std::string_view s) {
  int parts = 0;
  size_t i = 0;
  while (true) {
    size_t digits = 0;
    int value = 0;
    while (i < s.size() && isDigit(s[i]) && digits < 4) value = value * 10 + (s[i++] - '0'), ++digits;
    if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && s[i - digits] == '0')) return false;
    if (++parts == 4) return i == s.size();
    if (i >= s.size() || s[i] != '.') return false;
    ++i;
  }
}

// An IPv6 address as RFC 4291 writes it: eight groups of up to four hex digits, one "::"
// standing for one or more zero groups, and optionally a dotted IPv4 address as the last two.
bool isIpv6Address(std::string_view s) {
  int groups = 0;
  bool compressed = false;
  size_t i = 0;
  if (s.substr(0, 2) == "::") {
    compressed = true;
    i = 2;
    if (i == s.size()) return true;
  } else if (!s.empty() && s[0] == ':') {
    return false;
  }
  while (i < s.size()) {
    size_t end = i;
    while (end < s.size() && isHex(s[end]) && end - i < 5) ++end;
    if (end < s.size() && s[end] == '.') {
      if (!isDottedQuad(s.substr(i))) return false;
      groups += 2;
      i = s.size();
      break;
    }
    if (end == i || end - i > 4) return false;
    ++groups;
    i = end;
    if (i == s.size()) break;
    if (s[i] != ':') return false;
    ++i;
    if (i < s.size() && s[i] == ':') {
      if (compressed) return false;
      compressed = true;
      ++i;
      if (i == s.size()) break;
    } else if (i == s.size()) {
      return false;  // a single trailing colon
    }
  }
  return compressed ? groups <= 7 : groups == 8;
}

// A registered name: unreserved characters, sub-delimiters and any other visible character
// (international names); no percent escapes, brackets, colons or at signs.
bool isRegisteredName(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host)
    if (c == '%' || c == '[' || c == ']' || c == ':' || c == '@') return false;
  return true;
}

bool isPort(std::string_view port) {
  if (port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (!isDigit(c)) return false;
    value = value * 10 + unsigned(c - '0');
  }
  return value <= 65535;
}

bool isValidAuthority(std::string_view authority) {
  const size_t at = authority.rfind('@');
  const std::string_view hostAndPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (!hostAndPort.empty() && hostAndPort.front() == '[') {
    const size_t close = hostAndPort.find(']');
    if (close == std::string_view::npos || !isIpv6Address(hostAndPort.substr(1, close - 1))) return false;
    const std::string_view after = hostAndPort.substr(close + 1);
    return after.empty() || (after.front() == ':' && isPort(after.substr(1)));
  }
  const size_t colon = hostAndPort.find(':');
  if (colon != std::string_view::npos && !isPort(hostAndPort.substr(colon + 1))) return false;
  return isRegisteredName(hostAndPort.substr(0, colon));
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength || !hasOnlyVisibleCharacters(url)) return false;

  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string scheme = lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);

  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return false;
    const size_t end = rest.find_first_of("/?#", 2);
    return isValidAuthority(rest.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2));
  }
  if (scheme == "mailto") return !rest.empty() && rest.front() != '?';
  return false;
}

}  // namespace url_opener
