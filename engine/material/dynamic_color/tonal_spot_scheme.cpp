/*
 * Builds a full colour scheme from one seed colour. The seed is reduced to its hue, which five of
 * the six palettes are derived from, while the error palette is fixed. A table of rules, built
 * once and shared by all calls, says which palette each role uses and how its tone is found. For
 * every role, tonalSpotScheme() gets the tone from a RoleTones made for the requested brightness
 * and contrast, then asks the role's palette for the colour at that tone.
 */
#include "engine/material/dynamic_color/tonal_spot_scheme.h"

#include <algorithm>
#include <cmath>

#include "engine/material/dynamic_color/cam16.h"
#include "engine/material/dynamic_color/hct.h"
#include "engine/material/dynamic_color/role_tones.h"

namespace ve {
namespace dynamic_color {
namespace {

using R = ColorRole;
using P = PaletteKind;
constexpr auto fixed = ContrastCurve::constant;

// Contrast wanted against the background, by kind of role.
constexpr ContrastCurve kText{4.5, 7, 11, 21};         // text on a fill
constexpr ContrastCurve kContainerText{3, 4.5, 7, 11};  // text on a container
constexpr ContrastCurve kAccent{3, 4.5, 7, 7};          // an accent on the surface
// Any tone meets a ratio of 1, so at standard contrast the surface alone does not move a container
// off its own tone.
constexpr ContrastCurve kContainer{1, 1, 3, 4.5};       // a container on the surface

// The initialisers are positional and must follow the field order of RoleRule. With no background,
// resolve() returns the own tone unchanged, and R::surface is a filler that is not read.
RoleRule plain(P palette, double light, double dark, bool isBackground = false) {
  return {palette,     fixed(light), fixed(dark), isBackground, BackgroundKind::none, R::surface,
          std::nullopt, std::nullopt};
}

RoleRule surfaceTone(ContrastCurve light, ContrastCurve dark) {
  return {P::neutral, light, dark, true, BackgroundKind::none, R::surface, std::nullopt, std::nullopt};
}

RoleRule on(P palette, double light, double dark, R background, ContrastCurve contrast) {
  return {palette, fixed(light), fixed(dark), false, BackgroundKind::role, background, contrast, std::nullopt};
}

RoleRule onSurface(P palette, double light, double dark, ContrastCurve contrast, bool isBackground = false) {
  return {palette,       fixed(light), fixed(dark), isBackground, BackgroundKind::highestSurface, R::surface,
          contrast,      std::nullopt};
}

// An accent and its container: each 10 tones from the other, the container nearer the surface.
RoleRule paired(P palette, double light, double dark, ContrastCurve contrast, R container, R accent) {
  // Both partners need the same container and accent here: resolvePair() takes the pair from the
  // role asked for but tones and contrasts from both rules, so differing pairs could give answers
  // that do not fit together.
  RoleRule r = onSurface(palette, light, dark, contrast, true);
  r.pair = ToneDeltaPair{container, accent, 10, TonePolarity::nearer, false};
  return r;
}

RoleRules makeRules() {
  // A role not set below keeps the default rule, neutral at tone 0, which comes out black; a new
  // ColorRole therefore needs an entry.
  RoleRules rules{};
  auto set = [&](R role, RoleRule rule) { rules[size_t(role)] = rule; };
  struct Accent {
    P palette;
    R accent, onAccent, container, onContainer;
  };
  // Light onPrimary shows the chain: its tone 100 is measured against the resolved primary, itself
  // measured against surfaceDim, so the text takes account of any move of the accent.
  for (const Accent& a : {Accent{P::primary, R::primary, R::onPrimary, R::primaryContainer, R::onPrimaryContainer},
                          Accent{P::secondary, R::secondary, R::onSecondary, R::secondaryContainer,
                                 R::onSecondaryContainer},
                          Accent{P::tertiary, R::tertiary, R::onTertiary, R::tertiaryContainer, R::onTertiaryContainer},
                          Accent{P::error, R::error, R::onError, R::errorContainer, R::onErrorContainer}}) {
    set(a.accent, paired(a.palette, 40, 80, kAccent, a.container, a.accent));
    set(a.onAccent, on(a.palette, 100, 20, a.accent, kText));
    set(a.container, paired(a.palette, 90, 30, kContainer, a.container, a.accent));
    set(a.onContainer, on(a.palette, 30, 90, a.container, kContainerText));
  }

  set(R::surface, plain(P::neutral, 98, 6, true));
  set(R::surfaceDim, surfaceTone({87, 87, 80, 75}, fixed(6)));
  set(R::surfaceBright, surfaceTone(fixed(98), {24, 24, 29, 34}));
  set(R::surfaceContainerLowest, surfaceTone(fixed(100), {4, 4, 2, 0}));
  set(R::surfaceContainerLow, surfaceTone({96, 96, 96, 95}, {10, 10, 11, 12}));
  set(R::surfaceContainer, surfaceTone({94, 94, 92, 90}, {12, 12, 16, 20}));
  set(R::surfaceContainerHigh, surfaceTone({92, 92, 88, 85}, {17, 17, 21, 25}));
  set(R::surfaceContainerHighest, surfaceTone({90, 90, 84, 80}, {22, 22, 26, 30}));
  set(R::onSurface, onSurface(P::neutral, 10, 90, kText));
  set(R::surfaceVariant, plain(P::neutralVariant, 90, 30, true));
  set(R::onSurfaceVariant, onSurface(P::neutralVariant, 30, 80, kContainerText));
  set(R::outline, onSurface(P::neutralVariant, 50, 60, {1.5, 3, 4.5, 7}));
  set(R::outlineVariant, onSurface(P::neutralVariant, 80, 30, kContainer));
  set(R::shadow, plain(P::neutral, 0, 0));
  set(R::scrim, plain(P::neutral, 0, 0));
  set(R::inverseSurface, plain(P::neutral, 20, 90, true));
  set(R::onInverseSurface, on(P::neutral, 95, 20, R::inverseSurface, kText));
  set(R::inversePrimary, on(P::primary, 80, 40, R::inverseSurface, kAccent));
  set(R::surfaceTint, plain(P::primary, 40, 80, true));
  return rules;
}

const RoleRules& rules() {
  // RoleTones holds a reference to this table, which static storage keeps valid.
  static const RoleRules r = makeRules();
  return r;
}

const TonalPalette& paletteOf(const TonalSpotPalettes& p, PaletteKind kind) {
  switch (kind) {
    case P::primary: return p.primary;
    case P::secondary: return p.secondary;
    case P::tertiary: return p.tertiary;
    case P::neutral: return p.neutral;
    case P::neutralVariant: return p.neutralVariant;
    case P::error: return p.error;
  }
  return p.neutral;
}

}  // namespace

TonalSpotPalettes TonalSpotPalettes::fromSeed(Color seed) {
  // The seed's chroma and tone are dropped, so seeds of equal hue give equal schemes. A hue of 330
  // puts the tertiary at 390, wrapped to 30.
  const double hue = Hct::fromColor(seed).hue;
  return {
      .primary = {hue, 36.0},
      .secondary = {hue, 16.0},
      .tertiary = {sanitizeDegrees(hue + 60.0), 24.0},
      .neutral = {hue, 6.0},
      .neutralVariant = {hue, 8.0},
      .error = {25.0, 84.0},
  };
}

}  // namespace dynamic_color

ColorScheme tonalSpotScheme(Color seed, Brightness brightness, double contrastLevel) {
  using namespace dynamic_color;
  // NaN has to be caught first: std::clamp would pass it through, and every ContrastCurve would
  // then answer with its `high` value.
  const double level = std::isnan(contrastLevel) ? 0.0 : std::clamp(contrastLevel, -1.0, 1.0);
  const TonalSpotPalettes palettes = TonalSpotPalettes::fromSeed(seed);
  RoleTones tones(rules(), brightness == Brightness::dark, level);
  ColorScheme scheme;
  scheme.brightness = brightness;
  // The order of the roles does not matter, since tone() resolves backgrounds as they are needed.
  for (size_t i = 0; i < kColorRoleCount; ++i) {
    const auto role = ColorRole(i);
    scheme[role] = paletteOf(palettes, rules()[i].palette).tone(tones.tone(role));
  }
  return scheme;
}

}  // namespace ve
