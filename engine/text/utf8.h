#pragma once
// UTF-8 decoding that never fails: every byte that does not start a well-formed sequence
// (stray continuation bytes, truncated or overlong sequences, surrogates, values above
// U+10FFFF) becomes one U+FFFD and decoding resumes at the next byte.
#include <string_view>
#include <vector>

namespace ve {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the code points of `text` to `out` (which is not cleared).
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace ve
