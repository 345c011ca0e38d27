#include "engine/graphics/blur.h"

#include <algorithm>
#include <cmath>

namespace ve {

namespace {

// Three successive boxes of width d approximate a Gaussian of deviation sigma when
// d = floor(sigma * 3 * sqrt(2 * pi) / 4 + 0.5).
int boxSize(double sigma) {
  constexpr double k = 1.8799712059732503;  // 3 * sqrt(2 * pi) / 4
  return std::max(1, int(std::floor(sigma * k + 0.5)));
}

// One box of `size` samples; the output sample i averages inputs [i - before, i + size - 1 - before].
struct Box {
  int size;
  int before;
};

// The three boxes: an odd d is used three times centred; an even d twice, shifted half a
// pixel either way, then d + 1 centred, so the result stays centred.
void boxesFor(double sigma, Box out[3]) {
  int d = boxSize(sigma);
  if (d % 2 == 1) {
    out[0] = out[1] = out[2] = {d, d / 2};
  } else {
    out[0] = {d, d / 2};
    out[1] = {d, d / 2 - 1};
    out[2] = {d + 1, d / 2};
  }
}

// Applies one box to `n` samples spaced `step` apart, reading from src into dst. Division by
// the box size uses a 32-bit reciprocal, exact for every possible sum.
void boxLine(const uint8_t* src, uint8_t* dst, int n, int step, Box box) {
  const uint64_t recip = ((uint64_t(1) << 32) + uint64_t(box.size) - 1) / uint64_t(box.size);
  const int after = box.size - 1 - box.before;
  uint32_t sum = 0;
  for (int i = 0; i < std::min(after, n); ++i) sum += src[i * step];
  for (int i = 0; i < n; ++i) {
    int add = i + after;
    if (add < n) sum += src[add * step];
    dst[i * step] = uint8_t((uint64_t(sum) * recip + (uint64_t(1) << 31)) >> 32);
    int remove = i - box.before;
    if (remove >= 0) sum -= src[remove * step];
  }
}

}  // namespace

double shadowSigmaForBlurRadius(double blurRadius) {
  if (!(blurRadius > 0)) return 0;
  return blurRadius * 0.57735 + 0.5;
}

int blurExtent(double sigma) {
  if (!(sigma >= 0.5)) return 0;
  Box boxes[3];
  boxesFor(sigma, boxes);
  int extent = 0;
  for (const Box& b : boxes) extent += std::max(b.before, b.size - 1 - b.before);
  return extent;
}

void gaussianBlurA8(std::vector<uint8_t>& pixels, int width, int height, double sigmaX, double sigmaY) {
  if (width <= 0 || height <= 0) return;
  std::vector<uint8_t> line(size_t(std::max(width, height)));
  std::vector<uint8_t> other(line.size());
  if (sigmaX >= 0.5) {
    Box boxes[3];
    boxesFor(sigmaX, boxes);
    for (int y = 0; y < height; ++y) {
      uint8_t* row = pixels.data() + size_t(y) * size_t(width);
      boxLine(row, line.data(), width, 1, boxes[0]);
      boxLine(line.data(), other.data(), width, 1, boxes[1]);
      boxLine(other.data(), row, width, 1, boxes[2]);
    }
  }
  if (sigmaY >= 0.5) {
    // Down the columns, a whole row of running sums at a time so memory is read in order.
    Box boxes[3];
    boxesFor(sigmaY, boxes);
    std::vector<uint8_t> tmp(size_t(width) * size_t(height));
    std::vector<uint32_t> sums(static_cast<size_t>(width));
    auto pass = [&](const uint8_t* src, uint8_t* dst, Box box) {
      const uint64_t recip = ((uint64_t(1) << 32) + uint64_t(box.size) - 1) / uint64_t(box.size);
      const int after = box.size - 1 - box.before;
      std::fill(sums.begin(), sums.end(), 0u);
      for (int i = 0; i < std::min(after, height); ++i) {
        const uint8_t* r = src + size_t(i) * size_t(width);
        for (int x = 0; x < width; ++x) sums[x] += r[x];
      }
      for (int y = 0; y < height; ++y) {
        int add = y + after;
        if (add < height) {
          const uint8_t* r = src + size_t(add) * size_t(width);
          for (int x = 0; x < width; ++x) sums[x] += r[x];
        }
        uint8_t* out = dst + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
          out[x] = uint8_t((uint64_t(sums[x]) * recip + (uint64_t(1) << 31)) >> 32);
        int remove = y - box.before;
        if (remove >= 0) {
          const uint8_t* r = src + size_t(remove) * size_t(width);
          for (int x = 0; x < width; ++x) sums[x] -= r[x];
        }
      }
    };
    pass(pixels.data(), tmp.data(), boxes[0]);
    pass(tmp.data(), pixels.data(), boxes[1]);
    pass(pixels.data(), tmp.data(), boxes[2]);
    pixels.swap(tmp);
  }
}

}  // namespace ve
