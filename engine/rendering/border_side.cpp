#include "engine/rendering/border_side.h"

#include <algorithm>
#include <cmath>

namespace ve {

BorderSide BorderSide::lerp(const BorderSide& a, const BorderSide& b, double t) {
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  // Fading from a missing side's black would darken the way in or out.
  const Color from = a.width > 0 ? a.color : b.color.withAlpha(0);
  const Color to = b.width > 0 ? b.color : a.color.withAlpha(0);
  return {Color::lerp(from, to, t), std::max(0.0, a.width + (b.width - a.width) * t)};
}

}  // namespace ve
