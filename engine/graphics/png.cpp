/*
 * Converts pixel buffers to and from PNG, in memory or on disk, using the stb libraries. The file
 * functions only move bytes and leave the format to encodePng() and decodePng(). PNG stores
 * straight alpha, so colours are unpremultiplied on the way out and premultiplied on the way in,
 * which can round translucent colours. Failure shows as an empty vector, false or nullopt.
 */
#include "engine/graphics/png.h"

#include <filesystem>
#include <fstream>
#include <iterator>

// The decoder and encoder are compiled here, once, with internal linkage, so other layers may
// compile their own copies without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include "stb_image.h"
#include "stb_image_write.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ve {

namespace {
// The encoder calls this with pieces of output, and context is the vector that collects them.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::filesystem::path fromUtf8(const std::string& path) {
  // A char8_t string is taken as UTF-8 on every platform, whereas a plain char string would use
  // the native narrow encoding.
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}
}  // namespace

std::vector<uint8_t> encodePng(const PixelBuffer& image) {
  std::vector<uint8_t> out;
  if (image.isEmpty()) return out;
  std::vector<uint8_t> rgba(size_t(image.width()) * size_t(image.height()) * 4);
  uint8_t* d = rgba.data();
  for (int y = 0; y < image.height(); ++y) {
    const uint32_t* row = image.row(y);
    for (int x = 0; x < image.width(); ++x, d += 4) {
      Color c = unpremultiply(row[x]);
      d[0] = uint8_t(c.red());
      d[1] = uint8_t(c.green());
      d[2] = uint8_t(c.blue());
      d[3] = uint8_t(c.alpha());
    }
  }
  // Partial output is dropped on failure, since writePng() takes an empty result to mean failure.
  if (!stbi_write_png_to_func(appendBytes, &out, image.width(), image.height(), 4, rgba.data(), image.width() * 4))
    out.clear();
  return out;
}

std::optional<PixelBuffer> decodePng(const uint8_t* data, size_t size) {
  // stb takes the length as an int, so larger sizes are refused before the cast.
  if (!data || size == 0 || size > size_t(INT32_MAX)) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels yields RGBA whatever the file holds, so the count in channels is not
  // needed.
  stbi_uc* rgba = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
  if (!rgba) return std::nullopt;
  PixelBuffer image(w, h);
  const stbi_uc* s = rgba;
  for (int y = 0; y < image.height(); ++y) {
    uint32_t* row = image.row(y);
    for (int x = 0; x < image.width(); ++x, s += 4) row[x] = premultiply(Color::fromARGB(s[3], s[0], s[1], s[2]));
  }
  stbi_image_free(rgba);
  if (image.isEmpty()) return std::nullopt;
  return image;
}

bool writePng(const PixelBuffer& image, const std::string& path) {
  // Encoding comes before opening, because opening truncates: a failed encode leaves an existing
  // file intact.
  std::vector<uint8_t> bytes = encodePng(image);
  if (bytes.empty()) return false;
  std::ofstream file(fromUtf8(path), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

std::optional<PixelBuffer> readPng(const std::string& path) {
  std::ifstream file(fromUtf8(path), std::ios::binary);
  if (!file) return std::nullopt;
  // The extra parentheses stop this from being parsed as a function declaration. An empty file
  // gives size 0, which decodePng() rejects.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return decodePng(bytes.data(), bytes.size());
}

}  // namespace ve
