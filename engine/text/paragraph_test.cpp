/*
 * Tests layout without painting anything: line breaking, ellipsis, alignment, metrics and
 * intrinsic widths. Expected widths come either from summing the font's own advances and kerning
 * or from widthOf, which lays the same text out unbounded, so few numbers depend on a particular
 * font file. The later tests run awkward or very long input through many widths and check general
 * rules and a bound on scanning work instead of exact lines.
 */
#include "engine/text/paragraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/text_test_fonts.h"
#include "engine/text/utf8.h"

namespace ve {
namespace paragraph_test {

FontCollection& fonts() { return testing_fonts::bundled(); }

// Without a maxWidth only hard breaks split the text, which makes the resulting width the natural
// width of its longest line.
Paragraph laidOut(std::string_view text, const TextStyle& style, double maxWidth = Paragraph::kUnbounded,
                  ParagraphStyle ps = {}, TextScaler scaler = {}) {
  Paragraph p(text, style, ps, scaler, fonts());
  p.layout(maxWidth);
  return p;
}

double widthOf(std::string_view text, const TextStyle& style) { return laidOut(text, style).width(); }

// The visible text of each line (ASCII input, so code point indices are byte offsets).
std::vector<std::string> lineTexts(const Paragraph& p, const std::string& text) {
  std::vector<std::string> out;
  // endIndex is exclusive, so end minus start is the length; spaces dropped at a break lie between
  // two ranges and show up in neither string.
  for (const auto& l : p.lines()) out.push_back(text.substr(l.startIndex, l.endIndex - l.startIndex));
  return out;
}

TEST(Paragraph, SingleLineWidthIsAdvancesPlusKerningTimesScaler) {
  const std::string text = "AVATAR Ty. WAVE";
  const TextStyle style{.fontSize = 20};
  const TextScaler scaler{1.5};
  auto face = fonts().resolve("Roboto", 400);
  // Font size 20 times the scaler's 1.5 gives 30 pixels per em, and dividing by the units per em
  // turns font units into pixels.
  const double scale = 30.0 / face->unitsPerEm();

  double units = 0;
  int kerned = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const GlyphId g = face->glyphFor(char32_t(text[i]));
    units += face->advance(g);
    // Kerning belongs to a pair, so the last character contributes its advance alone.
    if (i + 1 < text.size()) {
      const int k = face->kerning(g, face->glyphFor(char32_t(text[i + 1])));
      units += k;
      kerned += k != 0;
    }
  }
  ASSERT_GT(kerned, 2) << "the sample must exercise kerning";
  const Paragraph p = laidOut(text, style, Paragraph::kUnbounded, {}, scaler);
  EXPECT_NEAR(p.width(), units * scale, 1e-9);
  EXPECT_EQ(p.lineCount(), 1u);
  EXPECT_NEAR(p.maxIntrinsicWidth(), p.width(), 1e-9);
  // Scaling is linear: measuring at size 20 and multiplying by 1.5 must agree with laying out at
  // 30, which would fail if advances were rounded to whole pixels.
  EXPECT_NEAR(laidOut(text, style).width() * 1.5, p.width(), 1e-9);
}

TEST(Paragraph, TooLongTextEndsItsLastAllowedLineInAnEllipsis) {
  const std::string text =
      "Remote control works on Android phones only: an iPhone does not let any app tap on its screen for "
      "someone else, so this device cannot be controlled.";
  const ParagraphStyle ps{.maxLines = 3, .ellipsis = "\u2026", .textAlign = TextAlign::center};
  for (double width : {236.0, 150.0, 61.5}) {
    const Paragraph p = laidOut(text, TextStyle{.fontSize = 16}, width, ps);
    ASSERT_EQ(p.lineCount(), 3u) << width;
    EXPECT_TRUE(p.didExceedMaxLines());
    // Only the line at the limit carries the ellipsis; the lines before it break as usual.
    EXPECT_TRUE(p.lines().back().ellipsized);
    EXPECT_FALSE(p.lines()[1].ellipsized);
    EXPECT_LE(p.width(), width);
    for (const auto& l : p.lines()) EXPECT_LE(l.left + l.width, width + 1e-9);
    // The last line is filled as far as the width allows, so it is wider than the ellipsis
    // alone and the next character would not have fitted.
    const auto& last = p.lines().back();
    // The range covers source text only, not the ellipsis, so a non-empty range proves that some
    // of the text was kept in front of it.
    EXPECT_GT(last.endIndex, last.startIndex);
    // last.width already includes the ellipsis. The next two characters are added, so the unused
    // space must be smaller than that pair.
    EXPECT_GT(last.width + widthOf(text.substr(last.endIndex, 2), TextStyle{.fontSize = 16}), width);
  }
  // Without the limit it takes more lines and nothing is cut.
  const Paragraph all = laidOut(text, TextStyle{.fontSize = 16}, 150);
  EXPECT_GT(all.lineCount(), 3u);
  EXPECT_FALSE(all.didExceedMaxLines());
}

// Each width is measured from a piece of the text, so the case states exactly what fits. At the
// width of "well-kno", for example, "well-known" is too wide but "well-" fits, so the line ends
// after the hyphen. The extra 0.01 keeps rounding from deciding cases where a whole piece should
// just fit.
TEST(Paragraph, BreaksAtSpacesAndHyphensAndInsideOnlyOverlongWords) {
  const TextStyle style{.fontSize = 10};
  auto w = [&](std::string_view s) { return widthOf(s, style); };
  struct Case {
    std::string text;
    double width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", w("aaa bbb") + 0.01, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", w("aaa bb"), {"aaa", "bbb", "ccc"}},
      {"aaa   bbb", w("bbb"), {"aaa", "bbb"}},  // hanging spaces do not count
      {"well-known fact", w("well-kno"), {"well-", "known", "fact"}},
      {"x ab-5", w("x ab-"), {"x", "ab-5"}},  // no break after a minus sign
      {"aaaaaaaaaa", w("aaaa") + 0.01, {"aaaa", "aaaa", "aa"}},
      {"ab aaaaaaaaaa", w("aaaa") + 0.01, {"ab", "aaaa", "aaaa", "aa"}},
      {"wide", 0, {"w", "i", "d", "e"}},  // at least one character per line
      {"  lead", w("  lead"), {"  lead"}},
  };
  for (const auto& c : cases) {
    const Paragraph p = laidOut(c.text, style, c.width);
    EXPECT_EQ(lineTexts(p, c.text), c.lines) << c.text << " at " << c.width;
    // Width 0 is left out because a line still takes one character there and is therefore wider
    // than the limit.
    if (c.width > 0) {
      EXPECT_LE(p.width(), c.width + 1e-9) << c.text;
    }
  }
}

