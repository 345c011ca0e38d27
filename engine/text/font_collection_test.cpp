/*
 * Checks the choice of faces at three levels: matchWeight() alone on made-up weight lists,
 * resolve() on the bundled fonts, and a collection filled from a folder that is missing or changes
 * between reloads. The last test builds a temporary folder in stages, and its steps depend on the
 * files and cached answers left by the earlier ones.
 */
#include "engine/text/font_collection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/text/paragraph.h"
#include "engine/text/text_test_fonts.h"

namespace ve {
namespace font_collection_test {

namespace fs = std::filesystem;

TEST(FontCollection, BundleHasRobotoAndBothIconStyles) {
  FontCollection& fonts = testing_fonts::bundled();
  EXPECT_TRUE(fonts.hasFamily("Roboto"));
  EXPECT_TRUE(fonts.hasFamily(kIconFontFamily));
  EXPECT_TRUE(fonts.hasFamily(kRoundedIconFontFamily));
  // hasFamily() knows only what the files declare; resolving also makes a face load.
  EXPECT_FALSE(fonts.resolve("Roboto", 400)->isFallback());
}

// Roboto ships Thin (which declares 250), Light, Regular, Medium, Bold and Black.
TEST(FontCollection, WeightsWithoutTheirOwnFileTakeTheCssMatch) {
  FontCollection& fonts = testing_fonts::bundled();
  // 100 finds nothing lighter, so it goes up to 250; 600 and 800 take the next heavier, 700 and
  // 900.
  const std::pair<int, int> table[] = {{100, 250}, {200, 250}, {300, 300}, {400, 400}, {500, 500},
                                       {600, 700}, {700, 700}, {800, 900}, {900, 900}};
  for (auto [asked, got] : table) EXPECT_EQ(fonts.resolve("Roboto", asked)->weight(), got) << "weight " << asked;
}

TEST(FontCollection, MatchWeightFollowsCssOrderOnSparseSets) {
  struct Case {
    std::vector<int> available;
    int desired;
    int expected;
  };
  const Case cases[] = {
      {{300, 700}, 400, 300},  // 400: up to 500 first, then lighter
      {{300, 700}, 500, 300},
      {{400, 700}, 450, 400},
      {{500, 700}, 400, 500},
      {{300, 700}, 600, 700},  // heavier first above 500
      {{300, 500}, 600, 500},  // then lighter
      {{300, 700}, 200, 300},  // lighter first below 400, then heavier
      {{100, 900}, 350, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(FontCollection::matchWeight(c.available, c.desired), c.expected) << c.desired;
}

TEST(FontCollection, UnknownFamilyFallsBackToRoboto) {
  auto face = testing_fonts::bundled().resolve("No Such Family", 700);
  EXPECT_EQ(face->family(), "Roboto");
  EXPECT_EQ(face->weight(), 700);
}

TEST(FontCollection, MissingFolderGivesBoxesThatStillLayOut) {
  FontCollection fonts;
  EXPECT_EQ(fonts.loadDirectory(fs::path(VE_TEST_FONTS_DIR) / "does-not-exist"), 0);
  EXPECT_TRUE(fonts.resolve("Roboto", 400)->isFallback());
  // The box face has 600 units per visible character and 1000 per em, so at size 10 the 12 letters
  // alone advance 72, well over the 50 checked below.
  Paragraph p("No fonts at all", TextStyle{.fontSize = 10}, {}, {}, fonts);
  p.layout();
  EXPECT_EQ(p.lineCount(), 1u);
  EXPECT_GT(p.width(), 50);
  EXPECT_GT(p.height(), 0);
}

TEST(FontCollection, ReloadPicksUpNewFilesAndSkipsBrokenOnes) {
  const fs::path dir = fs::temp_directory_path() / ("ve_fonts_reload_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // A failed ASSERT further down returns before the final clean-up, so leftovers are removed here;
  // they would upset the exact counts.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(testing_fonts::dir() / "Roboto-Regular.ttf", dir / "Roboto-Regular.ttf");
  // The extension passes the folder filter, but describe() rejects the first four bytes, so the
  // file is not counted.
  std::ofstream(dir / "Broken.ttf", std::ios::binary) << "not a font at all, just some bytes";

  FontCollection fonts;
  EXPECT_EQ(fonts.loadDirectory(dir), 1);
  // With only Regular present, nothing is at or above 700 and the search falls to 400. This answer
  // is now cached, so the same request after reload() also shows that the cache was cleared.
  auto regular = fonts.resolve("Roboto", 700);
  EXPECT_EQ(regular->weight(), 400);

  fs::copy_file(testing_fonts::dir() / "Roboto-Bold.ttf", dir / "Roboto-Bold.ttf");
  EXPECT_EQ(fonts.reload(), 2);
  EXPECT_EQ(fonts.resolve("Roboto", 700)->weight(), 700);
  EXPECT_EQ(regular->weight(), 400);  // a face handed out before the reload stays usable

  // A Black face whose names are intact but whose outlines are gone is found by the folder
  // scan, fails when first used, and the next best weight takes its place.
  {
    std::ifstream in(testing_fonts::dir() / "Roboto-Black.ttf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = bytes.find("glyf");
    ASSERT_NE(at, std::string::npos);
    // Four bytes replace four, so no table moves. describe() looks only for the name and OS/2
    // tables and still accepts the file.
    bytes.replace(at, 4, "gone");
    std::ofstream(dir / "Roboto-Black.ttf", std::ios::binary) << bytes;
  }
  // Regular, Bold and the altered Black; Broken.ttf is still skipped.
  EXPECT_EQ(fonts.reload(), 3);
  // Black is picked first and dropped when it fails to load. Among the remaining 400 and 700
  // nothing reaches 900, so the closest below is 700.
  EXPECT_EQ(fonts.resolve("Roboto", 900)->weight(), 700);
  EXPECT_FALSE(fonts.resolve("Roboto", 900)->isFallback());
  fs::remove_all(dir);
}

}  // namespace font_collection_test
}  // namespace ve
