#pragma once
// The two operations every component theme shares, written once over the theme's list of
// entries (its static fields(), a tuple of pointers to its optional members):
// - withDefaults: every entry left unset takes the default's value;
// - lerpFields: entry by entry blend (lerp_values.h).
#include <tuple>

#include "engine/material/lerp_values.h"

namespace ve {

template <class Theme>
Theme withDefaultsOf(const Theme& set, const Theme& defaults) {
  Theme r = set;
  std::apply([&](auto... field) { (fallBack(r.*field, defaults.*field), ...); }, Theme::fields());
  return r;
}

template <class Theme>
Theme lerpFields(const Theme& a, const Theme& b, double t) {
  Theme r;
  std::apply([&](auto... field) { ((r.*field = lerpField(a.*field, b.*field, t)), ...); }, Theme::fields());
  return r;
}

// True when every entry is set (what a theme's resolved component themes promise).
template <class Theme>
bool allSet(const Theme& theme) {
  return std::apply([&](auto... field) { return (bool(theme.*field) && ...); }, Theme::fields());
}

}  // namespace ve
