#pragma once
// Which URLs the opener hands to the system. A URL that passes is absolute, has one of the
// allowed schemes and holds nothing that could change what the system does with it.
#include <string_view>

namespace url_opener {

// True for an absolute URL the opener may open:
// - scheme http or https (any letter case) followed by "//" and a non-empty host, or
//   mailto followed by a non-empty address;
// - no control characters, spaces, backslashes or quotes anywhere (they are never needed
//   in a well-formed URL and are how a URL would smuggle in something else);
// - at most 8192 bytes.
bool isOpenableUrl(std::string_view url);

}  // namespace url_opener