TEST(Paragraph, UnboundedWidthGivesOneLinePerHardBreak) {
  const TextStyle style{.fontSize = 12};
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one", {"one"}},
      {"one two\nthree", {"one two", "three"}},
      {"a\r\nb\rc\n\nd", {"a\r", "b", "c", "", "d"}},
      {"end\n", {"end", ""}},
      {"", {""}},
  };
  // A carriage return followed by a newline makes one break, yet the return stays inside the
  // line's range, as in "a\r"; a lone return breaks the line and is left out of it. A trailing
  // newline opens an empty last line, and empty text still has one line.
  for (const auto& c : cases) {
    const Paragraph p = laidOut(c.text, style);
    EXPECT_EQ(lineTexts(p, c.text), c.lines) << c.text;
  }
  const Paragraph p = laidOut("short\na much longer line\nmid", style);
  EXPECT_NEAR(p.width(), widthOf("a much longer line", style), 1e-9);
  EXPECT_NEAR(p.height(), 3 * p.lines()[0].height, 1e-9);
  // Baselines are measured from the top of the paragraph: two full line heights, then the third
  // line's own ascent.
  EXPECT_NEAR(p.lines()[2].baseline, 2 * p.lines()[0].height + p.lines()[0].ascent, 1e-9);
}

TEST(Paragraph, LetterSpacingAndLineHeightFollowTheStyle) {
  const TextStyle plain{.fontSize = 20};
  const TextStyle spaced{.fontSize = 20, .letterSpacing = 1.5};
  // Spacing is added after every letter, the last included: 7 letters at 1.5 give 10.5 extra
  // pixels, not 9.
  EXPECT_NEAR(widthOf("Tabular", spaced), widthOf("Tabular", plain) + 7 * 1.5, 1e-9);

  auto face = fonts().resolve("Roboto", 400);
  // The descent is a positive distance below the baseline here, so the three metrics simply add
  // up.
  const double natural = 20.0 * (face->vmetrics().ascent + face->vmetrics().descent + face->vmetrics().lineGap) /
                         face->unitsPerEm();
  EXPECT_NEAR(laidOut("a\nb", plain).height(), 2 * natural, 1e-9);

  // An explicit height is a multiple of the (scaled) font size, split like ascent : descent.
  const Paragraph tall = laidOut("a\nb", TextStyle{.fontSize = 20, .height = 1.4}, Paragraph::kUnbounded, {},
                                 TextScaler{2});
  // Two lines of 1.4 times the scaled size of 40 make 112 pixels.
  EXPECT_NEAR(tall.height(), 2 * 1.4 * 40, 1e-9);
  const auto& line = tall.lines()[0];
  EXPECT_NEAR(line.ascent / line.descent, double(face->vmetrics().ascent) / face->vmetrics().descent, 1e-9);
}

