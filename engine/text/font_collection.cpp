/*
 * Answers a request for family, weight and slant with a face that loads. Scanning a folder fills
 * entries_ with descriptions only; resolve() looks in resolved_ first, then match() narrows
 * entries_ by family, slant and weight, and load() reads the chosen file. An entry that fails to
 * load is erased and the choice is made again, down to the default family and then the box face.
 * Each change to entries_ raises generation_, and loading or adding also clears resolved_.
 */
#include "engine/text/font_collection.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace ve {

namespace {

// Font files are a few hundred kilobytes; anything beyond this is not one of ours.
constexpr std::uintmax_t kMaxFontFileSize = 64u << 20;

// An empty vector is the one sign of failure. FontFace::fromBytes() refuses it as too short, so
// load() treats unreadable and damaged files alike.
std::vector<uint8_t> readFile(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size == 0 || size > kMaxFontFileSize) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  if (in.gcount() != std::streamsize(bytes.size())) return {};
  return bytes;
}

// Folds ASCII letters only, whatever the locale; other bytes must be identical.
bool sameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

int FontCollection::matchWeight(const std::vector<int>& available, int desired) {
  if (std::find(available.begin(), available.end(), desired) != available.end()) return desired;
  auto closestAtOrBelow = [&](int limit, int floor) {
    int best = -1;
    for (int w : available)
      if (w <= limit && w >= floor && w > best) best = w;
    return best;
  };
  auto closestAtOrAbove = [&](int limit, int ceiling) {
    int best = -1;
    for (int w : available)
      if (w >= limit && w <= ceiling && (best < 0 || w < best)) best = w;
    return best;
  };
  // -1 stands for "no weight in that range". For 450 among {400, 700}, 450 to 500 holds nothing,
  // the search downwards gives 400, and 700 is not tried.
  int w = -1;
  if (desired >= 400 && desired <= 500) {
    w = closestAtOrAbove(desired, 500);
    if (w < 0) w = closestAtOrBelow(desired, 0);
    if (w < 0) w = closestAtOrAbove(500, 1000);
  } else if (desired < 400) {
    w = closestAtOrBelow(desired, 0);
    if (w < 0) w = closestAtOrAbove(desired, 1000);
  } else {
    w = closestAtOrAbove(desired, 1000);
    if (w < 0) w = closestAtOrBelow(desired, 0);
  }
  return w;
}

int FontCollection::loadDirectory(const std::filesystem::path& dir) {
  dir_ = dir;
  entries_.clear();
  resolved_.clear();
  ++generation_;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code overloads report filesystem errors without throwing: a missing folder ends the
  // loop at once and the count is 0.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto ext = it->path().extension().string();
    if (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // the same order on every platform
  for (const auto& file : files) {
    // Only the names and the weight are read now; a face is loaded on first use, so faces
    // nobody asks for cost neither start-up time nor memory.
    auto d = FontFace::describe(file);
    if (!d) continue;
    entries_.push_back({file, std::move(d->family), d->weight, d->italic, nullptr});
  }
  return int(entries_.size());
}

// Once a folder has been set, this also discards faces given to addFace(), because loadDirectory()
// clears entries_.
int FontCollection::reload() {
  if (dir_.empty()) return int(entries_.size());
  // A copy, since loadDirectory() takes its argument by reference and assigns to dir_.
  const auto dir = dir_;
  return loadDirectory(dir);
}

void FontCollection::addFace(std::shared_ptr<FontFace> face) {
  if (!face) return;
  ++generation_;
  resolved_.clear();
  std::string family = face->family();
  const int weight = face->weight();
  const bool italic = face->italic();
  entries_.push_back({{}, std::move(family), weight, italic, std::move(face)});
}

bool FontCollection::hasFamily(std::string_view family) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return sameFamily(e.family, family); });
}

std::shared_ptr<const FontFace> FontCollection::fallback() {
  if (!fallback_) fallback_ = FontFace::boxFallback();
  return fallback_;
}

std::shared_ptr<const FontFace> FontCollection::load(Entry& e) {
  if (!e.face && !e.file.empty()) {
    std::string why;
    e.face = FontFace::fromBytes(readFile(e.file), &why);
    // Said once per file: the collection drops it and the next best face takes its place.
    if (!e.face) std::fprintf(stderr, "fonts: %s cannot be used: %s\n", e.file.string().c_str(), why.c_str());
  }
  return e.face;
}

std::shared_ptr<const FontFace> FontCollection::resolve(std::string_view family, int weight, bool italic) {
  for (const Resolved& r : resolved_)
    if (r.weight == weight && r.italic == italic && r.family == family) return r.face;
  auto face = match(family, weight, italic);
  // Keeps the list short enough for a linear search. Dropping it costs only a new match, as loaded
  // faces stay in entries_.
  if (resolved_.size() >= 64) resolved_.clear();
  resolved_.push_back({std::string(family), weight, italic, face});
  return face;
}

std::shared_ptr<const FontFace> FontCollection::match(std::string_view family, int weight, bool italic) {
  const std::string_view wanted = hasFamily(family) ? family : kDefaultFontFamily;
  if (!hasFamily(wanted)) return fallback();

  auto pick = [&](bool slant) -> Entry* {
    std::vector<int> weights;
    for (const Entry& e : entries_)
      if (e.italic == slant && sameFamily(e.family, wanted)) weights.push_back(e.weight);
    if (weights.empty()) return nullptr;
    const int w = matchWeight(weights, std::clamp(weight, 1, 1000));
    // If several entries share family, slant and weight, the first wins: files in sorted path
    // order, then faces added later.
    for (Entry& e : entries_)
      if (e.italic == slant && e.weight == w && sameFamily(e.family, wanted)) return &e;
    return nullptr;
  };
  // A file that turns out not to load (damaged, or gone since the folder was read) leaves the
  // collection, and the next best face is tried.
  while (true) {
    // Slant outranks weight: asked for italic 700, a family with italic 400 and upright 700 gives
    // the italic 400.
    Entry* e = pick(italic);
    if (!e) e = pick(!italic);
    if (!e) return wanted == kDefaultFontFamily ? fallback() : match(kDefaultFontFamily, weight, italic);
    if (auto face = load(*e)) return face;
    // Erasing invalidates e, so the next round picks afresh. The loop ends because each round
    // either returns or removes an entry. Answers in resolved_ stay right, since an entry that
    // fails here was never one of them.
    entries_.erase(entries_.begin() + (e - entries_.data()));
    ++generation_;
  }
}

}  // namespace ve
