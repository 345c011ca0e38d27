// The URL validator: whatever it accepts is valid UTF-8 without controls or blanks, starts
// with an allowed scheme and, for the web schemes, has a non-empty host; the native half's
// answer is the validator's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/utf8.h"
#include "fuzz/fuzz_input.h"
#include "plugins/url_opener/url_opener_handler.h"
#include "plugins/url_opener/validation/url_validation.h"

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if ((s[i] | 0x20) != prefix[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const bool openable = url_opener::isOpenableUrl(url);
  const ve::MethodResult native =
      url_opener::handleUrlOpenerCall({"canLaunch", {url}}, [](const std::string&) { return false; });
  VE_FUZZ_CHECK(native.success && native.value == (openable ? "true" : "false"));
  if (!openable) return 0;

  std::vector<char32_t> cps;
  ve::decodeUtf8(url, cps);
  size_t replacements = 0;
  for (char32_t c : cps) {
    VE_FUZZ_CHECK(c > 0x20 && !(c >= 0x7F && c <= 0xA0) && c != 0x2028 && c != 0x2029 && c != 0x202E);
    VE_FUZZ_CHECK(!(c >= 0x200B && c <= 0x200F) && c != 0xFEFF && c != 0x3000);
    replacements += c == ve::kReplacementCharacter;
  }
  // A replacement character in the output means the input had broken UTF-8 (or U+FFFD itself).
  size_t literal = 0;
  for (size_t i = 0; (i = url.find("\xEF\xBF\xBD", i)) != std::string::npos; i += 3) ++literal;
  VE_FUZZ_CHECK(replacements == literal);
  const bool web = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
  VE_FUZZ_CHECK(web || startsWithNoCase(url, "mailto:"));
  if (web) {
    const size_t authority = url.find("//") + 2;
    VE_FUZZ_CHECK(authority < url.size() && url[authority] != '/' && url[authority] != '?' && url[authority] != '#');
  }
  return 0;
}
