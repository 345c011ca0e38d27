/*
 * Feeds polygons and loose lines to the rasterizer and checks the coverage it reports, as a total
 * area or at single pixels. Each test calls begin with a clip, adds its shapes and sweeps into a
 * Collect, which merges spans and rows into one dense image. Areas are compared with the shoelace
 * formula or with values worked out by hand, leaving a tolerance for 8-bit rounding.
 */
#include "engine/graphics/rasterizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ve {
namespace rasterizer_test {

// Collects the rasterizer's output into a dense coverage image.
struct Collect {
  // Must contain the rasterizer's clip, because at() subtracts this corner and expects coordinates
  // inside the rectangle.
  IntRect area;
  std::vector<int> cov;
  explicit Collect(IntRect a) : area(a), cov(size_t(a.width() * a.height()), 0) {}
  int& at(int x, int y) { return cov[size_t((y - area.top) * area.width() + (x - area.left))]; }
  void span(int y, int x, int n, uint8_t c) {
    // Adding instead of storing lets a pixel that is reported twice exceed 255, which the area
    // test asserts against.
    for (int i = 0; i < n; ++i) at(x + i, y) += c;
  }
  void row(int y, int x, int n, const uint8_t* c) {
    for (int i = 0; i < n; ++i) at(x + i, y) += c[i];
  }
  double area255() const {
    double s = 0;
    for (int c : cov) s += c;
    return s / 255.0;
  }
};

double shoelace(const std::vector<Offset>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Offset& u = p[i];
    const Offset& v = p[(i + 1) % p.size()];
    a += u.dx * v.dy - v.dx * u.dy;
  }
  // The sum's sign depends on the point order, so abs gives both directions the same area. The
  // square from 4 to 14 sums to 200, hence 100.
  return std::abs(a) / 2;
}

TEST(CoverageRasterizer, TotalCoverageIsThePolygonsAreaInsideTheClip) {
  struct Case {
    const char* name;
    std::vector<Offset> polygon;
    double expectedArea;  // inside the 0..40 clip; < 0 means the polygon's own area
  };
  // Polygons cut by the clip need their area by hand: the diagonal one keeps the triangle (0,20),
  // (20,40), (0,40), which is 20 * 20 / 2 = 200.
  const std::vector<Case> cases = {
      {"axis-aligned square on the grid", {{4, 4}, {14, 4}, {14, 14}, {4, 14}}, -1},
      {"square on quarter pixels", {{4.25, 4.75}, {14.25, 4.75}, {14.25, 14.75}, {4.25, 14.75}}, -1},
      {"thin sliver", {{2, 2}, {38, 3}, {38, 3.2}}, -1},
      {"steep triangle", {{20.3, 1.1}, {21.7, 39.2}, {19.1, 30.5}}, -1},
      {"concave arrow", {{5, 5}, {35, 20}, {5, 35}, {15, 20}}, -1},
      {"counter-clockwise", {{30, 5}, {5, 5}, {5, 30}}, -1},
      {"half outside left and top", {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}, 100},
      {"half outside right and bottom", {{30, 30}, {50, 30}, {50, 50}, {30, 50}}, 100},
      {"wholly outside", {{50, 50}, {60, 50}, {60, 60}}, 0},
      {"crossing the left edge diagonally", {{-20, 0}, {20, 40}, {-20, 40}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntRect clip{0, 0, 40, 40};
    CoverageRasterizer r;
    r.begin(clip);
    r.addPolygon(c.polygon);
    Collect out(clip);
    r.sweep(out);
    double expected = c.expectedArea < 0 ? shoelace(c.polygon) : c.expectedArea;
    // Rounding each pixel to 1/255 allows half a step of error per edge pixel.
    EXPECT_NEAR(out.area255(), expected, 0.02 * expected + 0.5);
    for (int v : out.cov) ASSERT_LE(v, 255);
  }
}

TEST(CoverageRasterizer, OverlapsOfSameWindingAreCoveredOnceAndOppositeWindingCutsAHole) {
  IntRect clip{0, 0, 20, 20};
  CoverageRasterizer r;
  r.begin(clip);
  r.addPolygon({{2, 2}, {12, 2}, {12, 12}, {2, 12}});
  r.addPolygon({{6, 6}, {16, 6}, {16, 16}, {6, 16}});
  Collect both(clip);
  r.sweep(both);
  // Pixel (8, 8) lies in both squares, so its winding sum of 2 must be clamped to full coverage.
  // The shared 6 x 6 part counts once, giving 164.
  EXPECT_EQ(both.at(8, 8), 255);
  EXPECT_NEAR(both.area255(), 100 + 100 - 36, 0.5);

  // Reusing the rasterizer also shows that the first sweep left no lines or sums behind.
  r.begin(clip);
  r.addPolygon({{2, 2}, {18, 2}, {18, 18}, {2, 18}});
  r.addPolygon({{6, 6}, {6, 14}, {14, 14}, {14, 6}});  // reversed
  Collect ring(clip);
  r.sweep(ring);
  // The outer square adds 1 and the reversed inner one takes 1 away, leaving a hole of 64 pixels
  // in 256.
  EXPECT_EQ(ring.at(10, 10), 0);
  EXPECT_EQ(ring.at(3, 3), 255);
  EXPECT_NEAR(ring.area255(), 256 - 64, 0.5);
}

TEST(CoverageRasterizer, ReportsOnlyInsideTheClipEvenForHugeAndBrokenLines) {
  IntRect clip{10, 10, 30, 30};
  CoverageRasterizer r;
  r.begin(clip);
  r.addPolygon({{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}});
  r.addLine({0, 0}, {std::nan(""), 5});
  r.addLine({0, 0}, {INFINITY, 5});
  // Larger than the clip, so that columns 9 and 30, just outside it, can be read. The right edge
  // 30 is exclusive, and 20 x 20 pixels give 400.
  Collect out(IntRect{0, 0, 40, 40});
  r.sweep(out);
  EXPECT_NEAR(out.area255(), 400, 0.5);
  EXPECT_EQ(out.at(9, 15), 0);
  EXPECT_EQ(out.at(30, 15), 0);
  EXPECT_EQ(out.at(15, 15), 255);
}

}  // namespace rasterizer_test
}  // namespace ve
