/*
 * Combines icon themes entry by entry: merge prefers the entries set in its argument, while lerp
 * leaves each entry to lerpField, which also handles entries unset on one side.
 */
#include "engine/material/icon_theme.h"

#include "engine/material/lerp_values.h"

namespace ve {

IconThemeData IconThemeData::merge(const IconThemeData& over) const {
  return {over.color ? over.color : color, over.size ? over.size : size, over.opacity ? over.opacity : opacity};
}

IconThemeData IconThemeData::material3Defaults(Color c) { return {c, 24.0, 1.0}; }

IconThemeData IconThemeData::lerp(const IconThemeData& a, const IconThemeData& b, double t) {
  return {lerpField(a.color, b.color, t), lerpField(a.size, b.size, t), lerpField(a.opacity, b.opacity, t)};
}

}  // namespace ve
