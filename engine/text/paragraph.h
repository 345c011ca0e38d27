#pragma once
// A paragraph of text in one style: shaped once when made, laid out into lines for a width,
// then measured, or painted by paintParagraph() (paragraph_paint.h).
//
// - Lines break after spaces and after hyphens; a word is broken between characters only when
//   it alone is wider than the line. '\n', "\r\n", '\r', U+2028 and U+2029 force a break.
//   Spaces at the end of a line hang: they count neither in its width nor against the limit.
// - With maxLines set, lines beyond it are dropped and didExceedMaxLines() is true. With an
//   ellipsis too, the last kept line is filled with as much of the following text as fits
//   together with the ellipsis (breaking inside a word if need be) and ends in it. Only a
//   line of a single character wider than the limit can ever be wider than the limit.
// - Characters the font has no glyph for take the width of its missing glyph and paint as a
//   box. Invalid UTF-8 decodes to U+FFFD. Format characters (zero-width space and joiners,
//   variation selectors, soft hyphen) take no space and paint nothing.
// - An unbounded (infinite or NaN) width lays each hard line out on one line.
// - Text runs left to right; the direction only resolves start/end alignment.
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/text/font_face.h"
#include "engine/text/text_style.h"

namespace ve {

class FontCollection;
class GlyphCache;

enum class TextAlign { left, right, center, justify, start, end };
enum class TextDirection { ltr, rtl };

struct ParagraphStyle {
  std::optional<int> maxLines{};  // absent or <= 0: no limit
  std::string ellipsis{};        // empty: cut lines end without a mark
  TextAlign textAlign = TextAlign::start;  // justify lays out as start
  TextDirection textDirection = TextDirection::ltr;
};

struct LineMetrics {
  double left = 0;      // x of the line's start inside the paragraph's box
  double width = 0;     // without hanging spaces, with the ellipsis
  double ascent = 0;    // above the baseline
  double descent = 0;   // below the baseline
  double height = 0;    // ascent + descent
  double baseline = 0;  // from the paragraph's top
  size_t startIndex = 0;  // code points [startIndex, endIndex) shown, ellipsis not included
  size_t endIndex = 0;
  bool hardBreak = false;   // the line ends at a forced break
  bool ellipsized = false;  // the line ends in the ellipsis
};

class Paragraph {
 public:
  static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

  // Faces come from `fonts`, which must outlive the paragraph's layout calls.
  Paragraph(std::string_view text, const TextStyle& style, const ParagraphStyle& paragraphStyle, TextScaler scaler,
            FontCollection& fonts);
  ~Paragraph();
  Paragraph(Paragraph&&) noexcept;
  Paragraph& operator=(Paragraph&&) noexcept;

  // Breaks the text into lines no wider than maxWidth. Lines are then aligned inside a box of
  // width clamp(width(), minWidth, maxWidth) (the whole widest line when maxWidth is unbounded).
  void layout(double maxWidth = kUnbounded, double minWidth = 0);

  // ---- Results of the last layout() --------------------------------------------------------
  double width() const { return width_; }  // the widest line
  double boxWidth() const { return boxWidth_; }
  double height() const { return height_; }
  size_t lineCount() const { return lines_.size(); }
  bool didExceedMaxLines() const { return didExceed_; }
  const std::vector<LineMetrics>& lines() const { return lines_; }
  // The first line's baseline from the top.
  double alphabeticBaseline() const { return lines_.empty() ? 0 : lines_.front().baseline; }

  // ---- Independent of layout ---------------------------------------------------------------
  // The widest unbreakable piece (word), and the width with no soft breaks at all.
  double minIntrinsicWidth() const;
  double maxIntrinsicWidth() const;
  // The font size after the scaler, in logical pixels.
  double fontSize() const { return fontSize_; }
  size_t codePointCount() const { return clusters_.size(); }
  const FontFace& face() const { return *face_; }
  // Characters looked at while finding line breaks since construction: lets tests check that
  // breaking stays linear in the text's length, however long its words.
  size_t breakScanCount() const { return breakScans_; }

