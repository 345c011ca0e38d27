#pragma once
// The fonts an engine draws with (see TextResources), grouped into families. The engine calls
// loadDirectory() with the bundle's fonts folder when it starts; reload() reads that
// folder again (the system's "fonts changed" message).
//
// Loading fails soft: a missing or empty folder, or a file that is not a font, leaves the
// collection with whatever did load, and resolve() always returns a face: the requested family
// when it exists, else the default family, else a built-in face that draws boxes.
//
// Faces are read from disk the first time they are resolved and then stay in memory. The
// collection is used on the UI thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_face.h"

namespace ve {

inline constexpr std::string_view kDefaultFontFamily = "Roboto";
inline constexpr std::string_view kIconFontFamily = "Material Icons";
inline constexpr std::string_view kRoundedIconFontFamily = "Material Icons Round";

class FontCollection {
 public:
  FontCollection() = default;
  FontCollection(const FontCollection&) = delete;
  FontCollection& operator=(const FontCollection&) = delete;

  // Replaces the collection with the fonts (*.ttf, *.otf) in `dir`. Returns how many were found;
  // a file whose outlines turn out unusable when first resolved is dropped then.
  int loadDirectory(const std::filesystem::path& dir);
  // Reads the folder given to loadDirectory() again; faces already handed out stay valid.
  int reload();
  // Adds one face (tests, embedders with fonts in memory).
  void addFace(std::shared_ptr<FontFace> face);

  // The face for `family` at `weight` (1..1000) matched as CSS font matching does, preferring
  // the requested slant. Never null.
  std::shared_ptr<const FontFace> resolve(std::string_view family, int weight, bool italic = false);
  bool hasFamily(std::string_view family) const;
  // Bumped by every load, reload or addFace; caches keyed on faces can compare it.
  uint64_t generation() const { return generation_; }

  // The CSS font-matching choice among `available` weights for `desired`; `available` must not
  // be empty. 400 looks at 500 next, then lighter, then heavier; 500 looks at 400 first, then
  // lighter, then heavier; below 400 lighter first; above 500 heavier first.
  static int matchWeight(const std::vector<int>& available, int desired);

 private:
  struct Entry {
    std::filesystem::path file;  // empty for faces added in memory
    std::string family;
    int weight = 400;
    bool italic = false;
    std::shared_ptr<const FontFace> face;  // null until first resolved
  };
  struct Resolved {
    std::string family;
    int weight;
    bool italic;
    std::shared_ptr<const FontFace> face;
  };
  std::shared_ptr<const FontFace> load(Entry& e);
  std::shared_ptr<const FontFace> fallback();
  std::shared_ptr<const FontFace> match(std::string_view family, int weight, bool italic);

  std::filesystem::path dir_;
  std::vector<Entry> entries_;
  std::shared_ptr<const FontFace> fallback_;
  // Answers given so far: text layout resolves a face per paragraph, and this is a handful of
  // entries, cleared whenever the collection changes.
  std::vector<Resolved> resolved_;
  uint64_t generation_ = 0;
};

}  // namespace ve
