/*
 * Decides whether a URL may be opened: length and byte checks cover the whole string first, then
 * the scheme before the first colon picks the rule for the rest.
 */
#include "plugins/url_opener/url_validation.h"

#include <array>
#include <cctype>
#include <string>

namespace url_opener {
namespace {

constexpr size_t kMaxUrlLength = 8192;

// Unsigned, so bytes from 0x80 up pass; as negative chars they would count as below 0x20.
bool isForbiddenByte(unsigned char c) {
  return c < 0x20 || c == 0x7f || c == ' ' || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' ||
         c == '`';
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (unsigned char c : url)
    if (isForbiddenByte(c)) return false;

  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string scheme = lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);

  if (scheme == "http" || scheme == "https") {
    if (rest.substr(0, 2) != "//") return false;
    // Without a delimiter, npos - 2 is still a huge count, which substr clamps to the end.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    // The host is what follows any user info and precedes any port.
    std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    // A bracketed host keeps its colons; otherwise "a.b:80" becomes "a.b", and ":80" becomes empty
    // and is refused.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
    return !host.empty();
  }
  if (scheme == "mailto") return !rest.empty() && rest.front() != '?';
  return false;
}

}  // namespace url_opener
