/*
 * Computes the tone of a colour role on demand and remembers it. When tone() finds no stored
 * answer it asks resolve(), which starts from the rule's own tone and calls tone() again for the
 * background it must contrast with. Roles with a partner go through resolvePair(), which works out
 * both tones but returns the one asked for. An answer is stored only after its background is
 * resolved, so background links in the rules must not form a loop.
 */
#include "engine/material/dynamic_color/role_tones.h"

#include <algorithm>
#include <cmath>

#include "engine/material/dynamic_color/contrast.h"
#include "engine/material/dynamic_color/rounding.h"
#include "engine/material/dynamic_color/color_math.h"

namespace ve::dynamic_color {
namespace {

bool prefersLightForeground(double tone) { return roundHalfUp(tone) < 60.0; }

// The tone with `ratio` against `bgTone`, on the side that reaches it (or comes closest),
// light text preferred on backgrounds darker than tone 60.
double foregroundTone(double bgTone, double ratio) {
  const double lighter = lighterToneOrWhite(bgTone, ratio);
  const double darker = darkerToneOrBlack(bgTone, ratio);
  const double lighterRatio = contrastRatioOfTones(lighter, bgTone);
  const double darkerRatio = contrastRatioOfTones(darker, bgTone);
  if (prefersLightForeground(bgTone)) {
    // When neither side reaches the ratio and they differ by less than 0.1, light wins even if
    // dark is marginally better, so the preferred side is not given up for a tiny gain.
    const bool negligibleDifference =
        std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
    return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligibleDifference ? lighter : darker;
  }
  return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darker : lighter;
}

}  // namespace

// At level 0.25 the curve {4.5, 7, 11, 21} gives 9, halfway from 7 to 11. NaN fails every
// comparison and ends up as `high`.
double ContrastCurve::at(double level) const {
  if (level <= -1.0) return reduced;
  if (level < 0.0) return mix(reduced, standard, (level - (-1)) / 1);
  if (level < 0.5) return mix(standard, medium, (level - 0) / 0.5);
  if (level < 1.0) return mix(medium, high, (level - 0.5) / 0.5);
  return high;
}

// The rules are kept by reference and have to outlive this object.
RoleTones::RoleTones(const RoleRules& rules, bool isDark, double contrastLevel)
    : rules_(rules), isDark_(isDark), contrastLevel_(contrastLevel) {}

double RoleTones::tone(ColorRole role) {
  auto& cached = tones_[size_t(role)];
  if (!cached) cached = resolve(role);
  return *cached;
}

double RoleTones::ownTone(ColorRole role) const {
  const RoleRule& r = rules_[size_t(role)];
  return (isDark_ ? r.darkTone : r.lightTone).at(contrastLevel_);
}

std::optional<ColorRole> RoleTones::backgroundOf(ColorRole role) const {
  const RoleRule& r = rules_[size_t(role)];
  switch (r.backgroundKind) {
    case BackgroundKind::none: return std::nullopt;
    case BackgroundKind::role: return r.background;
    case BackgroundKind::highestSurface: return isDark_ ? ColorRole::surfaceBright : ColorRole::surfaceDim;
  }
  return std::nullopt;
}

double RoleTones::resolve(ColorRole role) {
  const RoleRule& rule = rules_[size_t(role)];
  if (rule.pair) return resolvePair(role, *rule.pair);

  double answer = ownTone(role);
  const auto background = backgroundOf(role);
  if (!background || !rule.contrast) return answer;
  const double bgTone = tone(*background);
  const double desiredRatio = rule.contrast->at(contrastLevel_);
  // Below standard contrast the tone is recomputed even if it already meets the ratio, so that a
  // tone with more contrast than asked for is brought towards it.
  if (contrastRatioOfTones(bgTone, answer) < desiredRatio || contrastLevel_ < 0) {
    answer = foregroundTone(bgTone, desiredRatio);
  }
  // Fills stay out of tones 50-59, which read as neither light nor dark.
  if (rule.isBackground && 50 <= answer && answer < 60) {
    answer = contrastRatioOfTones(49, bgTone) >= desiredRatio ? 49 : 60;
  }
  return answer;
}

double RoleTones::resolvePair(ColorRole role, const ToneDeltaPair& pair) {
  const bool aIsNearer = pair.polarity == TonePolarity::nearer ||
                         (pair.polarity == TonePolarity::lighter && !isDark_) ||
                         (pair.polarity == TonePolarity::darker && isDark_);
  const ColorRole nearer = aIsNearer ? pair.a : pair.b;
  const ColorRole farther = aIsNearer ? pair.b : pair.a;
  const double delta = pair.delta;
  // In a dark scheme the farther role moves up (lighter), in a light one down.
  const double expansionDir = isDark_ ? 1 : -1;

  // Partners' rules may name each other, so both tones are read with ownTone(); going through
  // tone() would then recurse without end.
  double nTone = ownTone(nearer);
  double fTone = ownTone(farther);
  const RoleRule& nRule = rules_[size_t(nearer)];
  const RoleRule& fRule = rules_[size_t(farther)];
  const auto background = backgroundOf(role);
  if (background && nRule.contrast && fRule.contrast) {
    const double bgTone = tone(*background);
    const double nContrast = nRule.contrast->at(contrastLevel_);
    const double fContrast = fRule.contrast->at(contrastLevel_);
    if (contrastRatioOfTones(bgTone, nTone) < nContrast || contrastLevel_ < 0) {
      nTone = foregroundTone(bgTone, nContrast);
    }
    if (contrastRatioOfTones(bgTone, fTone) < fContrast || contrastLevel_ < 0) {
      fTone = foregroundTone(bgTone, fContrast);
    }
  }

  // Keep the two `delta` apart: move the farther one first, then the nearer if the farther
  // hit the end of the scale.
  if ((fTone - nTone) * expansionDir < delta) {
    // In a light scheme with delta 10, a nearer tone of 90 and a farther one of 85 become 90 and
    // 80. With the nearer at 5, the farther stops at 0 and the nearer moves to 10.
    fTone = std::clamp(nTone + delta * expansionDir, 0.0, 100.0);
    if ((fTone - nTone) * expansionDir < delta) nTone = std::clamp(fTone - delta * expansionDir, 0.0, 100.0);
  }

  // Neither may sit in the muddy tones 50-59; the nearer one decides for both unless the
  // pair may separate.
  auto outOfMud = [&](double& n, double& f) {
    if (expansionDir > 0) {
      n = 60;
      f = std::max(f, n + delta * expansionDir);
    } else {
      n = 49;
      f = std::min(f, n + delta * expansionDir);
    }
  };
  if (50 <= nTone && nTone < 60) {
    outOfMud(nTone, fTone);
  } else if (50 <= fTone && fTone < 60) {
    if (pair.stayTogether) {
      outOfMud(nTone, fTone);
    } else {
      // Moving the farther tone alone is enough: 60 in a dark scheme and 49 in a light one both
      // lead away from the nearer, so the distance grows.
      fTone = expansionDir > 0 ? 60 : 49;
    }
  }
  return role == nearer ? nTone : fTone;
}

}  // namespace ve::dynamic_color