TEST(Paragraph, RobotoDigitsShareOneAdvanceInEveryWeight) {
  for (auto weight : {FontWeight::w400, FontWeight::w500, FontWeight::w700}) {
    const TextStyle style{.fontSize = 14, .fontWeight = weight, .fontFeatures = {{FontFeature::tabularFigures()}}};
    const double zero = widthOf("0", style);
    for (char d = '1'; d <= '9'; ++d) EXPECT_NEAR(widthOf(std::string(1, d), style), zero, 1e-9) << d;
    // A letter after the digits brings kerning into play: if "3s" and "1s" were kerned
    // differently, a counter would shift its unit as it ran.
    EXPECT_NEAR(widthOf("3s", style), widthOf("1s", style), 1e-9);
    EXPECT_NEAR(widthOf("10s", style), widthOf("88s", style), 1e-9);
  }
}

TEST(Paragraph, CharactersWithoutGlyphsTakeTheMissingGlyphsWidth) {
  auto face = fonts().resolve("Roboto", 400);
  const double missing = face->advance(kMissingGlyph) * 10.0 / face->unitsPerEm();
  ASSERT_GT(missing, 0);
  const TextStyle style{.fontSize = 10};
  // An emoji, CJK, an invalid byte (U+FFFD, which Roboto may lack too) and format characters.
  const std::string text = "a\xF0\x9F\x98\x80\xE6\xBC\xA2\xFF\xE2\x80\x8B\xEF\xB8\x8F" "b";
  // Seven code points are laid out, but the two format characters have no width. That leaves "a",
  // two missing glyphs, the replacement for the invalid byte, and "b".
  const Paragraph p = laidOut(text, style);
  const double replacement = face->glyphFor(0xFFFD) == kMissingGlyph ? missing : widthOf("\xEF\xBF\xBD", style);
  // widthOf("ab") may include kerning between the letters, which are not neighbours in the sample;
  // the tolerance leaves room for that.
  EXPECT_NEAR(p.width(), widthOf("ab", style) + 2 * missing + replacement, 0.05);
  EXPECT_EQ(p.lineCount(), 1u);
  // Width 5 is too narrow for two visible characters together, and the format characters must not
  // open lines of their own.
  EXPECT_EQ(laidOut(text, style, 5).lineCount(), 5u);  // one visible character per line
}

