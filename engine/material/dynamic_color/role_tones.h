#pragma once
// How a dynamic scheme turns each role's rule into a tone: the role's own tone for the
// brightness and contrast level, raised to the contrast it needs against its background, and
// kept a fixed distance from its partner (a container and the colour on top of it).
//
// This is the tone logic of the 2021 edition of Material dynamic colour. The rules
// themselves, one per role, come from the scheme variant (tonal_spot_scheme.cpp).
#include <array>
#include <optional>

#include "engine/material/dynamic_color/color_role.h"

namespace ve::dynamic_color {

// A value at the four contrast levels -1 (reduced), 0 (standard), 0.5 (medium) and 1 (high),
// linear in between.
struct ContrastCurve {
  double reduced = 0, standard = 0, medium = 0, high = 0;
  static constexpr ContrastCurve constant(double v) { return {v, v, v, v}; }
  double at(double contrastLevel) const;
};

enum class PaletteKind { primary, secondary, tertiary, neutral, neutralVariant, error };

// Which of a pair keeps its tone when they are too close: the one nearer the background, or
// the lighter or darker one (by brightness), and the other moves away by `delta`.
enum class TonePolarity { nearer, farther, lighter, darker };

struct ToneDeltaPair {
  ColorRole a;
  ColorRole b;
  double delta = 0;
  TonePolarity polarity = TonePolarity::nearer;
  bool stayTogether = false;
};

enum class BackgroundKind {
  none,
  role,            // `background`
  highestSurface,  // surfaceDim in a light scheme, surfaceBright in a dark one
};

struct RoleRule {
  PaletteKind palette = PaletteKind::neutral;
  ContrastCurve lightTone;
  ContrastCurve darkTone;
  bool isBackground = false;  // a fill others sit on: avoids the muddy tones 50-59
  BackgroundKind backgroundKind = BackgroundKind::none;
  ColorRole background = ColorRole::surface;
  std::optional<ContrastCurve> contrast;  // the ratio wanted against the background
  std::optional<ToneDeltaPair> pair;
};

using RoleRules = std::array<RoleRule, kColorRoleCount>;

// Resolves every role's tone once (later roles reuse earlier answers).
class RoleTones {
 public:
  RoleTones(const RoleRules& rules, bool isDark, double contrastLevel);
  double tone(ColorRole role);

 private:
  double resolve(ColorRole role);
  double resolvePair(ColorRole role, const ToneDeltaPair& pair);
  double ownTone(ColorRole role) const;
  std::optional<ColorRole> backgroundOf(ColorRole role) const;

  const RoleRules& rules_;
  bool isDark_;
  double contrastLevel_;
  std::array<std::optional<double>, kColorRoleCount> tones_{};
};

}  // namespace ve::dynamic_color
