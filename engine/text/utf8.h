#pragma once
// UTF-8 encoding, and decoding that never fails: every byte that does not start a well-formed sequence
// (stray continuation bytes, truncated or overlong sequences, surrogates, values above
// U+10FFFF) becomes one U+FFFD and decoding resumes at the next byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ve {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the code points of `text` to `out` (which is not cleared).
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

// Appends the UTF-8 bytes of `c` to `out`. A surrogate or a value above U+10FFFF is no code
// point: U+FFFD goes in its place, so `out` stays well-formed.
void encodeUtf8(char32_t c, std::string& out);

// True for the code points with Unicode's White_Space property (ASCII's six, U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000).
bool isWhiteSpace(char32_t c);

// `text` without its leading and trailing white space (as isWhiteSpace() says); a view into
// `text`. Malformed bytes are not white space and are kept.
std::string_view trimWhiteSpace(std::string_view text);

}  // namespace ve