  Color color() const { return color_; }

  // ---- Glyphs of the last layout(), for painting -------------------------------------------
  // Calls visit(glyph, x) for every glyph of `line` (one of lines()) that shows ink, left to
  // right: the line's own characters, then its ellipsis if it has one. x is the glyph's pen
  // position in logical pixels, for a paragraph whose left edge lies at `left`. When visit
  // returns false, the rest of that run (the characters, or the ellipsis) is skipped, as a
  // painter does past the right edge of its clip.
  template <class Visit>
  void visitGlyphs(const LineMetrics& line, double left, Visit&& visit) const;

 private:
  enum class Kind : uint8_t { glyph, space, hyphen, newline, invisible };
  struct Cluster {
    char32_t cp = 0;
    GlyphId glyph = 0;
    Kind kind = Kind::glyph;
    float drawDx = 0;     // extra x for painting (centring a tabular figure)
    double advance = 0;   // logical pixels, with letter spacing
    double kern = 0;      // to the next character on the same hard line
  };
  struct Break {
    size_t contentEnd;  // the line's visible content ends here
    size_t next;        // the next line starts here
  };

  void shape(std::string_view text, std::vector<Cluster>& out) const;
  double span(size_t a, size_t b) const;  // width of [a, b) without the kern past b - 1
  double trimmedSpan(size_t a, size_t b) const;
  Break nextBreak(size_t from, size_t hardEnd) const;
  Break scanForBreak(size_t from, size_t hardEnd) const;
  size_t hardLineEnd(size_t from) const;
  size_t afterHardBreak(size_t newlineIndex) const;
  void addLine(size_t start, size_t end, bool hardBreak);
  void ellipsize(LineMetrics& line, size_t hardEnd, double maxWidth);

  TextStyle style_;
  ParagraphStyle paragraphStyle_;
  std::shared_ptr<const FontFace> face_;
  double fontSize_ = 0;
  double letterSpacing_ = 0;
  double scale_ = 0;  // logical pixels per font unit
  double ascent_ = 0, descent_ = 0;
  Color color_;

  std::vector<Cluster> clusters_;
  std::vector<double> pos_;  // pos_[i]: pen x before cluster i on an unbroken line
  std::vector<Cluster> ellipsis_;
  double ellipsisWidth_ = 0;

  std::vector<LineMetrics> lines_;
  double width_ = 0, boxWidth_ = 0, height_ = 0;
  bool didExceed_ = false;
  mutable std::optional<double> minIntrinsic_, maxIntrinsic_;
  // The last break found: lines that start inside the same long word reuse it instead of
  // rescanning the rest of the word for every line.
  struct CachedBreak {
    size_t from = 0, hardEnd = 0;
    Break found{0, 0};
  };
  mutable CachedBreak lastBreak_;
  mutable size_t breakScans_ = 0;
};

template <class Visit>
void Paragraph::visitGlyphs(const LineMetrics& line, double left, Visit&& visit) const {
  const double lineX = left + line.left;
  // A run's pen positions come from the unbroken line's positions when there are some (the
  // line's characters), else from adding up advances (the ellipsis).
  auto run = [&](const std::vector<Cluster>& clusters, const std::vector<double>* positions, size_t from, size_t to,
                 double startX) {
    double pen = startX;
    for (size_t i = from; i < to; ++i) {
      const Cluster& c = clusters[i];
      const double x = positions ? startX + ((*positions)[i] - (*positions)[from]) : pen;
      pen += c.advance + c.kern;
      if (c.kind != Kind::glyph && c.kind != Kind::hyphen) continue;
      if (!visit(c.glyph, x + c.drawDx)) return;
    }
  };
  run(clusters_, &pos_, line.startIndex, line.endIndex, lineX);
  if (line.ellipsized) run(ellipsis_, nullptr, 0, ellipsis_.size(), lineX + span(line.startIndex, line.endIndex));
}

}  // namespace ve
