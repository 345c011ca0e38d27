// The tonal-spot scheme against the published algorithm's own output: the reference file
// (the app's seed and the baseline purple) and a second file of seeds that stress the gamut
// solver (pure primaries, black, white, grey, a dull yellow, random colours) and the contrast
// levels. Both were written by the published package; see testdata/README.md.
#include "engine/material/dynamic_color/tonal_spot_scheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/material/dynamic_color/hct.h"
#include "engine/material/test_support/reference_schemes.h"

namespace ve {
namespace tonal_spot_scheme_test {

using testing_schemes::ReferenceScheme;

std::vector<ReferenceScheme> load(const char* name) {
  const std::string path = std::string(VE_MATERIAL_TESTDATA_DIR) + "/" + name;
  auto text = testing_schemes::readFile(path);
  EXPECT_TRUE(text) << "cannot read " << path;
  auto schemes = text ? testing_schemes::parseSchemeFile(*text) : std::nullopt;
  EXPECT_TRUE(schemes) << path << " is not a scheme file";
  return schemes.value_or(std::vector<ReferenceScheme>{});
}

std::string hex(Color c) {
  char buffer[11];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(c.argb));
  return buffer;
}

// Every role, both brightnesses, with the role and seed named on a mismatch.
void expectSameRoles(const ReferenceScheme& expected) {
  for (const auto& [brightness, want] : {std::pair{Brightness::light, expected.light},
                                         std::pair{Brightness::dark, expected.dark}}) {
    const ColorScheme got = tonalSpotScheme(expected.seed, brightness, expected.contrastLevel);
    EXPECT_EQ(got.brightness, brightness);
    for (size_t i = 0; i < kColorRoleCount; ++i) {
      const auto role = ColorRole(i);
      EXPECT_EQ(hex(got[role]), hex(want[role]))
          << "seed " << hex(expected.seed) << (brightness == Brightness::dark ? " dark " : " light ")
          << colorRoleName(role) << " at contrast " << expected.contrastLevel;
    }
  }
}

TEST(TonalSpotScheme, MatchesThePublishedReferenceForEverySeedAndRole) {
  const auto schemes = load("tonal_spot_schemes.json");
  ASSERT_EQ(schemes.size(), 2u);
  for (const auto& s : schemes) {
    expectSameRoles(s);
    const auto hct = dynamic_color::Hct::fromColor(s.seed);
    EXPECT_NEAR(hct.hue, s.hue, 5e-7);
    EXPECT_NEAR(hct.chroma, s.chroma, 5e-7);
    EXPECT_NEAR(hct.tone, s.tone, 5e-7);
  }
}

TEST(TonalSpotScheme, MatchesThePublishedAlgorithmOnExtremeAndRandomSeeds) {
  const auto schemes = load("tonal_spot_more_seeds.json");
  ASSERT_GE(schemes.size(), 30u);
  for (const auto& s : schemes) expectSameRoles(s);
}

TEST(TonalSpotScheme, IgnoresTheSeedsAlphaAndClampsTheContrastLevel) {
  EXPECT_EQ(tonalSpotScheme(Color(0x003d5afe), Brightness::light),
            tonalSpotScheme(Color(0xff3d5afe), Brightness::light));
  EXPECT_EQ(tonalSpotScheme(Color(0xff3d5afe), Brightness::dark, 7.0),
            tonalSpotScheme(Color(0xff3d5afe), Brightness::dark, 1.0));
  EXPECT_EQ(tonalSpotScheme(Color(0xff3d5afe), Brightness::dark, std::nan("")),
            tonalSpotScheme(Color(0xff3d5afe), Brightness::dark, 0.0));
}

}  // namespace tonal_spot_scheme_test
}  // namespace ve
