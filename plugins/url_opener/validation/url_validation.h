#pragma once
// Which URLs the opener hands to the system. A URL that passes is absolute, has one of the
// allowed schemes and holds nothing that could change what the system does with it. The
// program half and the native half both ask this one function, so they always agree.
#include <string_view>

namespace url_opener {

// True for an absolute URL the opener may open:
// - valid UTF-8 of at most 8192 bytes;
// - no control, format (such as bidirectional overrides) or space character of any script, no
//   other character that displays as nothing, and no backslash, quote or angle bracket (none
//   is needed in a well-formed URL, and they are how a URL would smuggle in something else);
// - scheme http or https (any letter case) followed by "//" and an authority whose host is a
//   non-empty name or a bracketed IPv6 literal, with an optional decimal port up to 65535; or
//   mailto followed by a non-empty address.
bool isOpenableUrl(std::string_view url);

}  // namespace url_opener
