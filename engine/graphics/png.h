#pragma once
// PNG files for pixel buffers. Files hold straight (not premultiplied) RGBA; buffers hold
// premultiplied colour, converted on the way in and out. Paths are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/pixel_buffer.h"

namespace ve {

// The PNG encoding of `image`; empty for an empty image.
std::vector<uint8_t> encodePng(const PixelBuffer& image);
// Decodes PNG data of any colour type; none when it is not a readable PNG.
[[nodiscard]] std::optional<PixelBuffer> decodePng(const uint8_t* data, size_t size);

[[nodiscard]] bool writePng(const PixelBuffer& image, const std::string& path);
[[nodiscard]] std::optional<PixelBuffer> readPng(const std::string& path);

}  // namespace ve
