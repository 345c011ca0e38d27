/*
 * Shapes text once into clusters with running pen positions, then breaks it into lines each time
 * layout() is called, without asking the font again. The constructor fixes the face, the line
 * metrics and the ellipsis. shape() sorts each code point into a kind, and the line breaker works
 * from those kinds and from widths taken as differences of pos_. layout() walks the hard lines,
 * wraps each one greedily through nextBreak(), then places the finished lines in their box. The
 * intrinsic widths use the same break search and need no layout() first.
 */
#include "engine/text/paragraph.h"

#include <algorithm>
#include <cmath>

#include "engine/text/font_collection.h"
#include "engine/text/utf8.h"

namespace ve {

namespace {

// Widths are sums of doubles; a line that fits exactly must not fail on the last bit.
constexpr double kFitEpsilon = 1e-6;

bool isNewline(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C; }
// The no-break spaces U+00A0, U+2007 and U+202F are left out on purpose of the ranges: they shape
// as ordinary glyphs and so offer no line break.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || c == 0x2008 || c == 0x2009 || c == 0x200A || c == 0x205F || c == 0x3000; }
// U+2011, the non-breaking hyphen, is absent, so no line breaks after it.
bool isHyphen(char32_t c) { return c == '-' || c == 0x2010 || c == 0x2012 || c == 0x2013; }
// The range below 0x20 also covers tab and the newline characters, so shape() has to test
// isNewline() and isSpace() before this.
bool isInvisible(char32_t c) {
  return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF || c == 0x00AD ||
         (c >= 0xFE00 && c <= 0xFE0F) || c < 0x20 || (c >= 0x7F && c < 0xA0);
}
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

Paragraph::Paragraph(std::string_view text, const TextStyle& style, const ParagraphStyle& paragraphStyle,
                     TextScaler scaler, FontCollection& fonts)
    : style_(style), paragraphStyle_(paragraphStyle) {
  face_ = fonts.resolve(style.resolvedFamily(), style.resolvedWeight(),
                             style.fontStyle.value_or(FontStyle::normal) == FontStyle::italic);
  const TextMetricsInput metrics = sanitizedMetrics(style, scaler);
  fontSize_ = metrics.fontSize;
  letterSpacing_ = metrics.letterSpacing;
  scale_ = face_->scaleFor(fontSize_);
  color_ = style.color.value_or(colors::black);

  const FontVMetrics& vm = face_->vmetrics();
  const double natural = double(vm.ascent + vm.descent);
  if (metrics.height && natural > 0) {
    // The extra (or missing) height is shared in proportion to ascent and descent, so the
    // text keeps its place relative to the line's centre of mass.
    const double lineHeight = *metrics.height * fontSize_;
    // With ascent 900, descent 300, font size 20 and height 1.8, the line is 36 high: 27 above the
    // baseline and 9 below.
    ascent_ = lineHeight * vm.ascent / natural;
    descent_ = lineHeight - ascent_;
  } else {
    ascent_ = vm.ascent * scale_;
    // Without a height multiplier the font's line gap goes wholly below the baseline.
    descent_ = (vm.descent + vm.lineGap) * scale_;
  }

  shape(text, clusters_);
  // One more position than clusters, so that span() can read the pen position after the last one.
  pos_.resize(clusters_.size() + 1);
  pos_[0] = 0;
  for (size_t i = 0; i < clusters_.size(); ++i) pos_[i + 1] = pos_[i] + clusters_[i].advance + clusters_[i].kern;

  if (!paragraphStyle_.ellipsis.empty()) {
    shape(paragraphStyle_.ellipsis, ellipsis_);
    for (const Cluster& c : ellipsis_) ellipsisWidth_ += c.advance + c.kern;
    if (!ellipsis_.empty()) ellipsisWidth_ -= ellipsis_.back().kern;
  }
}

Paragraph::~Paragraph() = default;
Paragraph::Paragraph(Paragraph&&) noexcept = default;
Paragraph& Paragraph::operator=(Paragraph&&) noexcept = default;

// Fills `out` with one cluster per code point, so cluster indices are also the code point indices
// that LineMetrics reports. Newlines and invisible characters keep a cluster with zero advance for
// that reason.
void Paragraph::shape(std::string_view text, std::vector<Cluster>& out) const {
  // Decoding goes through one reused buffer: measuring many short texts must not allocate
  // per character.
  thread_local std::vector<char32_t> cps;
  cps.clear();
  decodeUtf8(text, cps);
  out.clear();
  out.reserve(cps.size());

  const FontFace& face = *face_;
  const bool tabular = style_.hasFeature("tnum") && !face.digitsAreTabular();
  const GlyphId spaceGlyph = face.glyphFor(' ');

  for (size_t i = 0; i < cps.size(); ++i) {
    Cluster c;
    c.cp = cps[i];
    if (c.cp == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') {
      c.kind = Kind::invisible;  // the "\r" of "\r\n": the "\n" breaks
    } else if (isNewline(c.cp)) {
      c.kind = Kind::newline;
    } else if (isSpace(c.cp)) {
      c.kind = Kind::space;
      c.glyph = c.cp == '\t' ? spaceGlyph : face.glyphFor(c.cp);
      // A space character the font lacks takes the plain space's glyph and width, not those of the
      // missing-glyph box.
      if (c.glyph == kMissingGlyph) c.glyph = spaceGlyph;
    } else if (isInvisible(c.cp)) {
      c.kind = Kind::invisible;
    } else {
      c.kind = isHyphen(c.cp) ? Kind::hyphen : Kind::glyph;
      c.glyph = face.glyphFor(c.cp);
    }
    if (c.kind == Kind::glyph || c.kind == Kind::hyphen || c.kind == Kind::space) {
      int units = face.advance(c.glyph);
      if (tabular && isDigit(c.cp)) {
        // Each digit takes the widest digit's advance and is drawn centred in it: a digit 500
        // units wide in a 600 unit slot is shifted right by 50 units.
        c.drawDx = float((face.widestDigitAdvance() - units) * scale_ / 2);
        units = face.widestDigitAdvance();
      }
      c.advance = units * scale_ + letterSpacing_;
    }
    out.push_back(c);
  }
  // Pair kerning between neighbours that both show a glyph.
  if (face.hasKerning()) {
    for (size_t i = 0; i + 1 < out.size(); ++i) {
      const Cluster& a = out[i];
      const Cluster& b = out[i + 1];
      // No kern is set across a newline, so each hard line can be measured on its own.
      if (a.kind == Kind::newline || a.kind == Kind::invisible || b.kind == Kind::newline || b.kind == Kind::invisible)
        continue;
      if (tabular && (isDigit(a.cp) || isDigit(b.cp))) continue;  // figures keep their fixed width
      const int k = face.kerning(a.glyph, b.glyph);
      if (k != 0) out[i].kern = k * scale_;
    }
  }
}

// Takes constant time from the running positions. If "AV" has advances 10 and 8 with a kern of -1
// between, pos_ is 0, 9, 17: the pair is 17 wide, and "A" alone is 9 + 1 = 10, as its kern counts
// only when "V" follows.
double Paragraph::span(size_t a, size_t b) const {
  if (b <= a) return 0;
  return pos_[b] - pos_[a] - clusters_[b - 1].kern;
}

double Paragraph::trimmedSpan(size_t a, size_t b) const {
  while (b > a && (clusters_[b - 1].kind == Kind::space || clusters_[b - 1].kind == Kind::newline)) --b;
  return span(a, b);
}

// Index of the next newline cluster at or after `from`, or the cluster count if there is none.
// Callers tell the two apart by comparing with that count.
size_t Paragraph::hardLineEnd(size_t from) const {
  size_t i = from;
  while (i < clusters_.size() && clusters_[i].kind != Kind::newline) ++i;
  breakScans_ += i - from;
  return i;
}

Paragraph::Break Paragraph::nextBreak(size_t from, size_t hardEnd) const {
  // Every start between the last scan's start and the break it found reaches the same break:
  // no space lies in between, and a hyphen there was already judged with the same neighbours.
  if (hardEnd == lastBreak_.hardEnd && from >= lastBreak_.from && from < lastBreak_.found.contentEnd)
    return lastBreak_.found;
  const Break found = scanForBreak(from, hardEnd);
  // clusters_ does not change between layouts, so a stored break holds for later layouts and for
  // minIntrinsicWidth() too. The initial all-zero value never matches, because no `from` is below
  // a contentEnd of 0.
  lastBreak_ = {from, hardEnd, found};
  return found;
}

// Finds the first place after `from` where a line may end. For "ab  cd" from 0 it returns
// contentEnd 2 and next 4: the two spaces belong to neither the measured width nor the next line.
Paragraph::Break Paragraph::scanForBreak(size_t from, size_t hardEnd) const {
  size_t j = from;
  auto found = [&](Break b) {
    // Counts the clusters looked at, including the one that decided the break but nothing past
    // hardEnd.
    breakScans_ += std::min(j + 1, hardEnd) - from;
    return b;
  };
  while (j < hardEnd) {
    const Cluster& c = clusters_[j];
    if (c.kind == Kind::space) {
      const size_t contentEnd = j;
      while (j < hardEnd && clusters_[j].kind == Kind::space) ++j;
      // When only spaces remain, the content is empty but next still reaches hardEnd, so the
      // caller's loop moves on.
      if (contentEnd > from || j == hardEnd) return found({contentEnd, j});
      continue;  // leading spaces belong to the first word of the line
    }
    if (c.kind == Kind::hyphen) {
      // Break after a hyphen inside a word ("well-known"), not after a minus sign ("-5") or
      // a hyphen standing alone.
      const bool afterWord = j > from && clusters_[j - 1].kind == Kind::glyph;
      // The character after must not be a digit, so "well-known" can break after its hyphen but
      // "3-5" cannot.
      const bool beforeWord = j + 1 < hardEnd && clusters_[j + 1].kind == Kind::glyph && !isDigit(clusters_[j + 1].cp);
      if (afterWord && beforeWord) return found({j + 1, j + 1});
    }
    ++j;
  }
  return found({hardEnd, hardEnd});
}

// Records only the range, width and break flag. The vertical metrics and left offset are filled in
// at the end of layout(), once the box width is known.
void Paragraph::addLine(size_t start, size_t end, bool hardBreak) {
  LineMetrics line;
  line.startIndex = start;
  line.endIndex = end;
  line.width = trimmedSpan(start, end);
  line.hardBreak = hardBreak;
  lines_.push_back(line);
}

// Refills a line from its start with as many clusters as fit beside the ellipsis, ignoring word
// breaks. With a limit of 100 and an ellipsis 12 wide, the text gets 88. Trailing spaces are then
// dropped so that the ellipsis follows visible text.
void Paragraph::ellipsize(LineMetrics& line, size_t hardEnd, double maxWidth) {
  const size_t start = line.startIndex;
  size_t end = start;
  if (std::isfinite(maxWidth)) {
    const double room = maxWidth - ellipsisWidth_ + kFitEpsilon;
    while (end < hardEnd && span(start, end + 1) <= room) ++end;
  } else {
    // With no width limit the whole hard line is kept; this happens when maxLines drops later hard
    // lines.
    end = hardEnd;
  }
  while (end > start && clusters_[end - 1].kind == Kind::space) --end;
  line.endIndex = end;
  line.hardBreak = false;
  // An ellipsis wider than the whole line is left out: the line must not outgrow the limit.
  line.ellipsized = !ellipsis_.empty() && ellipsisWidth_ <= maxWidth + kFitEpsilon;
  line.width = span(start, end) + (line.ellipsized ? ellipsisWidth_ : 0);
}

// Can be called again with other widths: it rebuilds the lines and every result from the shaped
// clusters. A NaN maxWidth has to be replaced before the clamp, and a negative one becomes 0.
void Paragraph::layout(double maxWidth, double minWidth) {
  if (std::isnan(maxWidth)) maxWidth = kUnbounded;
  maxWidth = std::max(0.0, maxWidth);
  lines_.clear();
  didExceed_ = false;

  const size_t maxLines = paragraphStyle_.maxLines && *paragraphStyle_.maxLines > 0
                              ? size_t(*paragraphStyle_.maxLines)
                              : std::numeric_limits<size_t>::max();
  const bool bounded = std::isfinite(maxWidth);
  const size_t n = clusters_.size();

  size_t hardStart = 0;
  bool cut = false;
  while (!cut) {
    const size_t hardEnd = hardLineEnd(hardStart);
    const bool forced = hardEnd < n;
    size_t lineStart = hardStart;
    // Lets an empty hard line through the loop once, so it still makes a line: "" gives one line,
    // "a\n" two and "a\n\nb" three.
    bool first = true;
    while (lineStart < hardEnd || first) {
      first = false;
      // Tested only when another line is about to be added, so text that fills exactly maxLines
      // does not count as exceeding it.
      if (lines_.size() == maxLines) {
        didExceed_ = cut = true;
        if (!paragraphStyle_.ellipsis.empty()) {
          // Fill the last kept line again from its start, now with the ellipsis.
          LineMetrics& last = lines_.back();
          ellipsize(last, hardLineEnd(last.startIndex), maxWidth);
        }
        break;
      }
      if (!bounded) {
        addLine(lineStart, hardEnd, forced);
        break;
      }
      // fitContent is where the measured text of the line ends and fitNext where the next line
      // starts; they differ by the spaces between. Each pass accepts one more word while the width
      // up to its end fits.
      size_t fitContent = lineStart, fitNext = lineStart;
      size_t probe = lineStart;
      while (probe < hardEnd) {
        const Break b = nextBreak(probe, hardEnd);
        if (span(lineStart, b.contentEnd) > maxWidth + kFitEpsilon) break;
        fitContent = b.contentEnd;
        fitNext = b.next;
        probe = b.next;
      }
      if (fitNext == lineStart && lineStart < hardEnd) {
        // The first word alone is too wide: break it between characters, at least one per line.
        const Break b = nextBreak(lineStart, hardEnd);
        // Starting one past lineStart guarantees progress even at width 0. With characters 10 wide
        // and a limit of 25, "abcdef" becomes "ab", "cd", "ef".
        size_t k = lineStart + 1;
        while (k < b.contentEnd && span(lineStart, k + 1) <= maxWidth + kFitEpsilon) ++k;
        while (k < b.contentEnd && clusters_[k].kind == Kind::invisible) ++k;  // joiners stay attached
        breakScans_ += k - lineStart;
        fitContent = fitNext = k;
      }
      // Only the last wrapped line of a hard line ends at the forced break; the earlier ones end
      // at soft breaks.
      const bool endsHard = fitNext >= hardEnd && forced;
      addLine(lineStart, fitContent, endsHard);
      lineStart = fitNext;
    }
    if (!forced) break;
    // Steps over the newline cluster itself, which belongs to no line.
    hardStart = hardEnd + 1;
  }
  width_ = 0;
  for (const LineMetrics& l : lines_) width_ = std::max(width_, l.width);
  double box = std::max(width_, std::isfinite(minWidth) ? minWidth : 0.0);
  // maxWidth wins over minWidth, but the box never gets narrower than the widest line: with a
  // widest line of 60, minWidth 300 and maxWidth 100, the box is 100.
  if (bounded) box = std::max(width_, std::min(box, maxWidth));
  boxWidth_ = box;

  TextAlign align = paragraphStyle_.textAlign;
  const bool rtl = paragraphStyle_.textDirection == TextDirection::rtl;
  // Start and end turn into a plain side here, so the placement below only has to tell right,
  // center and left apart.
  if (align == TextAlign::justify || align == TextAlign::start) align = rtl ? TextAlign::right : TextAlign::left;
  if (align == TextAlign::end) align = rtl ? TextAlign::left : TextAlign::right;

  double y = 0;
  for (LineMetrics& l : lines_) {
    l.ascent = ascent_;
    l.descent = descent_;
    l.height = ascent_ + descent_;
    // Lines stack without gaps: with ascent 15 and descent 5, the baselines fall at 15, 35, 55.
    l.baseline = y + ascent_;
    y += l.height;
    const double free = boxWidth_ - l.width;
    l.left = align == TextAlign::right ? free : align == TextAlign::center ? free / 2 : 0;
  }
  height_ = y;
}

// The widest hard line, without its trailing spaces. It is computed on the first call and kept, as
// the shaped text stays the same; the const methods write such caches, so calls on one paragraph
// must not run at the same time.
double Paragraph::maxIntrinsicWidth() const {
  if (!maxIntrinsic_) {
    double widest = 0;
    size_t start = 0;
    while (true) {
      const size_t end = hardLineEnd(start);
      widest = std::max(widest, trimmedSpan(start, end));
      if (end >= clusters_.size()) break;
      start = end + 1;
    }
    maxIntrinsic_ = widest;
  }
  return *maxIntrinsic_;
}

double Paragraph::minIntrinsicWidth() const {
  if (!minIntrinsic_) {
    double widest = 0;
    size_t start = 0;
    while (true) {
      const size_t hardEnd = hardLineEnd(start);
      size_t p = start;
      // Runs at least once, so an empty hard line is handled as a piece of width 0.
      do {
        const Break b = nextBreak(p, hardEnd);
        // A hyphen counts with the piece before it: "well-known" is measured as "well-" and
        // "known". Spaces after a word are left out, but those that lead a hard line count with
        // its first word.
        widest = std::max(widest, span(p, b.contentEnd));
        p = b.next;
      } while (p < hardEnd);
      if (hardEnd >= clusters_.size()) break;
      start = hardEnd + 1;
    }
    minIntrinsic_ = widest;
  }
  return *minIntrinsic_;
}

}  // namespace ve
