/*
 * Checks the scheme command through its public functions, with string streams standing in for the
 * console. The parse functions are tested directly with tables of spellings, while whole runs go
 * through the run helper, which captures the exit code and both streams. Printed JSON is parsed
 * back and compared with reference data read from the test data directory, and a few literal text
 * checks pin the layout, which parsing alone would not show.
 */
#include "tools/vorna_scheme/scheme_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/material/test_support/reference_schemes.h"

namespace ve::tools {
namespace scheme_tool_test {

// What one run of the command left behind: its exit code and the text of both streams.
struct ToolRun {
  int code = 0;
  std::string out, err;
};

// The arguments are views, so the text behind them must outlive the call; literals and the
// caller's local buffers do.
ToolRun run(std::vector<std::string_view> arguments) {
  std::ostringstream out, err;
  const int code = runSchemeTool(arguments, out, err);
  return {code, out.str(), err.str()};
}

// Covers both prefix cases, mixed-case digits and both lengths. "000000" becomes opaque black
// while "0x00000000" keeps its zero alpha, so the digit count decides the alpha, not the value.
TEST(SchemeTool, AcceptsEverySpellingOfASeed) {
  const struct {
    const char* argument;
    uint32_t seed;
  } cases[] = {
      {"0xFF3D5AFE", 0xff3d5afe}, {"0XFF3D5AFE", 0xff3d5afe}, {"ff3d5afe", 0xff3d5afe}, {"0xff3D5aFe", 0xff3d5afe},
      {"3D5AFE", 0xff3d5afe},     {"0x3d5afe", 0xff3d5afe},   {"803D5AFE", 0x803d5afe}, {"0x00000000", 0x00000000},
      {"000000", 0xff000000},     {"0xFFFFFF", 0xffffffff},
  };
  for (const auto& c : cases) {
    const auto seed = parseSeedArgument(c.argument);
    ASSERT_TRUE(seed) << c.argument;
    EXPECT_EQ(seed->argb, c.seed) << c.argument;
  }
}

TEST(SchemeTool, RejectsAnythingElseWithOneLineAndExitCode2) {
  // Some cases have an accepted length and fail only on a character: "0h3D5AFE" has eight,
  // "0x3D5AFG" six after the prefix. The explicit length 6 keeps the embedded NUL in the view,
  // which would otherwise end at "3D5A". The newline case also shows that quoting keeps the
  // message on one line.
  const std::vector<std::vector<std::string_view>> cases = {
      {},                          // no seed
      {"0xFF3D5AFE", "0xFF6750A4"},  // two seeds
      {""}, {"0x"}, {"0xFF3D5AF"}, {"3D5AF"}, {"0xFF3D5AFE0"}, {"0x0xFF3D5AFE"}, {"0x3D5AFG"},
      {" 3D5AFE"}, {"3D5AFE "}, {"+3D5AFE"}, {"-3D5AFE"}, {"#3D5AFE"}, {"x3D5AFE"}, {"0h3D5AFE"},
      {std::string_view("3D5A\0E", 6)}, {"3D5A\nFE"}, {"blue"}, {"--help"},
  };
  for (const auto& arguments : cases) {
    const ToolRun r = run(arguments);
    const std::string shown = arguments.empty() ? "(none)" : std::string(arguments[0]);
    EXPECT_EQ(r.code, kSchemeToolUsageError) << shown;
    EXPECT_EQ(r.out, "") << shown;
    // Must come before the next check: for an empty string, find gives npos and size() - 1 wraps
    // to the same value, so the comparison would pass.
    ASSERT_FALSE(r.err.empty()) << shown;
    // The first newline is also the last character, so there is exactly one.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    EXPECT_EQ(r.err.rfind("vorna_scheme: ", 0), 0u) << r.err;
  }
}

TEST(SchemeTool, PrintsTheReferenceEntryForTheAppSeed) {
  const auto file = testing_schemes::readFile(std::string(VE_MATERIAL_TESTDATA_DIR) + "/tonal_spot_schemes.json");
  ASSERT_TRUE(file);
  const auto reference = testing_schemes::parseSchemeFile(*file);
  // An empty list would make front() below undefined.
  ASSERT_TRUE(reference && !reference->empty());

  // The short lowercase spelling is used on purpose: the echoed seed must still come out as eight
  // uppercase digits.
  const ToolRun r = run({"3d5afe"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  const auto printed = testing_schemes::parseSchemeEntry(r.out);
  ASSERT_TRUE(printed) << r.out;
  const auto& want = reference->front();
  EXPECT_EQ(printed->seed, want.seed);
  EXPECT_EQ(printed->hue, want.hue);  // both rounded to six decimals
  EXPECT_EQ(printed->chroma, want.chroma);
  EXPECT_EQ(printed->tone, want.tone);
  EXPECT_EQ(printed->light, want.light);
  EXPECT_EQ(printed->dark, want.dark);
  // The reference's own layout: seed, seedHct, light, dark, as "0xAARRGGBB" strings.
  EXPECT_EQ(r.out.rfind("{\n  \"seed\": \"0xFF3D5AFE\",\n  \"seedHct\": {\n    \"hue\": 279.163438,", 0), 0u) << r.out;
  // Checks one role as raw text, so its key and colour format are tested without the parser.
  EXPECT_NE(r.out.find("\"inverseOnSurface\": \"0xFFF2EFF7\""), std::string::npos);
}

TEST(SchemeTool, KeepsTheSeedsAlphaInTheEchoButNotInTheRoles) {
  const ToolRun r = run({"0x803D5AFE"});
  ASSERT_EQ(r.code, 0);
  const auto printed = testing_schemes::parseSchemeEntry(r.out);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->seed, Color(0x803d5afe));
  // The seed's alpha is 0x80, yet the role is fully opaque.
  EXPECT_EQ(printed->light.primary, Color(0xff525a92));
}

// First the level parser alone, where names are case-sensitive ("High" fails) and 1e400 is too
// large for a double; then whole commands with a missing, bad or misplaced level.
TEST(SchemeTool, ReadsEveryContrastLevelSpelling) {
  const struct {
    const char* argument;
    std::optional<double> level;
  } cases[] = {
      {"standard", 0.0}, {"medium", 0.5}, {"high", 1.0}, {"reduced", -1.0}, {"0", 0.0},       {"-0", 0.0},
      {"1", 1.0},        {"-1", -1.0},    {"0.25", 0.25}, {"-0.5", -0.5},   {"", std::nullopt}, {"1.01", std::nullopt},
      {"-1.5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"High", std::nullopt},
      {"0.5x", std::nullopt}, {" 0.5", std::nullopt}, {"1e400", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto level = parseContrastArgument(c.argument);
    EXPECT_EQ(level, c.level) << '"' << c.argument << '"';
    // -0.0 equals 0.0, so EXPECT_EQ can't tell them apart; the sign bit does, for the "-0" case.
    if (level && *level == 0.0) {
      EXPECT_FALSE(std::signbit(*level)) << c.argument;
    }
  }
  // In {"--contrast", "high"} the level is fine but no seed remains; in {"--contrast", "3d5afe"}
  // the seed is taken as the level and rejected.
  const std::vector<std::vector<std::string_view>> errors = {
      {"--contrast"}, {"3d5afe", "--contrast"}, {"--contrast", "high"}, {"--contrast", "2", "3d5afe"},
      {"--contrast", "3d5afe"}, {"--contrast", "high", "3d5afe", "3d5afe"},
  };
  for (const auto& arguments : errors) {
    const ToolRun r = run(arguments);
    EXPECT_EQ(r.code, kSchemeToolUsageError) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
  }
}

// Every entry of the reference data at a level other than standard, printed by the tool: the
// level is echoed as the reference writes it and every role matches, light and dark.
TEST(SchemeTool, PrintsTheReferenceEntriesAtEveryContrastLevel) {
  const auto file = testing_schemes::readFile(std::string(VE_MATERIAL_TESTDATA_DIR) + "/tonal_spot_more_seeds.json");
  ASSERT_TRUE(file);
  const auto reference = testing_schemes::parseSchemeFile(*file);
  ASSERT_TRUE(reference);
  int compared = 0;
  for (const auto& want : *reference) {
    if (want.contrastLevel == 0.0) continue;
    // These buffers back the views passed to run, so they must live until it returns.
    char seed[11], level[32];
    std::snprintf(seed, sizeof seed, "%08X", unsigned(want.seed.argb));
    std::snprintf(level, sizeof level, "%g", want.contrastLevel);
    const ToolRun r = run({"--contrast", level, seed});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto printed = testing_schemes::parseSchemeEntry(r.out);
    ASSERT_TRUE(printed) << r.out;
    EXPECT_EQ(printed->contrastLevel, want.contrastLevel) << seed;
    EXPECT_EQ(printed->light, want.light) << seed << " at " << level;
    EXPECT_EQ(printed->dark, want.dark) << seed << " at " << level;
    ++compared;
  }
  // Guards against passing with nothing compared, should the data hold too few entries at other
  // levels.
  EXPECT_GE(compared, 16);
  // The names stand for their levels, and the level follows the seed as in the reference.
  EXPECT_EQ(run({"--contrast", "high", "0xFF3D5AFE"}).out, run({"3d5afe", "--contrast", "1"}).out);
  // The level prints as 1, not 1.0.
  EXPECT_EQ(run({"--contrast", "high", "3d5afe"}).out.rfind("{\n  \"seed\": \"0xFF3D5AFE\",\n  \"contrastLevel\": 1,\n", 0), 0u);
  // Naming the default level changes nothing, since level 0 is left out of the JSON.
  EXPECT_EQ(run({"--contrast", "standard", "3d5afe"}).out, run({"3d5afe"}).out);
}

}  // namespace scheme_tool_test
}  // namespace ve::tools