TEST(Paragraph, AlignsLinesInsideTheBox) {
  const TextStyle style{.fontSize = 10};
  const double w = widthOf("abc", style);
  struct Case {
    TextAlign align;
    TextDirection dir;
    double left;
  };
  const Case cases[] = {
      {TextAlign::left, TextDirection::rtl, 0},          {TextAlign::start, TextDirection::ltr, 0},
      {TextAlign::justify, TextDirection::ltr, 0},       {TextAlign::right, TextDirection::ltr, 100 - w},
      {TextAlign::end, TextDirection::ltr, 100 - w},     {TextAlign::start, TextDirection::rtl, 100 - w},
      {TextAlign::center, TextDirection::ltr, (100 - w) / 2},
  };
  for (const auto& c : cases) {
    Paragraph p("abc", style, ParagraphStyle{.textAlign = c.align, .textDirection = c.dir}, {}, fonts());
    // The second argument is a minimum width. The text is narrower than 100, so the box becomes
    // 100 wide, not the allowed 200, and every expected offset is counted from that.
    p.layout(200, 100);
    EXPECT_NEAR(p.boxWidth(), 100, 1e-9);
    EXPECT_NEAR(p.lines()[0].left, c.left, 1e-9) << int(c.align);
  }
  // Unbounded and without a minimum, centred lines centre on the widest one.
  Paragraph p("abc\na", style, ParagraphStyle{.textAlign = TextAlign::center}, {}, fonts());
  p.layout();
  // The box is as wide as "abc", so the shorter line is inset by half the difference between the
  // two widths.
  EXPECT_NEAR(p.lines()[1].left, (w - widthOf("a", style)) / 2, 1e-9);
}

TEST(Paragraph, IntrinsicWidthsAreLongestWordAndLongestHardLine) {
  const TextStyle style{.fontSize = 13};
  Paragraph p("tiny extraordinary words\nhi", style, {}, {}, fonts());
  // Both intrinsic widths are read before layout() is called, so they must not depend on it.
  EXPECT_NEAR(p.minIntrinsicWidth(), widthOf("extraordinary", style), 1e-9);
  EXPECT_NEAR(p.maxIntrinsicWidth(), widthOf("tiny extraordinary words", style), 1e-9);
  // Laid out at its minimum intrinsic width nothing breaks inside a word.
  p.layout(p.minIntrinsicWidth());
  // The words "tiny", "extraordinary" and "words" each need their own line at this width, and "hi"
  // follows the hard break.
  EXPECT_EQ(p.lineCount(), 4u);
}

}  // namespace paragraph_test
}  // namespace ve

