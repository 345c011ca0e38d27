#include "tools/vorna_scheme/scheme_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/material/test_support/reference_schemes.h"

namespace ve::tools {
namespace scheme_tool_test {

struct ToolRun {
  int code = 0;
  std::string out, err;
};

ToolRun run(std::vector<std::string_view> arguments) {
  std::ostringstream out, err;
  const int code = runSchemeTool(arguments, out, err);
  return {code, out.str(), err.str()};
}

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
    ASSERT_FALSE(r.err.empty()) << shown;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "not one line: " << r.err;
    EXPECT_EQ(r.err.rfind("vorna_scheme: ", 0), 0u) << r.err;
  }
}

TEST(SchemeTool, PrintsTheReferenceEntryForTheAppSeed) {
  const auto file = testing_schemes::readFile(std::string(VE_MATERIAL_TESTDATA_DIR) + "/tonal_spot_schemes.json");
  ASSERT_TRUE(file);
  const auto reference = testing_schemes::parseSchemeFile(*file);
  ASSERT_TRUE(reference && !reference->empty());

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
  EXPECT_NE(r.out.find("\"inverseOnSurface\": \"0xFFF2EFF7\""), std::string::npos);
}

TEST(SchemeTool, KeepsTheSeedsAlphaInTheEchoButNotInTheRoles) {
  const ToolRun r = run({"0x803D5AFE"});
  ASSERT_EQ(r.code, 0);
  const auto printed = testing_schemes::parseSchemeEntry(r.out);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->seed, Color(0x803d5afe));
  EXPECT_EQ(printed->light.primary, Color(0xff525a92));
}

}  // namespace scheme_tool_test
}  // namespace ve::tools
