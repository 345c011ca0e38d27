/*
 * Checks the snapshot tool at three levels: argument parsing alone, rendering a real test program
 * in memory, and the whole tool with its exit codes, streams and PNG file. The rendering and tool
 * tests need the bundle and program that VE_BUNDLE_DIR and VE_TEST_PROGRAM name. Pixels are
 * compared at chosen points instead of against a stored picture.
 */
#include "tools/app_snapshot/app_snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "engine/graphics/png.h"

namespace ve::tools {
namespace app_snapshot_test {

// The views don't own their text, so a string passed in must outlive the returned vector; literals
// do.
std::vector<std::string_view> words(std::initializer_list<std::string_view> list) { return list; }

TEST(AppSnapshotArguments, ReadsEveryOptionAndRejectsWhatItCannotUse) {
  std::string error;
  std::optional<SnapshotRequest> r = parseSnapshotArguments(
      words({"--bundle", "b", "--size", "300x400", "--ratio", "1.5", "--brightness", "dark", "--click", "12.5,30",
             "--key", "escape", "--out", "o.png"}),
      &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->bundle, "b");
  EXPECT_EQ(r->width, 300);
  EXPECT_EQ(r->height, 400);
  EXPECT_EQ(r->devicePixelRatio, 1.5);
  EXPECT_EQ(r->brightness, Brightness::dark);
  EXPECT_EQ(r->out, "o.png");
  EXPECT_TRUE(r->program.empty());
  ASSERT_EQ(r->inputs.size(), 2u);
  EXPECT_EQ(r->inputs[0].kind, SnapshotInput::Kind::click);
  EXPECT_EQ(r->inputs[0].at, Offset(12.5, 30));
  EXPECT_EQ(r->inputs[1].kind, SnapshotInput::Kind::key);
  EXPECT_EQ(r->inputs[1].key, LogicalKey::escape);

  // The reason is a part of the expected message, so the rest of the wording can change without
  // breaking the case.
  struct Case {
    std::vector<std::string_view> arguments;
    std::string_view reason;
  };
  // Each row has one fault. 16385 is one above the largest side, "3 x4" fails at the space that
  // number parsing stops on, and "nan" reaches the finite test, since it does parse as a number.
  const Case cases[] = {
      {words({"--size", "3x4", "--out", "o"}), "--bundle is missing"},
      {words({"--bundle", "b", "--out", "o"}), "--size is missing"},
      {words({"--bundle", "b", "--size", "3x4"}), "--out is missing"},
      {words({"--bundle", "b", "--size"}), "missing value after --size"},
      {words({"--bundle", "b", "--size", "0x4", "--out", "o"}), "size '0x4'"},
      {words({"--bundle", "b", "--size", "16385x4", "--out", "o"}), "size '16385x4'"},
      {words({"--bundle", "b", "--size", "3x", "--out", "o"}), "size '3x'"},
      {words({"--bundle", "b", "--size", "3 x4", "--out", "o"}), "size '3 x4'"},
      {words({"--bundle", "b", "--size", "3x4", "--ratio", "nan", "--out", "o"}), "ratio 'nan'"},
      {words({"--bundle", "b", "--size", "3x4", "--ratio", "0", "--out", "o"}), "ratio '0'"},
      {words({"--bundle", "b", "--size", "3x4", "--brightness", "grey", "--out", "o"}), "brightness 'grey'"},
      {words({"--bundle", "b", "--size", "3x4", "--scale", "2", "--out", "o"}), "unknown option --scale"},
      {words({"--bundle", "b", "--size", "3x4", "--click", "3;4", "--out", "o"}), "click '3;4'"},
      {words({"--bundle", "b", "--size", "3x4", "--key", "f5", "--out", "o"}), "key 'f5'"},
  };
  for (const Case& c : cases) {
    // Cleared so that a case which sets no message can't pass on the text left by the case before
    // it.
    error.clear();
    EXPECT_FALSE(parseSnapshotArguments(c.arguments, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << "expected '" << c.reason << "' in: " << error;
  }
}

// Ratio, brightness and inputs keep their defaults, and out stays empty because rendering doesn't
// read it.
SnapshotRequest testProgramRequest(int width, int height) {
  SnapshotRequest r;
  r.bundle = VE_BUNDLE_DIR;
  r.program = VE_TEST_PROGRAM;
  r.width = width;
  r.height = height;
  return r;
}

// The test program keeps a periodic timer that draws nothing: that is quiet, not animation.
TEST(AppSnapshotRender, DrawsTheProgramAtTheSizeAndSettlesDespiteTimersThatDrawNothing) {
  std::string error;
  std::optional<PixelBuffer> frame = renderSettledFrame(testProgramRequest(40, 30), &error);
  ASSERT_TRUE(frame) << error;
  // The size is asserted, not just expected, because the pixel reads below depend on it: (39, 29)
  // is the last pixel of a 40x30 frame.
  ASSERT_EQ(frame->width(), 40);
  ASSERT_EQ(frame->height(), 30);
  EXPECT_EQ(frame->colorAt(5, 5), Color(0xFFFF0000));     // the program's box
  EXPECT_EQ(frame->colorAt(39, 29), Color(0xFF2040A0));   // its background
}

TEST(AppSnapshotRender, AProgramThatCannotBeLoadedIsAnError) {
  SnapshotRequest r = testProgramRequest(40, 30);
  // The bundle stays valid, so the missing program is the one thing wrong, and the message has to
  // name it.
  r.program = std::filesystem::path(VE_BUNDLE_DIR) / "data" / "no_such_program.so";
  std::string error;
  EXPECT_FALSE(renderSettledFrame(r, &error));
  EXPECT_NE(error.find("no_such_program.so"), std::string::npos) << error;
}

TEST(AppSnapshotTool, WritesThePngAndSaysWhereOrExitsWithTwoOnAUsageError) {
  // A name of this run's own: runs in other build trees may be doing the same at once.
  std::string name = "app_snapshot_test_";
  name += std::to_string(std::random_device{}());
  name += ".png";
  const std::filesystem::path out = std::filesystem::temp_directory_path() / name;
  // Removed first, so the PNG read below must come from this run.
  std::filesystem::remove(out);
  // Kept as a named string because the argument lists of both runs hold views into it.
  const std::string outText = out.string();
  std::ostringstream stdoutText, stderrText;
  EXPECT_EQ(runAppSnapshot(words({"--bundle", VE_BUNDLE_DIR, "--program", VE_TEST_PROGRAM, "--size", "12x7", "--out",
                                  outText}),
                           stdoutText, stderrText),
            0)
      << stderrText.str();
  EXPECT_EQ(stdoutText.str(), outText + " 12x7\n");
  std::optional<PixelBuffer> written = readPng(outText);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->colorAt(11, 6), Color(0xFF2040A0));
  std::filesystem::remove(out);

  std::ostringstream none, usage;
  // "12" has no 'x', which makes this a usage error. The file was deleted just above, so the last
  // check shows that the failed run wrote nothing.
  EXPECT_EQ(runAppSnapshot(words({"--bundle", VE_BUNDLE_DIR, "--size", "12", "--out", outText}), none, usage), 2);
  EXPECT_EQ(none.str(), "");
  EXPECT_NE(usage.str().find("usage: app_snapshot"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace app_snapshot_test
}  // namespace ve::tools
