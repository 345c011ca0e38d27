// A picture of every primitive the canvas draws, kept as golden images in a light-on-dark and
// a dark-on-light version. Any change to the rasterizer's output shows up here as a diff.
#include <gtest/gtest.h>

#include "engine/graphics/canvas.h"
#include "engine/testing/golden.h"

namespace ve {
namespace scene_golden_test {

struct Palette {
  Color background, surface, ink, accent, muted, shadow;
};

// A small checkerboard with a gradient, to show bilinear scaling.
PixelBuffer testImage() {
  PixelBuffer img(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = ((x / 2) + (y / 2)) % 2 == 0;
      img.row(y)[x] = on ? premultiply(Color::fromARGB(255, 32 * x, 40, 255 - 32 * y)) : 0xfff0f0f0u;
    }
  return img;
}

// A glyph-like coverage mask: a ring with soft edges, as the text layer would hand over.
std::vector<uint8_t> testMask(int size) {
  std::vector<uint8_t> m(size_t(size * size));
  double c = (size - 1) / 2.0, r = size * 0.35;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double d = std::abs(std::hypot(x - c, y - c) - r);
      m[size_t(y * size + x)] = uint8_t(std::clamp(1.0 - (d - 1.0), 0.0, 1.0) * 255);
    }
  return m;
}

PixelBuffer drawScene(const Palette& p) {
  // Logical 240 x 160 at a device pixel ratio of 1.5.
  PixelBuffer b(360, 240);
  Canvas c(b);
  c.clear(p.background);
  c.scale(1.5, 1.5);

  // Cards with shadows: a rect, a rounded rect, a stadium and a circle.
  c.drawShadow(RRect::circular({10, 10, 70, 50}, 8), BoxShadow{p.shadow, {0, 3}, 8, 0});
  c.drawRRect(RRect::circular({10, 10, 70, 50}, 8), Paint{p.surface});
  c.drawShadow(RRect({80, 10, 120, 50}), BoxShadow{p.shadow, {2, 2}, 4, 1});
  c.drawRect({80, 10, 120, 50}, Paint{p.surface});
  c.drawShadow(RRect::circular({130, 14, 190, 34}, 999), BoxShadow{p.shadow, {0, 1}, 3, 0});
  c.drawRRect(RRect::circular({130, 14, 190, 34}, 999), Paint{p.accent});
  c.drawShadow(RRect::circular({200, 10, 230, 40}, 15), BoxShadow{p.shadow, {0, 2}, 6, 0});
  c.drawCircle({215, 25}, 15, Paint{p.surface});

  // Strokes: per-corner radii, hairline and thick, a circle ring and a rect outline.
  c.drawRRect(RRect({14, 60, 66, 90}, Radius::circular(10), Radius::circular(2), Radius::circular(14), {}),
              Paint{p.ink, PaintStyle::stroke, 1.5});
  c.drawRRect(RRect::circular({76, 60, 116, 90}, 6), Paint{p.accent, PaintStyle::stroke, 4});
  c.drawCircle({140, 75}, 14, Paint{p.ink, PaintStyle::stroke, 1});
  c.drawRect({165.5, 62.5, 195.5, 88.5}, Paint{p.muted, PaintStyle::stroke, 1});

  // Lines at several angles and widths, and paths: a triangle, a curve and a polyline.
  for (int i = 0; i < 6; ++i)
    c.drawLine({205, 60.0 + i * 6}, {235, 62.0 + i * 9}, Paint{p.ink, PaintStyle::stroke, 0.5 + i * 0.5});
  Path tri;
  tri.addPolygon({{14, 130}, {40, 100}, {66, 130}});
  c.drawPath(tri, Paint{p.accent});
  Path wave;
  wave.moveTo({76, 120});
  wave.cubicTo({90, 90}, {100, 150}, {116, 110});
  c.drawPath(wave, Paint{p.ink, PaintStyle::stroke, 2});
  Path zig;
  zig.addPolygon({{122, 130}, {130, 104}, {138, 130}, {146, 104}}, /*closed=*/false);
  c.drawPath(zig, Paint{p.muted, PaintStyle::stroke, 2.5});

  // An image scaled up, with half opacity on the right.
  PixelBuffer img = testImage();
  c.drawImage(img, {0, 0, 8, 8}, {156, 100, 186, 130});
  c.drawImage(img, {0, 0, 8, 8}, {190, 100, 205, 115}, 0.5);

  // Clips: a rounded clip around an accent fill, a circle clip nested inside a rect clip.
  {
    CanvasSaver s(c);
    c.clipRRect(RRect::circular({14, 138, 66, 156}, 9));
    c.drawRect({0, 138, 40, 160}, Paint{p.accent});
    c.drawRect({40, 138, 80, 160}, Paint{p.muted});
  }
  {
    CanvasSaver s(c);
    c.clipRect({76, 136, 100, 158});
    c.clipCircle({100, 147}, 11);
    c.drawRect({70, 130, 130, 160}, Paint{p.ink});
  }
  // A group at half opacity: overlapping members blend once.
  c.saveLayer(Rect{110, 134, 160, 160}, 0.5);
  c.drawCircle({124, 147}, 10, Paint{p.accent});
  c.drawCircle({138, 147}, 10, Paint{p.accent});
  c.restore();

  // Glyph-sized coverage masks, standing in for text until the text layer draws here.
  std::vector<uint8_t> mask = testMask(12);
  for (int i = 0; i < 4; ++i) {
    AlphaMask m{12, 12, 12, mask.data()};
    c.drawMaskDevice(m, 250 + i * 13, 214, p.ink);
  }

  // The magnifier: a lens over the cards, clipped to its circle, with ring and shadow.
  const Offset lens{222, 140};
  c.drawShadow(RRect::circular(Rect::fromCircle(lens, 16), 16), BoxShadow{Color(0x66000000), {0, 3}, 8, 0});
  {
    CanvasSaver s(c);
    c.clipCircle(lens, 16);
    c.drawBackdropMagnified(Rect::fromCircle(lens, 16), {66, 48}, 1.5);
    c.drawRect(Rect::fromCircle(lens, 16), Paint{Color(0x12000000)});
  }
  c.drawCircle(lens, 15, Paint{p.muted, PaintStyle::stroke, 2});
  return b;
}

TEST(SceneGolden, LightOnDark) {
  Palette p{Color(0xff1c1b1f), Color(0xff2b2930), Color(0xffe6e1e5), Color(0xffd0bcff), Color(0xff938f99),
            Color(0x99000000)};
  GoldenResult r = expectMatchesGolden(drawScene(p), VE_GOLDENS_DIR "/graphics_scene_dark.png", 0);
  EXPECT_TRUE(r.matches) << r.message;
}

TEST(SceneGolden, DarkOnLight) {
  Palette p{Color(0xfffffbfe), Color(0xfff3edf7), Color(0xff1c1b1f), Color(0xff6750a4), Color(0xff79747e),
            Color(0x55000000)};
  GoldenResult r = expectMatchesGolden(drawScene(p), VE_GOLDENS_DIR "/graphics_scene_light.png", 0);
  EXPECT_TRUE(r.matches) << r.message;
}

}  // namespace scene_golden_test
}  // namespace ve
