#pragma once
// Identifies one semantics node for as long as the render object that forms it lives, so that a
// platform bridge can keep its own objects keyed by it across frames. Ids start at 1; 0 means
// none (the root's parent, an object that never formed a node).
#include <cstdint>

namespace ve {

using SemanticsId = std::int64_t;
inline constexpr SemanticsId kNoSemanticsId = 0;

}  // namespace ve
