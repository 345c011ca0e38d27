/*
 * Walks a font's tables with bounded big-endian reads and returns a reason for refusal, or a yes
 * or no, before anything else parses them. findDamage() must run first: it checks the table
 * directory, which findTable() then reads unchecked, and fills the Layout that the per-glyph walk
 * relies on. Each check makes a Reader limited to one table or one glyph, follows the offsets and
 * counts stored there, and asks whether the bytes they lead to fit. A failed read yields 0 and
 * leaves a lasting mark, so code can read several fields and test `bad` once afterwards.
 */
#include "engine/text/font_tables.h"

#include <algorithm>

namespace ve::font_tables {
namespace {

// Big-endian reads that check their bounds: a read outside [0, size) makes the reader bad.
struct Reader {
  const std::vector<uint8_t>& font;
  // Must not exceed font.size(), since reads are checked against this alone. Callers pass a
  // table's end, which findDamage() has already compared with the file size, or a glyph's end.
  size_t limit;  // reads stay below this offset
  // Never reset: after one failed read all later ones return 0 too, so loops over stored counts
  // also test it to stop early.
  bool bad = false;

  // Comparing n with limit - at, after ruling out at > limit, avoids the sum at + n, which could
  // wrap for a huge n.
  bool has(size_t at, size_t n) {
    if (at > limit || limit - at < n) bad = true;
    return !bad;
  }
  uint32_t u8(size_t at) { return has(at, 1) ? font[at] : 0; }
  uint32_t u16(size_t at) { return has(at, 2) ? uint32_t(font[at] << 8 | font[at + 1]) : 0; }
  uint32_t u32(size_t at) { return has(at, 4) ? u16(at) << 16 | u16(at + 2) : 0; }
};

// Reads the directory without bounds checks, so findDamage() must have accepted its size first.
// The first record with the tag wins; a missing table gives offset 0, which present() reports as
// absent.
Span findTable(const std::vector<uint8_t>& font, const char* tag) {
  const size_t count = size_t(font[4]) << 8 | font[5];
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = font.data() + 12 + 16 * i;
    if (std::equal(tag, tag + 4, r)) {
      const size_t offset = size_t(r[8]) << 24 | size_t(r[9]) << 16 | size_t(r[10]) << 8 | r[11];
      const size_t length = size_t(r[12]) << 24 | size_t(r[13]) << 16 | size_t(r[14]) << 8 | r[15];
      return {offset, length};
    }
  }
  return {};
}

// ---- cmap ---------------------------------------------------------------------------------

// The Unicode subtable the reader will use (it takes the last record that is Unicode or
// Windows Unicode), checked for the format it will read it in.
std::optional<std::string> checkCmap(const std::vector<uint8_t>& font, const Span& cmap) {
  Reader r{font, cmap.offset + cmap.length};
  const size_t records = r.u16(cmap.offset + 2);
  // 0 can stand for "none found" because a present table has a nonzero offset, which is part of
  // every chosen position.
  size_t chosen = 0;
  for (size_t i = 0; i < records; ++i) {
    const size_t rec = cmap.offset + 4 + 8 * i;
    const uint32_t platform = r.u16(rec), encoding = r.u16(rec + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.offset + r.u32(rec + 4);
  }
  if (r.bad) return "its character map is cut short";
  if (!chosen) return "it has no Unicode character map";
  const uint32_t format = r.u16(chosen);
  switch (format) {
    case 0: {
      // The length is the subtable's own; the minimum of 6 covers its header even when the stored
      // length is smaller.
      const uint32_t bytes = r.u16(chosen + 2);
      r.has(chosen, std::max<uint32_t>(bytes, 6));
      break;
    }
    case 6:
      r.has(chosen + 10, 2 * size_t(r.u16(chosen + 8)));
      break;
    case 4: {
      // The field stores twice the number of segments.
      const uint32_t segments = r.u16(chosen + 6) / 2;
      if (segments == 0) return "its character map has no segments";
      // Ends with 2 << k as twice the largest power of two not above segments. For 5 segments k
      // stops at 2, so the three fields must be 8, 2 and 10 - 8 = 2.
      int k = 0;
      while ((2u << k) <= segments) ++k;
      // The reader's binary search trusts these three; they must be the standard values.
      if (r.u16(chosen + 8) != 2u << k || r.u16(chosen + 10) != uint32_t(k) ||
          r.u16(chosen + 12) != 2 * segments - (2u << k))
        return "its character map's search parameters are wrong";
      // Four arrays of 2-byte entries: ends, starts, deltas and range offsets, with 2 bytes of
      // padding after the ends. Adding 4 * segments to starts steps over both starts and deltas,
      // and the whole block takes 8 * segments + 2 bytes.
      const size_t ends = chosen + 14, starts = ends + 2 * segments + 2, rangeOffsets = starts + 4 * segments;
      r.has(ends, 8 * size_t(segments) + 2);
      for (size_t i = 0; i < segments && !r.bad; ++i) {
        const uint32_t end = r.u16(ends + 2 * i), start = r.u16(starts + 2 * i);
        const uint32_t rangeOffset = r.u16(rangeOffsets + 2 * i);
        // A nonzero range offset counts from its own position in the array and leads to one 2-byte
        // glyph id per character from start to end. Zero means the glyph comes from the delta
        // alone, so there is nothing more to check.
        if (rangeOffset != 0 && start <= end) r.has(rangeOffsets + 2 * i + rangeOffset, 2 * size_t(end - start + 1));
      }
      break;
    }
    case 12:
    case 13:
      // Both formats have a 16-byte header followed by groups of 12 bytes.
      r.has(chosen + 16, 12 * size_t(r.u32(chosen + 12)));
      break;
    default:
      return "its character map has format " + std::to_string(format) + ", which is not read";
  }
  if (r.bad) return "its character map is cut short";
  return std::nullopt;
}

// ---- glyf and loca ------------------------------------------------------------------------

std::optional<std::string> checkLoca(const std::vector<uint8_t>& font, const Layout& l) {
  Reader r{font, l.loca.offset + l.loca.length};
  uint32_t previous = 0;
  for (int g = 0; g <= l.numGlyphs; ++g) {
    // Short entries hold half the offset: a stored 50 means byte 100.
    const uint32_t at = l.longLoca ? r.u32(l.loca.offset + 4 * size_t(g)) : 2 * r.u16(l.loca.offset + 2 * size_t(g));
    if (r.bad) return "its glyph index (loca) is cut short";
    if (at < previous || at > l.glyf.length) return "its glyph index (loca) points outside the outlines";
    previous = at;
  }
  return std::nullopt;
}

// Checks one glyph and, recursively, its components. The two counters are shared by the whole
// recursion, so the limits apply to the total and not to each component; use a fresh walk for each
// top-level glyph.
struct GlyphWalk {
  const std::vector<uint8_t>& font;
  const Layout& layout;
  int components = 0;
  size_t points = 0;

  // Turns loca entries g and g + 1 into absolute file positions. The caller must keep glyph below
  // numGlyphs so that both entries exist.
  bool range(int glyph, size_t& begin, size_t& end) {
    Reader r{font, layout.loca.offset + layout.loca.length};
    const size_t g = size_t(glyph);
    const size_t a = layout.longLoca ? r.u32(layout.loca.offset + 4 * g) : 2 * size_t(r.u16(layout.loca.offset + 2 * g));
    const size_t b = layout.longLoca ? r.u32(layout.loca.offset + 4 * g + 4) : 2 * size_t(r.u16(layout.loca.offset + 2 * g + 2));
    begin = layout.glyf.offset + a;
    end = layout.glyf.offset + b;
    return !r.bad;
  }

  // Expects r to end at the glyph's end, so a read that strays into the next glyph fails as well.
  bool simple(Reader& r, size_t g, int contours) {
    size_t previousEnd = 0;
    for (int c = 0; c < contours; ++c) {
      const size_t end = r.u16(g + 10 + 2 * size_t(c));
      if (c > 0 && end <= previousEnd) return false;  // contour ends must increase
      previousEnd = end;
    }
    // Contour ends are indexes of last points, so ends of 3 and 7 mean 8 points.
    const size_t points = previousEnd + 1;
    this->points += points;
    // Tested before the flags are allocated, which also bounds that allocation.
    if (this->points > kMaxOutlinePoints) return false;
    size_t p = g + 10 + 2 * size_t(contours);
    p += 2 + r.u16(p);  // instructions
    // Flags, with repeats, then the coordinates whose sizes they give.
    std::vector<uint8_t> flags(points);
    uint32_t flag = 0, repeat = 0;
    for (size_t i = 0; i < points && !r.bad; ++i) {
      if (repeat == 0) {
        flag = r.u8(p++);
        // Bit 8 says the next byte counts further points with the same flag: a count of 3 covers 4
        // points in total. A run longer than the remaining points is cut off by the loop.
        if (flag & 8) repeat = r.u8(p++);
      } else {
        --repeat;
      }
      flags[i] = uint8_t(flag);
    }
    size_t coordinates = 0;
    for (uint8_t f : flags) {
      // The x size, then the y size in the same way: one byte if the short bit is set, none if the
      // value is unchanged, otherwise two. A flag of 0x12 takes 1 byte for x and 2 for y.
      coordinates += (f & 2) ? 1 : (f & 16) ? 0 : 2;
      coordinates += (f & 4) ? 1 : (f & 32) ? 0 : 2;
    }
    r.has(p, coordinates);
    return !r.bad;
  }

  bool glyph(int glyph, int depth) {
    if (glyph >= layout.numGlyphs) return true;  // the reader treats it as empty
    size_t g = 0, end = 0;
    if (!range(glyph, g, end)) return false;
    if (g == end) return true;  // empty
    Reader r{font, end};
    // The count is signed: a negative value marks a composite glyph, handled by the loop below.
    const int contours = int16_t(r.u16(g));
    r.has(g, 10);
    if (r.bad) return false;
    if (contours > 0) return simple(r, g, contours);
    if (contours == 0) return true;
    // The top glyph has depth 0, so a composite at depth kMaxComponentDepth is refused while a
    // simple glyph there is still accepted. This also ends a glyph that includes itself.
    if (depth >= kMaxComponentDepth) return false;
    size_t p = g + 10;
    for (bool more = true; more;) {
      const uint32_t flags = r.u16(p);
      const int component = int(r.u16(p + 2));
      p += 4;
      if (!(flags & 2)) return false;  // placed by point matching, which the reader cannot do
      // Placement arguments take two words or two bytes, and the optional transform takes one, two
      // or four 2-byte values.
      p += (flags & 1) ? 4 : 2;
      p += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
      // Covers everything from the glyph's start to the end of this component record, including
      // the arguments and transform that were only skipped.
      r.has(g, p - g);
      // The order matters: `bad` is tested before recursing, because a failed read would have
      // given component 0.
      if (r.bad || ++components > kMaxComponents || !this->glyph(component, depth + 1)) return false;
      more = (flags & 0x20) != 0;
    }
    return true;
  }
};

// ---- CFF ----------------------------------------------------------------------------------

// An INDEX at `at`: its items' data ends at `end`. False when it does not fit.
bool skipIndex(Reader& r, size_t at, size_t& end, size_t* firstItem = nullptr, size_t* firstItemEnd = nullptr) {
  const uint32_t count = r.u16(at);
  if (count == 0) {
    // An empty INDEX is just its 2-byte count, with no offset size or offsets.
    end = at + 2;
    return !r.bad;
  }
  const uint32_t offSize = r.u8(at + 2);
  if (offSize < 1 || offSize > 4) return false;
  auto offsetAt = [&](size_t i) {
    uint32_t v = 0;
    for (uint32_t k = 0; k < offSize; ++k) v = v << 8 | r.u8(at + 3 + i * offSize + k);
    return v;
  };
  // Stored offsets start at 1, so they count from the byte before the data. With 2 items and
  // 1-byte offsets, data is at + 5 and the first item starts at at + 6; a last offset of 9 puts
  // the end at at + 14.
  const size_t data = at + 3 + (size_t(count) + 1) * offSize - 1;
  const uint32_t last = offsetAt(count);
  if (firstItem) {
    *firstItem = data + offsetAt(0);
    *firstItemEnd = data + offsetAt(1);
  }
  end = data + last;
  return r.has(data, last) && !r.bad;
}

// The integer operands of `key` in a DICT, as the reader decodes them.
std::vector<int64_t> dictInts(Reader& r, size_t begin, size_t end, uint32_t key) {
  std::vector<int64_t> operands;
  size_t p = begin;
  while (p < end && !r.bad) {
    const uint32_t b0 = r.u8(p);
    // Bytes from 28 up start an operand and lower ones are operators. Small numbers are packed
    // into one or two bytes: 239 is 239 - 139 = 100, and 247 92 is 0 * 256 + 92 + 108 = 200.
    if (b0 >= 28) {
      if (b0 == 28) operands.push_back(int16_t(r.u16(p + 1))), p += 3;
      else if (b0 == 29) operands.push_back(int32_t(r.u32(p + 1))), p += 5;
      else if (b0 == 30) {
        // A real number is a run of half-bytes ended by 0xF in either half. Its value is not
        // needed, but a 0 is pushed to keep operand positions right.
        for (++p; p < end && (r.u8(p) & 0x0F) != 0x0F && (r.u8(p) >> 4) != 0x0F;) ++p;
        ++p;
        operands.push_back(0);
      } else if (b0 >= 32 && b0 <= 246) operands.push_back(int64_t(b0) - 139), ++p;
      else if (b0 >= 247 && b0 <= 250) operands.push_back((int64_t(b0) - 247) * 256 + r.u8(p + 1) + 108), p += 2;
      else if (b0 >= 251 && b0 <= 254) operands.push_back(-(int64_t(b0) - 251) * 256 - r.u8(p + 1) - 108), p += 2;
      else ++p, operands.push_back(0);
      continue;
    }
    uint32_t op = b0;
    ++p;
    // Two-byte operators become 0x100 plus the second byte, so 12 36 is matched by key 0x124.
    if (op == 12) op = 0x100 | r.u8(p++);
    if (op == key) return operands;
    operands.clear();
  }
  return {};
}

std::optional<std::string> checkCff(const std::vector<uint8_t>& font, const Span& cff) {
  Reader r{font, cff.offset + cff.length};
  const size_t base = cff.offset;
  // The header gives its own size in its third byte. Four INDEXes follow back to back, each
  // starting where the last ended: names, top dictionaries, strings and global subroutines. Only
  // the first top dictionary's bounds are kept.
  size_t p = base + r.u8(base + 2), end = 0;
  size_t topBegin = 0, topEnd = 0;
  const bool indexes = skipIndex(r, p, end) && skipIndex(r, p = end, end, &topBegin, &topEnd) && topBegin <= topEnd &&
                       skipIndex(r, p = end, end) && skipIndex(r, p = end, end);
  if (!indexes || r.bad) return "its CFF outlines are cut short";
  auto offsetOf = [&](uint32_t key, size_t& out) {
    const std::vector<int64_t> v = dictInts(r, topBegin, topEnd, key);
    if (v.empty()) return false;
    // A negative offset becomes one past the table's length, so the callers' `>= cff.length` tests
    // reject it instead of seeing a wrapped value.
    out = size_t(v.front() < 0 ? int64_t(cff.length) + 1 : v.front());
    return true;
  };
  size_t charStrings = 0, fdArray = 0, fdSelect = 0;
  if (!offsetOf(17, charStrings) || charStrings >= cff.length || !skipIndex(r, base + charStrings, end))
    return "its CFF glyph outlines are missing or cut short";
  // Operators 0x124 and 0x125 are optional, unlike the charstrings: if absent, their checks are
  // skipped.
  if (offsetOf(0x124, fdArray) && (fdArray >= cff.length || !skipIndex(r, base + fdArray, end)))
    return "its CFF font dictionaries are cut short";
  if (offsetOf(0x125, fdSelect) && fdSelect >= cff.length) return "its CFF font selector lies outside it";
  // Operator 18 holds two operands, size then offset from the start of the CFF table.
  const std::vector<int64_t> priv = dictInts(r, topBegin, topEnd, 18);
  if (priv.size() >= 2 && priv[0] > 0 && priv[1] > 0) {
    const size_t size = size_t(priv[0]), offset = size_t(priv[1]);
    if (!r.has(base + offset, size)) return "its CFF private dictionary lies outside it";
    // The local subroutines' offset counts from the start of the private dictionary, not from the
    // table.
    const std::vector<int64_t> subrs = dictInts(r, base + offset, base + offset + size, 19);
    if (!subrs.empty() && subrs.front() != 0 &&
        (subrs.front() < 0 || !skipIndex(r, base + offset + size_t(subrs.front()), end)))
      return "its CFF subroutines are cut short";
  }
  if (r.bad) return "its CFF outlines are cut short";
  return std::nullopt;
}

}  // namespace

// Goes from the directory to single tables, since each step reads through what the previous one
// accepted. `l` is filled along the way, so ignore its contents when a reason is returned.
std::optional<std::string> findDamage(const std::vector<uint8_t>& font, Layout& l) {
  if (font.size() < 12) return "it is too short to be a font";
  const size_t count = size_t(font[4]) << 8 | font[5];
  if (12 + 16 * count > font.size()) return "its table directory is cut short";
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* rec = font.data() + 12 + 16 * i;
    const size_t offset = size_t(rec[8]) << 24 | size_t(rec[9]) << 16 | size_t(rec[10]) << 8 | rec[11];
    const size_t length = size_t(rec[12]) << 24 | size_t(rec[13]) << 16 | size_t(rec[14]) << 8 | rec[15];
    // Offset 0 is refused because Span uses it for an absent table. Subtracting from the file size
    // avoids a sum that could wrap.
    if (offset == 0 || offset > font.size() || length > font.size() - offset)
      return "its table '" + std::string(reinterpret_cast<const char*>(rec), 4) + "' lies outside the file";
  }
  l.head = findTable(font, "head");
  l.hhea = findTable(font, "hhea");
  l.maxp = findTable(font, "maxp");
  l.hmtx = findTable(font, "hmtx");
  l.cmap = findTable(font, "cmap");
  l.loca = findTable(font, "loca");
  l.glyf = findTable(font, "glyf");
  l.cff = findTable(font, "CFF ");
  l.kern = findTable(font, "kern");
  l.gpos = findTable(font, "GPOS");
  // These minimum lengths cover the fixed fields read below: head at 50, hhea at 34 and maxp at 4.
  if (l.head.length < 54 || l.hhea.length < 36 || l.maxp.length < 6 || !l.hmtx.present() || l.cmap.length < 4)
    return "one of its tables head, hhea, maxp, hmtx and cmap is missing or too short";
  Reader r{font, font.size()};
  l.numGlyphs = int(r.u16(l.maxp.offset + 4));
  if (l.numGlyphs == 0) return "it has no glyphs";
  const uint32_t longMetrics = r.u16(l.hhea.offset + 34);
  if (longMetrics == 0) return "it has no horizontal metrics";
  // Long metrics take 4 bytes and each glyph beyond them 2: 10 glyphs with 3 long metrics need 12
  // + 14 = 26 bytes. The max() handles more long metrics than glyphs.
  const size_t metricsBytes = 4 * size_t(longMetrics) + 2 * size_t(std::max<int>(0, l.numGlyphs - int(longMetrics)));
  if (l.hmtx.length < metricsBytes) return "its horizontal metrics (hmtx) are cut short";
  if (auto why = checkCmap(font, l.cmap)) return why;
  // glyf takes precedence: when it is present, a CFF table is not checked.
  if (l.glyf.present()) {
    const uint32_t locaFormat = r.u16(l.head.offset + 50);
    if (locaFormat > 1 || !l.loca.present()) return "its glyph index (loca) is missing or of an unknown format";
    l.longLoca = locaFormat == 1;
    return checkLoca(font, l);
  }
  if (!l.cff.present()) return "it has no outlines (glyf or CFF)";
  return checkCff(font, l.cff);
}