namespace ve {
namespace paragraph_test {

// Whatever the input, lines cover the text in order, stay within the width unless a single
// character is wider, and respect the line limit.
TEST(Paragraph, LayoutInvariantsHoldForAwkwardInput) {
  const std::string inputs[] = {
      "",
      " ",
      "\n\n",
      "   leading and trailing   ",
      "a-b-c-d-e-f-g-h",
      "---- ---- ----",
      "supercalifragilisticexpialidocious",
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80 \xE2\x80\x8B\xE2\x80\x8B x",
      "\xFF\xFE\xC0\x80 broken \xE2\x82",
      "tab\tseparated\tvalues\r\nnext",
      "One two three four five six seven eight nine ten eleven twelve",
  };
  const double widths[] = {0, 1, 9.5, 37, 120, Paragraph::kUnbounded};
  const std::optional<int> limits[] = {std::nullopt, 1, 2};
  // All 11 inputs are combined with 6 widths and 3 limits, 198 layouts in total, so each check
  // below has to hold for every mixture and not for one tuned example.
  for (const auto& text : inputs)
    for (double width : widths)
      for (auto limit : limits) {
        Paragraph p(text, TextStyle{.fontSize = 12}, ParagraphStyle{.maxLines = limit, .ellipsis = "\u2026"}, {},
                    fonts());
        p.layout(width);
        const std::string where = "'" + text + "' at " + std::to_string(width);
        // Even empty input has a line, which is what makes lines()[0] and back() valid further
        // down.
        ASSERT_GE(p.lineCount(), 1u) << where;
        if (limit) {
          EXPECT_LE(p.lineCount(), size_t(*limit)) << where;
        }
        // Line ranges count code points, not bytes, so the text is decoded before it is indexed
        // with them.
        std::vector<char32_t> cps;
        decodeUtf8(text, cps);
        // Control characters and the zero-width space are not counted, since a line may hold any
        // number of them beside one overly wide character. Ordinary spaces do count.
        auto visible = [&](const LineMetrics& l) {
          size_t n = 0;
          for (size_t i = l.startIndex; i < l.endIndex; ++i) n += cps[i] >= 0x20 && cps[i] != 0x200B;
          return n;
        };
        size_t previousEnd = 0;
        for (const auto& l : p.lines()) {
          // Ranges may leave gaps, where break characters or spaces were dropped, but they must
          // never overlap or go backwards.
          EXPECT_GE(l.startIndex, previousEnd) << where;
          EXPECT_LE(l.startIndex, l.endIndex) << where;
          EXPECT_LE(l.endIndex, p.codePointCount()) << where;
          // A lone character may stick out because each line has to take at least one. An
          // ellipsized line gets no such exemption.
          if (visible(l) > 1 || l.ellipsized) {
            EXPECT_LE(l.width, width + 1e-9) << where;
          }
          previousEnd = l.endIndex;
        }
        EXPECT_GE(p.height(), p.lineCount() * p.lines()[0].height - 1e-9) << where;
        if (!p.didExceedMaxLines()) {
          EXPECT_FALSE(p.lines().back().ellipsized) << where;
        }
      }
}

// Breaking looks at each character a bounded number of times, however the text is split into
// words: a pasted URL or base64 run far wider than the line must not be rescanned per line.
TEST(Paragraph, LineBreakingExaminesEachCharacterABoundedNumberOfTimes) {
  constexpr size_t kLength = 20000;
  std::string words, hyphenated, spaces;
  // Lengths run through 1 to 40 in steps of 7 (1, 8, 15 and so on), so short and long words
  // alternate. The hyphenated input does the same with pieces of up to 900 characters, far wider
  // than any line tried here.
  for (size_t i = 0; words.size() < kLength; ++i) words += std::string(1 + i * 7 % 40, 'w') + ' ';
  for (size_t i = 0; hyphenated.size() < kLength; ++i) hyphenated += std::string(1 + i * 13 % 900, 'h') + '-';
  for (size_t i = 0; spaces.size() < kLength; ++i) spaces += std::string(1 + i % 50, ' ') + "s";
  const std::string inputs[] = {std::string(kLength, 'x'), words, hyphenated, spaces,
                                std::string(kLength / 2, 'y') + "\n" + std::string(kLength / 2, 'z')};
  // For 20000 characters this allows 160000 scans. Rescanning the rest of the text for every line
  // at width 0, with one character per line, would take about 200 million.
  constexpr size_t kScansPerCharacter = 8;
  for (const auto& text : inputs)
    for (double width : {0.0, 10.0, 55.5, 400.0}) {
      Paragraph p(text, TextStyle{.fontSize = 14}, {}, {}, fonts());
      p.layout(width);
      // Called before the counter is read, so that any scanning it does falls under the same
      // bound.
      p.minIntrinsicWidth();
      EXPECT_LE(p.breakScanCount(), kScansPerCharacter * p.codePointCount())
          << text.substr(0, 12) << "... at width " << width << " in " << p.lineCount() << " lines";
    }
}

// Three lines at a limit of three are the boundary case: reaching the limit is not exceeding it,
// and only the fourth line in the second paragraph causes a cut.
TEST(Paragraph, TextThatFitsItsLinesIsNotCut) {
  Paragraph p("one\ntwo\nthree", TextStyle{}, ParagraphStyle{.maxLines = 3, .ellipsis = "\u2026"}, {}, fonts());
  p.layout();
  EXPECT_EQ(p.lineCount(), 3u);
  EXPECT_FALSE(p.didExceedMaxLines());
  EXPECT_FALSE(p.lines().back().ellipsized);
  Paragraph q("one\ntwo\nthree\nfour", TextStyle{}, ParagraphStyle{.maxLines = 3, .ellipsis = "\u2026"}, {}, fonts());
  q.layout();
  EXPECT_TRUE(q.didExceedMaxLines());
  EXPECT_TRUE(q.lines().back().ellipsized);
  // The third line ends at a hard break, not for lack of room, so the whole word is kept and the
  // ellipsis follows it directly.
  EXPECT_NEAR(q.lines().back().width, Paragraph("three\u2026", TextStyle{}, {}, {}, fonts()).maxIntrinsicWidth(), 1e-9);
}

}  // namespace paragraph_test
}  // namespace ve
