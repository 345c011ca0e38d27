#include "engine/graphics/blur.h"

#include <algorithm>
#include <cmath>

namespace ve {

namespace {

// Three successive boxes of width d approximate a Gaussian of deviation sigma when
// d = floor(sigma * 3 * sqrt(2 * pi) / 4 + 0.5).
int boxSize(double sigma) {
  constexpr double k = 1.8799712059732503;  // 3 * sqrt(2 * pi) / 4
  // No box is wider than a million pixels (far beyond any target): larger, or NaN, sigmas
  // must not overflow on the way to int.
  const double d = std::floor(sigma * k + 0.5);
  return d >= 1 ? int(std::min(d, 1e6)) : 1;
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

void gaussianBlurA8(std::vector<uint8_t>& pixels, int width, int height, double sigmaX, double sigmaY,
                    int uniformBegin, int uniformEnd) {
  if (width <= 0 || height <= 0) return;
  uniformBegin = std::clamp(uniformBegin, 0, width);
  uniformEnd = std::clamp(uniformEnd, uniformBegin, width);
  // Columns that need their own vertical blur: all but the copies in the uniform band.
  const bool band = uniformEnd - uniformBegin > 1;
  struct Span {
    int begin, end;
  };
  const Span active[2] = {{0, band ? uniformBegin + 1 : width}, {band ? uniformEnd : width, width}};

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
      auto addRow = [&](int y) {
        const uint8_t* r = src + size_t(y) * size_t(width);
        for (const Span& s : active)
          for (int x = s.begin; x < s.end; ++x) sums[size_t(x)] += r[x];
      };
      auto subRow = [&](int y) {
        const uint8_t* r = src + size_t(y) * size_t(width);
        for (const Span& s : active)
          for (int x = s.begin; x < s.end; ++x) sums[size_t(x)] -= r[x];
      };
      for (int i = 0; i < std::min(after, height); ++i) addRow(i);
      for (int y = 0; y < height; ++y) {
        if (y + after < height) addRow(y + after);
        uint8_t* out = dst + size_t(y) * size_t(width);
        for (const Span& s : active)
          for (int x = s.begin; x < s.end; ++x)
            out[x] = uint8_t((uint64_t(sums[size_t(x)]) * recip + (uint64_t(1) << 31)) >> 32);
        if (y - box.before >= 0) subRow(y - box.before);
      }
    };
    pass(pixels.data(), tmp.data(), boxes[0]);
    pass(tmp.data(), pixels.data(), boxes[1]);
    pass(pixels.data(), tmp.data(), boxes[2]);
    pixels.swap(tmp);
    if (band) {
      for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels.data() + size_t(y) * size_t(width);
        std::fill(row + uniformBegin + 1, row + uniformEnd, row[uniformBegin]);
      }
    }
  }
  if (sigmaX >= 0.5) {
    Box boxes[3];
    boxesFor(sigmaX, boxes);
    // Output x depends on inputs within `reach` of it, through all three boxes.
    int reach = 0;
    for (const Box& b : boxes) reach += std::max(b.before, b.size - 1 - b.before);
    // After the vertical pass every row is constant across the uniform band; far enough inside
    // it the blur gives that constant back, so only the two ends of each row are blurred, as
    // one short row with the middle cut out.
    const bool cutMiddle = band && uniformEnd - uniformBegin > 4 * reach + 2;
    const int leftPart = cutMiddle ? uniformBegin + 2 * reach : width;
    const int rightStart = cutMiddle ? uniformEnd - 2 * reach : width;
    const int shortWidth = leftPart + (width - rightStart);
    std::vector<uint8_t> line(static_cast<size_t>(width)), other(static_cast<size_t>(width)),
        previousIn(static_cast<size_t>(width)), shortRow(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
      uint8_t* row = pixels.data() + size_t(y) * size_t(width);
      // A row equal to the one above blurs to the same result, already computed.
      if (y > 0 && std::equal(row, row + width, previousIn.begin())) {
        std::copy_n(row - width, width, row);
        continue;
      }
      std::copy_n(row, width, previousIn.begin());
      if (!cutMiddle) {
        boxLine(row, line.data(), width, 1, boxes[0]);
        boxLine(line.data(), other.data(), width, 1, boxes[1]);
        boxLine(other.data(), row, width, 1, boxes[2]);
        continue;
      }
      const uint8_t middle = row[uniformBegin];
      std::copy_n(row, leftPart, shortRow.begin());
      std::copy_n(row + rightStart, width - rightStart, shortRow.begin() + leftPart);
      boxLine(shortRow.data(), line.data(), shortWidth, 1, boxes[0]);
      boxLine(line.data(), other.data(), shortWidth, 1, boxes[1]);
      boxLine(other.data(), shortRow.data(), shortWidth, 1, boxes[2]);
      std::copy_n(shortRow.begin(), uniformBegin + reach, row);
      std::fill(row + uniformBegin + reach, row + uniformEnd - reach, middle);
      std::copy_n(shortRow.begin() + leftPart + reach, width - (uniformEnd - reach), row + uniformEnd - reach);
    }
  }
}

}  // namespace ve
