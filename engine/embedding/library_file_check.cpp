/*
 * Reads at most the first 64 KiB of a library and follows the header tables found there to the
 * file ranges its segments or sections take up. findCutShortLibrary() tells the format from the
 * leading bytes and passes the buffer, with the real file size, to checkElf() or checkPe(). These
 * compare each range's end with that size, and the first one beyond it becomes the returned
 * reason.
 */
#include "engine/embedding/library_file_check.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace ve {
namespace {

// Little-endian reads at an offset, within the bytes read so far (0 when outside).
struct HeaderBytes {
  std::vector<uint8_t> data;
  uint64_t read(uint64_t at, int size) const {
    // The offset is tested first, so the subtraction cannot wrap; at + size could, as offsets come
    // from the file.
    if (at > data.size() || data.size() - at < uint64_t(size)) return 0;
    uint64_t v = 0;
    // Goes from the last byte down, so the bytes 7F 45 4C 46 read as 0x464C457F.
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | data[size_t(at) + size_t(i)];
    return v;
  }
  bool has(uint64_t at, uint64_t size) const { return at <= data.size() && data.size() - at >= size; }
};

std::string cutShort(uint64_t fileSize, uint64_t needed, const char* what) {
  return "the file is cut short (" + std::to_string(fileSize) + " bytes, its " + what + " reaches byte " +
         std::to_string(needed) + ")";
}

// The header tables of both formats sit near the start; the part read covers them in any
// library we build, and a table beyond it is judged against the file's size alone.
constexpr size_t kHeaderBytes = 64 * 1024;

std::optional<std::string> checkElf(const HeaderBytes& b, uint64_t fileSize) {
  constexpr uint8_t kClass64 = 2, kLittleEndian = 1;
  if (b.read(4, 1) != kClass64 || b.read(5, 1) != kLittleEndian) return std::nullopt;  // the loader refuses
  const uint64_t phoff = b.read(0x20, 8), phentsize = b.read(0x36, 2), phnum = b.read(0x38, 2);
  // Both factors are 16-bit, so only adding phoff can wrap, which tableEnd < phoff catches. A
  // table at 64 with 10 entries of 56 bytes ends at 624.
  const uint64_t tableEnd = phoff + phentsize * phnum;
  if (phentsize < 56 || tableEnd < phoff || tableEnd > fileSize) return cutShort(fileSize, tableEnd, "program header table");
  if (!b.has(phoff, phentsize * phnum)) return "its program header table lies beyond the first " + std::to_string(kHeaderBytes) + " bytes";
  constexpr uint32_t kLoadable = 1;
  for (uint64_t i = 0; i < phnum; ++i) {
    const uint64_t h = phoff + i * phentsize;
    if (b.read(h, 4) != kLoadable) continue;
    const uint64_t offset = b.read(h + 0x08, 8), fileBytes = b.read(h + 0x20, 8);
    // These are full 64-bit values, so the sum may wrap to a small number; end < offset catches
    // that. Offset 0x1000 with 0x500 bytes needs a file of at least 0x1500 bytes.
    const uint64_t end = offset + fileBytes;
    if (end < offset || end > fileSize) return cutShort(fileSize, end, "loadable segment");
  }
  return std::nullopt;
}

std::optional<std::string> checkPe(const HeaderBytes& b, uint64_t fileSize) {
  const uint64_t pe = b.read(0x3C, 4);
  if (!b.has(pe, 24) || b.read(pe, 4) != 0x00004550 /* "PE\0\0" */) {
    // Only a header that ends past the file counts as cut short; a wrong signature inside the file
    // is left to the loader.
    return pe + 24 > fileSize ? std::optional(cutShort(fileSize, pe + 24, "header")) : std::nullopt;
  }
  const uint64_t sections = b.read(pe + 6, 2), optionalSize = b.read(pe + 20, 2);
  // The section table follows the 24 bytes of signature and file header and the optional header:
  // pe 128 and optionalSize 240 put it at 392, and 5 sections end it at 592. No field is wider
  // than 32 bits, so these 64-bit sums cannot wrap.
  const uint64_t table = pe + 24 + optionalSize;
  if (table + 40 * sections > fileSize) return cutShort(fileSize, table + 40 * sections, "section table");
  if (!b.has(table, 40 * sections)) return "its section table lies beyond the first " + std::to_string(kHeaderBytes) + " bytes";
  // The field read takes bytes 60 to 63 of the optional header, so a shorter one does not have it.
  if (optionalSize >= 64) {
    const uint64_t headers = b.read(pe + 24 + 60, 4);  // SizeOfHeaders
    if (headers > fileSize) return cutShort(fileSize, headers, "headers");
  }
  for (uint64_t i = 0; i < sections; ++i) {
    const uint64_t s = table + 40 * i;
    const uint64_t rawSize = b.read(s + 16, 4), rawOffset = b.read(s + 20, 4);
    // A section without raw data takes no bytes from the file, so its offset is not judged.
    if (rawSize != 0 && rawOffset + rawSize > fileSize) return cutShort(fileSize, rawOffset + rawSize, "section");
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> findCutShortLibrary(const std::filesystem::path& file) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  HeaderBytes b;
  b.data.resize(size_t(std::min<uintmax_t>(fileSize, kHeaderBytes)));
  in.read(reinterpret_cast<char*>(b.data.data()), std::streamsize(b.data.size()));
  // Keeps only what was really read, so has() and read() treat the rest as absent.
  b.data.resize(size_t(in.gcount()));

  if (b.has(0, 4) && b.read(0, 4) == 0x464C457F /* "\x7F" "ELF" */) {
    if (b.data.size() < 64) return cutShort(fileSize, 64, "header");
    return checkElf(b, fileSize);
  }
  if (b.has(0, 2) && b.read(0, 2) == 0x5A4D /* "MZ" */) {
    if (b.data.size() < 64) return cutShort(fileSize, 64, "header");
    return checkPe(b, fileSize);
  }
  return std::nullopt;
}

}  // namespace ve