bool usableKern(const std::vector<uint8_t>& font, const Span& kern) {
  if (!kern.present()) return false;
  Reader r{font, kern.offset + kern.length};
  if (r.u16(kern.offset + 2) < 1 || r.u16(kern.offset + 8) != 1) return !r.bad;  // read as "no pairs"
  // Only the first subtable is checked; its pairs start at byte 18 and take 6 bytes each.
  r.has(kern.offset + 18, 6 * size_t(r.u16(kern.offset + 10)));
  return !r.bad;
}

bool usableGpos(const std::vector<uint8_t>& font, const Span& gpos) {
  if (!gpos.present()) return false;
  Reader r{font, gpos.offset + gpos.length};
  const size_t t = gpos.offset;
  if (r.u16(t) != 1 || r.u16(t + 2) != 0) return !r.bad;  // the reader skips other versions
  const size_t list = t + r.u16(t + 8);
  const size_t lookups = r.u16(list);
  for (size_t i = 0; i < lookups && !r.bad; ++i) {
    const size_t lookup = list + r.u16(list + 2 + 2 * i);
    // Only pair adjustment lookups (type 2) are examined.
    if (r.u16(lookup) != 2) continue;
    const size_t subtables = r.u16(lookup + 4);
    for (size_t s = 0; s < subtables && !r.bad; ++s) {
      const size_t sub = lookup + r.u16(lookup + 6 + 2 * s);
      const uint32_t format = r.u16(sub);
      // The largest coverage index any glyph can get.
      const size_t coverage = sub + r.u16(sub + 2);
      size_t maxIndex = 0;
      const uint32_t coverageFormat = r.u16(coverage), entries = r.u16(coverage + 2);
      if (coverageFormat == 1) {
        r.has(coverage + 4, 2 * size_t(entries));
        maxIndex = entries;
      } else if (coverageFormat == 2) {
        for (size_t k = 0; k < entries && !r.bad; ++k) {
          const size_t rec = coverage + 4 + 6 * k;
          const uint32_t first = r.u16(rec), last = r.u16(rec + 2);
          // A range gives its first glyph the stored index and counts up: glyphs 40 to 49 starting
          // at index 10 reach 19.
          if (last >= first) maxIndex = std::max<size_t>(maxIndex, r.u16(rec + 4) + size_t(last - first));
        }
      }
      if (r.u16(sub + 4) != 4 || r.u16(sub + 6) != 0) continue;  // value formats the reader skips
      if (format == 1) {
        // The reader looks up a pair set's count before it checks the index against the number
        // of sets: every index coverage can give must point inside.
        const size_t sets = r.u16(sub + 8);
        for (size_t k = 0; k <= maxIndex && !r.bad; ++k) {
          const size_t set = sub + r.u16(sub + 10 + 2 * k);
          const size_t pairs = r.u16(set);
          if (k < sets) r.has(set + 2, 4 * pairs);
        }
      } else if (format == 2) {
        for (size_t def : {sub + r.u16(sub + 8), sub + r.u16(sub + 10)}) {
          const uint32_t defFormat = r.u16(def);
          // Format 1 lists a class for each glyph in a run, 2 bytes each; format 2 lists ranges of
          // 6 bytes each.
          if (defFormat == 1) r.has(def + 6, 2 * size_t(r.u16(def + 4)));
          if (defFormat == 2) r.has(def + 4, 6 * size_t(r.u16(def + 2)));
        }
        // One 2-byte advance for every combination of first and second class: 3 by 5 classes take
        // 30 bytes.
        r.has(sub + 16, 2 * size_t(r.u16(sub + 12)) * r.u16(sub + 14));
      }
    }
  }
  return !r.bad;
}

// `layout` must come from a findDamage() call that accepted this same font. Fonts without glyf
// return true here, as there is no glyf outline to walk.
bool glyphOutlineIsReadable(const std::vector<uint8_t>& font, const Layout& layout, int glyph) {
  if (!layout.glyf.present()) return true;
  GlyphWalk walk{font, layout};
  return walk.glyph(glyph, 0);
}

}  // namespace ve::font_tables
