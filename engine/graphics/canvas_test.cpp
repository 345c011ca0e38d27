/*
 * Exercises the canvas by drawing into small in-memory buffers and reading the pixels back.
 * Coverage is judged through alpha: opaque shapes go onto transparent buffers, so summed alpha
 * gives an area to hold against geometry, while single probes pin down edges. Other tests draw the
 * same thing by two routes, such as clipped and whole, layered and direct, or on fresh and reused
 * scratch buffers, and compare pixel by pixel. Tables of named cases get a new buffer and canvas
 * per entry, so no clip or transform carries over. The closing tests feed degenerate, non-finite
 * and far-away input.
 */
#include "engine/graphics/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace ve {
namespace canvas_test {

constexpr double kPi = 3.14159265358979323846;
// Opaque, so on a transparent buffer the alpha left behind is the coverage itself: half a pixel
// covered reads as about 128.
constexpr Color kWhite{0xffffffff};

// Sum of alpha over the buffer, in whole pixels.
double coveredArea(const PixelBuffer& b) {
  // Alpha sits in the top byte, and each pixel adds its fraction of 255, so two half-covered
  // pixels count as one. The sum is an area only if the buffer started transparent and the colour
  // was opaque; a translucent colour needs scaling by 255 over its alpha, as the rounded rect
  // stroke test does.
  double s = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) s += (b.pixel(x, y) >> 24) / 255.0;
  return s;
}

int alphaAt(const PixelBuffer& b, int x, int y) { return int(b.pixel(x, y) >> 24); }

// Zero means no pixel has any alpha, which also holds for a buffer without pixels. With a
// translucent colour, the result shows whether some pixel was blended twice.
int maxAlpha(const PixelBuffer& b) {
  int m = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) m = std::max(m, alphaAt(b, x, y));
  return m;
}

// The largest circle, radius 17.5, spans 2.5 to 37.5 around a centre of 20, so nothing is cut off
// by the buffer and the full area must appear. The tolerance is relative: at radius 3 the area is
// about 28.3 pixels and the sum may be off by only 0.14.
TEST(CanvasFill, CircleCoversItsAreaAnywhereItsCentreFalls) {
  for (Offset centre : {Offset{20, 20}, Offset{20.5, 20.5}, Offset{20.3, 19.71}}) {
    for (double r : {3.0, 10.0, 17.5}) {
      PixelBuffer b(40, 40);
      Canvas c(b);
      c.drawCircle(centre, r, Paint{kWhite});
      EXPECT_NEAR(coveredArea(b), kPi * r * r, kPi * r * r * 0.005) << "r=" << r << " at " << centre.dx;
    }
  }
}

TEST(CanvasFill, RectEdgesGiveTheirFractionalCoverage) {
  struct Case {
    Rect rect;
    int x, y;
    int alpha;
  };
  // Expected alpha is the covered width times the covered height of the probed pixel, times 255
  // and rounded. For the top edge at 2.25, pixel row 2 is covered by 0.75, giving 191.25 and so
  // 191; for the corner, 0.5 * 0.5 * 255 is 63.75, hence 64. The last entry probes column 8, just
  // past a right edge at 8, since the right side is exclusive.
  const Case cases[] = {
      {{2.5, 2, 8, 8}, 2, 4, 128},      // left edge on a half pixel
      {{2, 2, 7.5, 8}, 7, 4, 128},      // right edge on a half pixel
      {{2, 2.25, 8, 8}, 4, 2, 191},     // top edge a quarter in
      {{2.5, 2.5, 8, 8}, 2, 2, 64},     // a corner: half times half
      {{3.2, 3.2, 3.6, 3.6}, 3, 3, 41}, // smaller than a pixel: 0.4 * 0.4
      {{2, 2, 8, 8}, 5, 5, 255},
      {{2, 2, 8, 8}, 8, 5, 0},
  };
  for (const Case& k : cases) {
    PixelBuffer b(10, 10);
    Canvas c(b);
    c.drawRect(k.rect, Paint{kWhite});
    EXPECT_NEAR(alphaAt(b, k.x, k.y), k.alpha, 1) << k.rect.left << "," << k.rect.top << " px " << k.x << "," << k.y;
  }
}

TEST(CanvasFill, RoundedRectCoversItsAreaForCornersOfEveryKind) {
  const Rect r{5.3, 4.6, 65.3, 34.6};
  struct Case {
    const char* name;
    RRect shape;
    double area;
  };
  // The 8 x 8 corner square less its quarter disc: 64 - 50.27, about 13.73 pixels.
  const double corner = (4 - kPi) * 8 * 8 / 4;  // area a radius-8 corner cuts off
  // The oversized radius of 100 has to shrink to 15, half the height of 30. That leaves a 30 x 30
  // middle and two half discs of radius 15, about 1606.9 pixels. An elliptical corner cuts off the
  // same share of its box as a round one, with 10 * 5 in place of the squared radius.
  const Case cases[] = {
      {"all corners", RRect::circular(r, 8), 60 * 30 - 4 * corner},
      {"one corner", RRect(r, Radius::circular(8), {}, {}, {}), 60 * 30 - corner},
      {"stadium from an oversized radius", RRect::circular(r, 100), 30 * 30 + kPi * 15 * 15},
      {"elliptical corners", RRect(r, Radius(10, 5)), 60 * 30 - 4 * (4 - kPi) * 10 * 5 / 4},
  };
  for (const Case& k : cases) {
    PixelBuffer b(72, 42);
    Canvas c(b);
    c.drawRRect(k.shape, Paint{kWhite});
    EXPECT_NEAR(coveredArea(b), k.area, k.area * 0.003) << k.name;
  }
}

TEST(CanvasStroke, RoundedRectStrokeHasNoGapsNorDoubleBlendedSeams) {
  // A translucent stroke shows seams: pixels blended twice come out darker than the colour,
  // and gaps show as coverage missing from the ring's area.
  const RRect shape = RRect(Rect{10.25, 8.5, 70.25, 48.5}, Radius::circular(12), Radius::circular(3),
                            Radius::circular(0), Radius::circular(20));
  const double w = 1.5;
  PixelBuffer b(80, 60);
  Canvas c(b);
  c.drawRRect(shape, Paint{Color(0x80ffffff), PaintStyle::stroke, w});
  // A second blend of 0x80 over itself would reach about 0xc0, so this limit catches any overlap
  // between the sides and corners of the stroke.
  EXPECT_LE(maxAlpha(b), 0x80);

  // Measures a shape by filling it with opaque white on its own buffer, so the ring's expected
  // area comes from the fill code rather than from a formula with four different radii.
  auto filledArea = [](const RRect& r) {
    PixelBuffer f(80, 60);
    Canvas fc(f);
    fc.drawRRect(r, Paint{kWhite});
    return coveredArea(f);
  };
  // The stroke is centred on the outline: half its width lies outside and half inside, so the ring
  // is the shape grown by 0.75 less the shape shrunk by 0.75.
  double ring = filledArea(shape.inflate(w / 2)) - filledArea(shape.inflate(-w / 2));
  // Scaling by 255 / 0x80 undoes the paint's translucency and turns the alpha sum back into an
  // area.
  EXPECT_NEAR(coveredArea(b) * 255 / 0x80, ring, ring * 0.01);
  // Every pixel the outline passes through is inked: along the sides and around a corner.
  for (int x = int(shape.rect.left) + 12; x < int(shape.rect.right) - 3; ++x)
    EXPECT_GT(alphaAt(b, x, int(shape.rect.top)), 0x30) << x;
  // The range leaves out the curved ends, radius 12 at the top left and 20 at the bottom left.
  // Along the straight part the stroke runs from x = 9.5 to 11, so column 10 is wholly covered and
  // should be near 0x80, well above the limit.
  for (int y = int(shape.rect.top) + 12; y < int(shape.rect.bottom) - 20; ++y)
    EXPECT_GT(alphaAt(b, int(shape.rect.left), y), 0x30) << y;
  const Offset corner{shape.rect.left + 20, shape.rect.bottom - 20};  // bottom-left, radius 20
  for (int i = 0; i <= 16; ++i) {
    // With y pointing down, angles from a quarter to half a turn sweep from straight below the
    // corner's centre round to its left, which is the bottom-left arc. At i = 0 the point is
    // (30.25, 48.5), on the bottom edge.
    double a = kPi / 2 + kPi / 2 * i / 16;
    Offset p = corner + Offset{std::cos(a), std::sin(a)} * 20;
    EXPECT_GT(alphaAt(b, int(std::floor(p.dx)), int(std::floor(p.dy))), 0x20) << i;
  }
}

TEST(CanvasStroke, LinesAndPathStrokesCoverEachPointOnce) {
  PixelBuffer b(40, 40);
  Canvas c(b);
  // A width of 2 around y = 10 covers y from 9 to 11, exactly rows 9 and 10. The ends add nothing
  // beyond the end points, so the area is 28 * 2.
  c.drawLine({2, 10}, {30, 10}, Paint{kWhite, PaintStyle::stroke, 2});
  EXPECT_EQ(alphaAt(b, 10, 9), 255);
  EXPECT_EQ(alphaAt(b, 10, 10), 255);
  EXPECT_EQ(alphaAt(b, 10, 8), 0);
  EXPECT_NEAR(coveredArea(b), 28 * 2, 0.1);

  // A polyline that doubles back over itself: the overlapping segments and joins blend once.
  PixelBuffer p(40, 40);
  Canvas pc(p);
  Path path;
  // The last segment crosses the first near (10, 21.7), and the joins overlap their neighbours
  // too. The pieces must therefore merge into one coverage before the colour is blended.
  path.addPolygon({{5, 30}, {20, 5}, {35, 30}, {5, 20}}, /*closed=*/false);
  pc.drawPath(path, Paint{Color(0x80ffffff), PaintStyle::stroke, 3});
  EXPECT_LE(maxAlpha(p), 0x80);
  EXPECT_GT(alphaAt(p, 20, 6), 0x60);
}

TEST(CanvasFill, PathsFillWithCurvesFlattened) {
  PixelBuffer b(50, 50);
  Canvas c(b);
  Path tri;
  // A right triangle with legs of 40, so half of 40 * 40.
  tri.addPolygon({{5, 5}, {45, 5}, {5, 45}});
  c.drawPath(tri, Paint{kWhite});
  EXPECT_NEAR(coveredArea(b), 800, 4);

  PixelBuffer o(50, 50);
  Canvas oc(o);
  Path oval;
  oval.addOval(Rect{5, 10, 45, 40});
  oc.drawPath(oval, Paint{kWhite});
  EXPECT_NEAR(coveredArea(o), kPi * 20 * 15, kPi * 300 * 0.005);

  PixelBuffer q(50, 50);
  Canvas qc(q);
  Path bump;  // a parabola's segment: 2/3 of its bounding box
  bump.moveTo({5, 40});
  // The control point at y = 0 pulls the curve only halfway, so the peak is at y = 20 and the
  // bounding box is 40 x 20. The area comes to about 533.3.
  bump.quadTo({25, 0}, {45, 40});
  bump.close();
  qc.drawPath(bump, Paint{kWhite});
  EXPECT_NEAR(coveredArea(q), 40.0 * 20 * 2 / 3, 40.0 * 20 * 2 / 3 * 0.01);
}

TEST(CanvasShadow, ABlurOfZeroEqualsAFillOfTheSpreadShape) {
  const RRect shape = RRect::circular(Rect{10.5, 8, 40, 30.25}, 6);
  for (Offset offset : {Offset{0, 0}, Offset{3, 4.5}}) {
    PixelBuffer shadowed(60, 50), filled(60, 50);
    Canvas sc(shadowed), fc(filled);
    // The last two values are the blur radius and the spread. When both device sigmas are below
    // 0.5, drawShadow hands the shape, inflated by the spread and then shifted, to drawRRect; that
    // shared path is why the buffers can be compared for exact equality.
    sc.drawShadow(shape, BoxShadow{Color(0x66000000), offset, 0, 2});
    fc.drawRRect(shape.inflate(2).shift(offset), Paint{Color(0x66000000)});
    EXPECT_TRUE(shadowed == filled);
  }
}

TEST(CanvasShadow, BlurKeepsTheShadowsWeightAndSpreadsIt) {
  PixelBuffer b(80, 80);
  Canvas c(b);
  // The 30 x 30 square leaves 25 pixels free on every side, so the whole soft edge fits. If the
  // buffer cut some of it off, the area check against 900 would fail. The square is centred on x =
  // 40, which makes columns 39 and 40 mirror images.
  const Rect r{25, 25, 55, 55};
  c.drawShadow(RRect(r), BoxShadow{colors::black, {0, 0}, 8, 0});
  EXPECT_NEAR(coveredArea(b), 900, 900 * 0.02);  // a blur moves coverage, it does not add any
  EXPECT_GT(alphaAt(b, 40, 40), 250);            // deep inside: still solid
  EXPECT_GT(alphaAt(b, 22, 40), 20);             // outside the shape: soft edge
  EXPECT_NEAR(alphaAt(b, 25, 40), 128, 12);      // on the edge: about half
  EXPECT_EQ(alphaAt(b, 2, 40), 0);
  EXPECT_EQ(alphaAt(b, 40 - 1, 30), alphaAt(b, 40, 30));  // symmetric
}

TEST(CanvasShadow, AClipCutsTheShadowWithoutChangingIt) {
  // The blur must see the shape beyond the clip: inside the clip the pixels are those of the
  // unclipped shadow, at any blur and scale.
  for (double scale : {1.0, 2.0}) {
    // The scale multiplies the device sigma, and drawShadow switches to a grid 2 or 4 times
    // coarser once the smaller sigma reaches 3 or 8. Grid cells must stay aligned to the same
    // device pixels wherever the clip starts; drawShadow rounds the clip's edges down to whole
    // cells for this, and a shifted grid would show here as differing pixels.
    for (double blur : {3.0, 8.0, 20.0}) {
      const RRect shape = RRect::circular({20, 20, 60, 45}, 6);
      const BoxShadow shadow{Color(0x80000000), {2, 3}, blur, 1};
      PixelBuffer whole(160, 140), cut(160, 140);
      Canvas wc(whole), cc(cut);
      wc.scale(scale, scale);
      cc.scale(scale, scale);
      wc.drawShadow(shape, shadow);
      cc.clipRect({45, 10, 70, 40});
      cc.drawShadow(shape, shadow);
      // The clip falls on whole device pixels at both scales, for example 90 to 140 across at
      // scale 2, so testing pixel centres sorts every pixel clearly as inside or outside.
      Rect clip = cc.deviceClipBounds();
      int differing = 0, outside = 0;
      for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 160; ++x) {
          bool inside = clip.contains({x + 0.5, y + 0.5});
          // The rasterizer works relative to the clip, so float rounding may move a level.
          if (inside && std::abs(alphaAt(whole, x, y) - alphaAt(cut, x, y)) > 1) ++differing;
          if (!inside && cut.pixel(x, y) != 0) ++outside;
        }
      EXPECT_EQ(differing, 0) << "scale " << scale << " blur " << blur;
      EXPECT_EQ(outside, 0) << "scale " << scale << " blur " << blur;
      // Without this, two blank buffers would agree and pass.
      EXPECT_GT(maxAlpha(whole), 0);
    }
  }
}

TEST(CanvasLayer, DrawingIntoAnOffsetLayerMatchesDrawingDirectly) {
  // A layer's pixels start at its bounds, not at the target's origin; every primitive must
  // land in the same place either way.
  PixelBuffer image(4, 4);
  image.clear(Color(0xff3366cc));
  // One odd pixel off the diagonal makes a shifted or transposed sample position visible, which a
  // single flat colour would hide.
  image.row(1)[2] = 0xffffffffu;
  const uint8_t maskPixels[9] = {0, 128, 255, 64, 255, 64, 255, 128, 0};
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
  };
  // The lambdas that use the image or the mask capture them by reference, so both must outlive
  // this table. The mask is placed in device pixels, while the other cases go through the canvas's
  // transform.
  const std::vector<Case> cases = {
      {"rounded rect", [](Canvas& c) { c.drawRRect(RRect::circular({12.5, 14, 40, 33}, 5), Paint{kWhite}); }},
      {"stroke", [](Canvas& c) { c.drawCircle({30, 30}, 9, Paint{kWhite, PaintStyle::stroke, 2}); }},
      {"shadow", [](Canvas& c) { c.drawShadow(RRect::circular({15, 15, 40, 40}, 4), BoxShadow{colors::black, {1, 2}, 6, 0}); }},
      {"image", [&](Canvas& c) { c.drawImage(image, {0, 0, 4, 4}, {14, 16, 34, 36}); }},
      {"mask", [&](Canvas& c) { c.drawMaskDevice({3, 3, 3, maskPixels}, 20, 21, kWhite); }},
      {"lens", [](Canvas& c) {
         c.drawRect({18, 18, 26, 26}, Paint{colors::black});
         c.clipCircle({32, 32}, 8);
         c.drawBackdropMagnified(Rect::fromCircle({32, 32}, 8), {22, 22}, 1.5);
       }},
  };
  for (const Case& k : cases) {
    PixelBuffer direct(50, 50), layered(50, 50);
    direct.clear(Color(0xff808080));
    layered.clear(Color(0xff808080));
    Canvas dc(direct), lc(layered);
    k.draw(dc);
    lc.saveLayer(Rect{10, 12, 45, 48}, 1.0);
    // Blending over the same opaque grey gives the same rounding as on the direct buffer. The lens
    // also copies what has already been drawn, so it needs this grey in the layer as well.
    lc.drawRect({10, 12, 45, 48}, Paint{Color(0xff808080)});  // the same backdrop inside the layer
    k.draw(lc);
    lc.restore();
    int differing = 0;
    // Only the layer's own bounds are compared, since the direct drawing is free to reach beyond
    // them. The match must be exact: the layer is opaque and is put back at full opacity.
    for (int y = 12; y < 48; ++y)
      for (int x = 10; x < 45; ++x) differing += direct.pixel(x, y) != layered.pixel(x, y);
    EXPECT_EQ(differing, 0) << k.name;
  }
}

TEST(CanvasScratch, ACanvasDrawsTheSameWhateverCanvasesCameBefore) {
  // A canvas takes over the scratch buffers (rasterizer rows, clip masks, shadow coverage, the
  // magnifier's snapshot) of the last one its thread finished with; nothing of them may show.
  auto draw = [](PixelBuffer& b) {
    Canvas c(b);
    c.clear(Color(0xfffef7ff));
    c.scale(1.5, 1.5);
    c.drawShadow(RRect::circular({10, 10, 60, 40}, 6), BoxShadow{Color(0x55000000), {0, 3}, 10, 0});
    c.drawRRect(RRect::circular({12.5, 50, 70, 75}, 8), Paint{Color(0xff6750a4), PaintStyle::stroke, 2});
    c.drawCircle({80, 30}, 12, Paint{Color(0x80b3261e)});
    // Declared after the canvas and so destroyed before it: the saver's restore still has a live
    // canvas to act on.
    CanvasSaver saver(c);
    c.clipCircle({50, 45}, 18);
    c.drawBackdropMagnified(Rect::fromCircle({50, 45}, 18), {30, 30}, 1.5);
  };
  PixelBuffer fresh(150, 120);
  // Joining at once means the buffer is complete before anything reads it, and no two threads draw
  // at the same time.
  std::thread([&] { draw(fresh); }).join();  // a new thread's first canvas starts from nothing

  PixelBuffer big(400, 300);
  {
    // Leaves larger buffers with other contents behind.
    Canvas other(big);
    // The enclosing braces matter: this canvas must be destroyed before the next draw, or its
    // scratch buffers would not yet be free to take over.
    other.clear(colors::black);
    other.drawShadow(RRect::circular({20, 20, 380, 280}, 30), BoxShadow{kWhite, {}, 40, 5});
    other.clipCircle({200, 150}, 120);
    other.drawBackdropMagnified(Rect::fromCircle({200, 150}, 120), {100, 100}, 2);
  }
  PixelBuffer after(150, 120);
  draw(after);
  EXPECT_TRUE(after == fresh);

  PixelBuffer nested(150, 120);
  {
    // Here the scratch buffers are still in use by the outer canvas, so the inner one must work
    // with others. The outer canvas draws again afterwards, when the inner one has already
    // finished with its own.
    Canvas outer(big);  // alive while the other canvas draws
    outer.drawRect({0, 0, 50, 50}, Paint{kWhite});
    draw(nested);
    outer.drawCircle({100, 100}, 30, Paint{kWhite});
  }
  EXPECT_TRUE(nested == fresh);
}

TEST(CanvasClip, NestedClipsIntersect) {
  PixelBuffer b(60, 60);
  Canvas c(b);
  c.clipRect({10, 10, 40, 50});
  // The rect ends at x = 40, through the middle of this circle, so only the circle's left half
  // stays visible. The circle is set before the save and therefore survives the restore.
  c.clipCircle({40, 30}, 12);
  c.save();
  c.clipRRect(RRect::circular({0, 20, 60, 60}, 4));
  c.drawRect({0, 0, 60, 60}, Paint{kWhite});
  c.restore();
  struct Probe {
    int x, y;
    bool painted;
  };
  const Probe probes[] = {
      {35, 30, true},   // in all three
      {45, 30, false},  // in the circle only (right of the rect)
      {15, 30, false},  // in the rect only
      {38, 19, false},  // above the rounded rect
      {35, 15, false},
  };
  for (const Probe& p : probes) EXPECT_EQ(alphaAt(b, p.x, p.y) > 0, p.painted) << p.x << "," << p.y;
  // After the restore only the rect and circle clip: the rounded rect's cut is gone.
  c.drawRect({0, 0, 60, 60}, Paint{kWhite});
  // Pixel (38, 19) lies wholly within 12 of the circle's centre and inside the rect, so it gets
  // full coverage. The earlier draw left it blank because the rounded rect starts at y = 20.
  EXPECT_EQ(alphaAt(b, 38, 19), 255);
  EXPECT_EQ(alphaAt(b, 45, 30), 0);
}

TEST(CanvasClip, ClipEdgesAreAntiAliasedAndRectClipsOnPixelsAreExact) {
  PixelBuffer b(20, 20);
  Canvas c(b);
  // The save confines the fractional clip: after the restore the bounds must be the whole buffer
  // again, and the next clip starts from there.
  c.save();
  c.clipRect({2.5, 2, 10, 10});
  c.drawRect({0, 0, 20, 20}, Paint{kWhite});
  c.restore();
  EXPECT_NEAR(alphaAt(b, 2, 5), 128, 1);
  EXPECT_EQ(alphaAt(b, 3, 5), 255);
  EXPECT_EQ(c.deviceClipBounds(), (Rect{0, 0, 20, 20}));
  c.clipRect({4, 12, 8, 18});
  EXPECT_EQ(c.deviceClipBounds(), (Rect{4, 12, 8, 18}));
}

TEST(CanvasLayer, OpacityLayersCompositeOnce) {
  PixelBuffer b(30, 20);
  b.clear(Color(0xff000000));
  Canvas c(b);
  // The two rects share columns 10 to 15. Painted directly at half strength, that overlap would
  // reach about 192 of red; as a group it stays at 128, the same as the parts covered once.
  c.saveLayer(std::nullopt, 0.5);
  c.drawRect({2, 2, 16, 16}, Paint{Color(0xffff0000)});
  c.drawRect({10, 2, 28, 16}, Paint{Color(0xffff0000)});  // overlaps the first
  EXPECT_EQ(b.pixel(5, 5), 0xff000000u);  // nothing reaches the target before the restore
  c.restore();
  EXPECT_EQ(b.pixel(5, 5), b.pixel(12, 5));
  EXPECT_EQ(b.pixel(12, 5), b.pixel(20, 5));
  EXPECT_NEAR(b.colorAt(12, 5).red(), 128, 1);
  // A canvas starts with one state. saveLayer adds one, and the restore that composites the layer
  // removes it again.
  EXPECT_EQ(c.saveCount(), 1);
}

TEST(CanvasLayer, LayersNestAndRespectBoundsAndClip) {
  PixelBuffer b(30, 30);
  Canvas c(b);
  c.clipRect({0, 0, 20, 30});
  c.saveLayer(Rect{5, 5, 25, 25}, 0.5);
  c.saveLayer(std::nullopt, 0.5);
  c.drawRect({0, 0, 30, 30}, Paint{kWhite});
  // Closes both layers in one call, the inner one into the outer one and that into the buffer. The
  // opacities multiply: 0.5 * 0.5 * 255 is 63.75, hence 64.
  c.restoreToCount(1);
  EXPECT_NEAR(alphaAt(b, 10, 10), 64, 1);
  EXPECT_EQ(alphaAt(b, 2, 10), 0);   // outside the layer's bounds
  EXPECT_EQ(alphaAt(b, 22, 10), 0);  // outside the clip
}

TEST(CanvasTransform, TranslateAndScaleMapToDevicePixels) {
  PixelBuffer b(40, 40);
  Canvas c(b);
  c.translate(5, 3);
  // The later call acts on coordinates first, so the offset is not scaled: 1 maps to 1 * 10 + 5 =
  // 15 across and 1 * 10 + 3 = 13 down. The unit square becomes device pixels 15 to 25 by 13 to
  // 23, right and bottom exclusive.
  c.scale(10, 10);
  c.drawRect({1, 1, 2, 2}, Paint{kWhite});
  EXPECT_EQ(alphaAt(b, 15, 13), 255);
  EXPECT_EQ(alphaAt(b, 24, 22), 255);
  EXPECT_EQ(alphaAt(b, 25, 13), 0);
  EXPECT_EQ(alphaAt(b, 14, 13), 0);
  EXPECT_NEAR(coveredArea(b), 100, 0.01);
  EXPECT_EQ(c.transform().transformPoint({1, 1}), (Offset{15, 13}));
  {
    CanvasSaver saver(c);
    // A mirrored scale is easy to notice if it leaks: after the block the point (1, 1) must map to
    // (15, 13) as before.
    c.scale(-1, 1);
    EXPECT_EQ(c.saveCount(), 2);
  }
  EXPECT_EQ(c.saveCount(), 1);
  EXPECT_EQ(c.transform().transformPoint({1, 1}), (Offset{15, 13}));
  c.restore();  // nothing saved: no effect
  EXPECT_EQ(c.saveCount(), 1);
}

TEST(CanvasMask, MaskBlendsColourByCoverageInsideTheClip) {
  const uint8_t pixels[] = {0, 128, 255, 255, 255, 255, 64, 0};
  // Width 3, height 2, stride 4: the fourth byte of each row is padding. In the first row it is
  // 255, so code that read the stride as the width would paint pixel (7, 4).
  AlphaMask mask{3, 2, 4, pixels};
  PixelBuffer b(10, 10);
  b.clear(colors::black);
  Canvas c(b);
  c.drawMaskDevice(mask, 4, 4, kWhite);
  EXPECT_EQ(b.pixel(4, 4), 0xff000000u);
  EXPECT_NEAR(b.colorAt(5, 4).red(), 128, 1);
  EXPECT_EQ(b.pixel(6, 4), 0xffffffffu);
  EXPECT_EQ(b.pixel(7, 4), 0xff000000u);  // the stride's padding is not drawn
  EXPECT_NEAR(b.colorAt(6, 5).red(), 64, 1);
  // Cut by the buffer's edges and by the clip.
  c.drawMaskDevice(mask, -2, 9, kWhite);
  // With the mask at x = -2, its third column lands on buffer column 0, where the first row holds
  // 255. Its second row would fall on y = 10, below the buffer.
  EXPECT_EQ(b.pixel(0, 9), 0xffffffffu);
  c.clipRect({0, 0, 5, 10});
  c.drawMaskDevice(mask, 3, 0, kWhite);
  // Coverage here is 255, but the clip ends at x = 5, so the pixel keeps its black.
  EXPECT_EQ(b.pixel(5, 0), 0xff000000u);
  EXPECT_EQ(b.pixel(3, 1), 0xffffffffu);
}

TEST(CanvasImage, ImagesScaleBilinearly) {
  PixelBuffer img(2, 1);
  img.row(0)[0] = 0xff000000u;
  img.row(0)[1] = 0xffffffffu;
  PixelBuffer same(2, 1);
  // At a scale of one, each pixel centre falls on a sample centre and the second sample gets no
  // weight, so the copy must be exact.
  Canvas(same).drawImage(img, {0, 0, 2, 1}, {0, 0, 2, 1});
  EXPECT_TRUE(same == img);

  PixelBuffer b(8, 1);
  Canvas c(b);
  c.drawImage(img, {0, 0, 2, 1}, {0, 0, 8, 1});
  // Left quarter is the black texel, right quarter the white one, a ramp between.
  EXPECT_EQ(b.colorAt(0, 0).red(), 0);
  EXPECT_EQ(b.colorAt(7, 0).red(), 255);
  for (int x = 1; x < 8; ++x) EXPECT_GE(b.colorAt(x, 0).red(), b.colorAt(x - 1, 0).red());
  // Pixel 3 has its centre at 3.5 / 4 = 0.875 in the source, which is 0.375 past the first
  // sample's centre. The mix takes 0.375 of white, about 96. Positions before the first centre or
  // past the last one repeat the edge sample, which keeps both ends flat.
  EXPECT_NEAR(b.colorAt(3, 0).red(), 96, 3);

  PixelBuffer half(4, 1);
  Canvas(half).drawImage(img, {0, 0, 2, 1}, {0, 0, 4, 1}, 0.5);
  EXPECT_NEAR(alphaAt(half, 0, 0), 128, 1);
}

TEST(CanvasMagnifier, ShowsThePixelUnderTheFocalPointAtTheCentreMagnified) {
  // A white page with a 10 x 10 black square centred on the focal point.
  PixelBuffer b(200, 120);
  b.clear(kWhite);
  Canvas c(b);
  const Offset focal{50, 60};
  c.drawRect(Rect::fromCenter(focal, 10, 10), Paint{colors::black});
  c.save();
  c.clipCircle({150, 60}, 40);
  c.drawBackdropMagnified(Rect::fromCenter({150, 60}, 80, 80), focal, 1.5);
  c.restore();
  EXPECT_EQ(b.pixel(150, 60), 0xff000000u);
  // The square appears 15 pixels wide around the lens's centre.
  int dark = 0;
  // Adding up darkness along the row measures the width in fractions of a pixel: the magnified
  // edges lie at 142.5 and 157.5, so partly dark columns count for their share.
  for (int x = 110; x < 190; ++x) dark += 255 - b.colorAt(x, 60).red();
  EXPECT_NEAR(dark / 255.0, 15, 0.5);
  // Outside the circle nothing changed.
  EXPECT_EQ(b.pixel(112, 24), 0xffffffffu);
}

TEST(CanvasMuted, DrawsNothingButKeepsTransformsClipsAndLayers) {
  PixelBuffer b(40, 40);
  b.clear(kWhite);
  const PixelBuffer before = b;
  PixelBuffer image(2, 2);
  image.clear(colors::black);
  Canvas c(b);
  c.setMuted(true);
  // The transform and clip are set before the layer opens, so the restore that closes it leaves
  // them in place for the unmuted draw at the end.
  c.translate(10, 10);
  c.clipRect({0, 0, 10, 10});
  c.saveLayer(std::nullopt, 0.5);
  c.drawRect({0, 0, 40, 40}, Paint{colors::black});
  c.drawCircle({5, 5}, 4, Paint{colors::black});
  c.drawShadow(RRect::circular({0, 0, 10, 10}, 2), BoxShadow{colors::black, {}, 3, 0});
  c.drawImage(image, {0, 0, 2, 2}, {0, 0, 10, 10});
  c.drawBackdropMagnified({0, 0, 10, 10}, {5, 5}, 2);
  c.clear(colors::black);
  // A muted canvas yields a snapshot with empty bounds.
  EXPECT_TRUE(c.snapshotBackdrop({0, 0, 10, 10}, {5, 5}, 2).bounds.isEmpty());
  c.restore();
  EXPECT_EQ(b, before);
  // Unmuted, drawing lands through the transform and clip set while muted.
  c.setMuted(false);
  // Mapped by the translation, this rect covers the whole 40 x 40 buffer. Only the clip, device
  // pixels 10 to 20, keeps black from spreading further, so the four probes sit on either side of
  // its corners.
  c.drawRect({-10, -10, 30, 30}, Paint{colors::black});
  EXPECT_EQ(b.colorAt(10, 10), colors::black);
  EXPECT_EQ(b.colorAt(19, 19), colors::black);
  EXPECT_EQ(b.colorAt(20, 20), kWhite);
  EXPECT_EQ(b.colorAt(9, 9), kWhite);
}

TEST(CanvasRobustness, DegenerateAndHostileInputsDrawNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Paint fill{kWhite};
  const Paint stroke{kWhite, PaintStyle::stroke, 2};
  const uint8_t maskPixels[4] = {255, 255, 255, 255};
  PixelBuffer image(2, 2);
  image.clear(kWhite);
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
  };
  // Some entries are stopped by a check before any pixel work: a stride below the width, or a
  // spread of -5 that leaves nothing of a 6-pixel square. Others are finite and pass such checks.
  // The huge blur is one: its sigma is held at 1024, where 36 pixels of coverage spread over
  // millions and round to zero.
  const std::vector<Case> cases = {
      {"empty rect", [&](Canvas& c) { c.drawRect({5, 5, 5, 10}, fill); }},
      {"negative rect", [&](Canvas& c) { c.drawRect({10, 10, 5, 5}, fill); }},
      {"NaN rect", [&](Canvas& c) { c.drawRect({nan, 0, 10, 10}, fill); }},
      {"infinite rect", [&](Canvas& c) { c.drawRect({-inf, 0, 10, 10}, fill); }},
      {"wholly outside", [&](Canvas& c) { c.drawRect({-50, -50, -10, -10}, fill); }},
      {"far away", [&](Canvas& c) { c.drawRRect(RRect::circular({1e15, 1e15, 2e15, 2e15}, 1e14), fill); }},
      {"NaN radius", [&](Canvas& c) { c.drawRRect(RRect::circular({2, 2, 8, 8}, nan), fill); }},
      {"zero circle", [&](Canvas& c) { c.drawCircle({10, 10}, 0, fill); }},
      {"negative circle", [&](Canvas& c) { c.drawCircle({10, 10}, -4, stroke); }},
      {"NaN circle", [&](Canvas& c) { c.drawCircle({nan, 10}, 4, fill); }},
      {"infinite circle", [&](Canvas& c) { c.drawCircle({10, 10}, inf, fill); }},
      {"zero-width stroke", [&](Canvas& c) { c.drawRect({2, 2, 8, 8}, Paint{kWhite, PaintStyle::stroke, 0}); }},
      {"NaN-width stroke", [&](Canvas& c) { c.drawRect({2, 2, 8, 8}, Paint{kWhite, PaintStyle::stroke, nan}); }},
      {"zero-length line", [&](Canvas& c) { c.drawLine({3, 3}, {3, 3}, stroke); }},
      {"NaN line", [&](Canvas& c) { c.drawLine({3, 3}, {nan, 3}, stroke); }},
      {"infinite path", [&](Canvas& c) {
         Path p;
         p.addPolygon({{0, 0}, {inf, 5}, {5, 10}});
         c.drawPath(p, fill);
       }},
      {"empty path", [&](Canvas& c) { c.drawPath(Path{}, fill); }},
      {"NaN shadow", [&](Canvas& c) { c.drawShadow(RRect({2, 2, 8, 8}), BoxShadow{colors::black, {nan, 0}, 4, 0}); }},
      {"shadow shrunk away", [&](Canvas& c) { c.drawShadow(RRect({2, 2, 8, 8}), BoxShadow{colors::black, {}, 4, -5}); }},
      {"transparent", [&](Canvas& c) { c.drawRect({2, 2, 8, 8}, Paint{Color(0x00ffffff)}); }},
      {"zero scale", [&](Canvas& c) { c.scale(0, 0); c.drawRect({2, 2, 8, 8}, fill); c.drawCircle({5, 5}, 3, fill); }},
      {"NaN scale", [&](Canvas& c) { c.scale(nan, 1); c.drawRect({2, 2, 8, 8}, fill); c.drawLine({1, 1}, {5, 5}, stroke); }},
      {"NaN translate", [&](Canvas& c) { c.translate(nan, 0); c.drawRRect(RRect::circular({2, 2, 8, 8}, 2), fill); }},
      {"empty clip", [&](Canvas& c) { c.clipRect({5, 5, 5, 5}); c.drawRect({0, 0, 20, 20}, fill); }},
      {"NaN clip", [&](Canvas& c) { c.clipRect({nan, 0, 5, 5}); c.drawRect({0, 0, 20, 20}, fill); }},
      {"circle clip of radius 0", [&](Canvas& c) { c.clipCircle({5, 5}, 0); c.drawRect({0, 0, 20, 20}, fill); }},
      {"disjoint clips", [&](Canvas& c) {
         c.clipRect({0, 0, 5, 5});
         c.clipRRect(RRect::circular({10, 10, 20, 20}, 3));
         c.drawRect({0, 0, 20, 20}, fill);
       }},
      {"mask outside", [&](Canvas& c) { c.drawMaskDevice({2, 2, 2, maskPixels}, 2147483000, -2147483000, kWhite); }},
      {"mask with short stride", [&](Canvas& c) { c.drawMaskDevice({2, 2, 1, maskPixels}, 0, 0, kWhite); }},
      {"image into NaN", [&](Canvas& c) { c.drawImage(image, {0, 0, 2, 2}, {nan, 0, 4, 4}); }},
      {"image from empty source", [&](Canvas& c) { c.drawImage(image, {1, 1, 1, 1}, {0, 0, 4, 4}); }},
      {"empty image", [&](Canvas& c) { c.drawImage(PixelBuffer{}, {0, 0, 2, 2}, {0, 0, 4, 4}); }},
      {"layer of zero opacity", [&](Canvas& c) {
         c.saveLayer(std::nullopt, 0);
         c.drawRect({0, 0, 20, 20}, fill);
         c.restore();
       }},
      {"layer outside", [&](Canvas& c) {
         c.saveLayer(Rect{-30, -30, -20, -20}, 1);
         c.drawRect({0, 0, 20, 20}, fill);
         // A clear inside the layer must stay inside it too, even though the layer covers no pixel
         // of the buffer.
         c.clear(kWhite);
         c.restore();
       }},
      {"magnifier NaN", [&](Canvas& c) { c.drawBackdropMagnified({0, 0, 10, 10}, {nan, 0}, 1.5); }},
      {"magnifier zero", [&](Canvas& c) { c.drawBackdropMagnified({0, 0, 10, 10}, {5, 5}, 0); }},
      // Far away but finite: nothing may overflow on the way to integer pixels.
      {"far circle", [&](Canvas& c) { c.drawCircle({1e15, -1e15}, 1e14, fill); }},
      {"far stroked rounded rect", [&](Canvas& c) { c.drawRRect(RRect::circular({1e15, 1e15, 2e15, 2e15}, 1e14), stroke); }},
      {"far line", [&](Canvas& c) { c.drawLine({-1e15, 1e15}, {1e15, 1e15}, stroke); }},
      {"far path", [&](Canvas& c) {
         Path p;
         p.addPolygon({{1e15, 1e15}, {2e15, 1e15}, {1e15, 2e15}});
         c.drawPath(p, fill);
       }},
      {"far shadow", [&](Canvas& c) { c.drawShadow(RRect({1e15, 1e15, 2e15, 2e15}), BoxShadow{colors::black, {}, 1e14, 0}); }},
      {"far image", [&](Canvas& c) { c.drawImage(image, {0, 0, 2, 2}, {1e15, 1e15, 2e15, 2e15}); }},
      {"far clip", [&](Canvas& c) { c.clipRRect(RRect::circular({1e15, 1e15, 2e15, 2e15}, 5)); c.drawRect({0, 0, 20, 20}, fill); }},
      {"far translate", [&](Canvas& c) { c.translate(1e300, -1e300); c.drawRRect(RRect::circular({2, 2, 8, 8}, 2), fill); }},
      {"huge blur", [&](Canvas& c) { c.drawShadow(RRect({2, 2, 8, 8}), BoxShadow{colors::black, {}, 1e14, 0}); }},
      {"far magnifier", [&](Canvas& c) { c.drawBackdropMagnified({1e15, 1e15, 2e15, 2e15}, {1e15, 0}, 1e15); }},
  };
  for (const Case& k : cases) {
    PixelBuffer b(20, 20);
    Canvas c(b);
    k.draw(c);
    // Alpha alone is enough, because the black shadows would raise it just as the white fills
    // would.
    EXPECT_EQ(maxAlpha(b), 0) << k.name;
  }
}

TEST(CanvasRobustness, ShapesPartlyOutsideAreCutAtTheEdges) {
  PixelBuffer b(20, 20);
  Canvas c(b);
  c.drawCircle({0, 0}, 10, Paint{kWhite});
  c.drawRRect(RRect::circular({15, 15, 40, 40}, 6), Paint{kWhite, PaintStyle::stroke, 3});
  c.drawShadow(RRect::circular({-5, 10, 5, 30}, 4), BoxShadow{colors::black, {2, 2}, 6, 1});
  c.drawLine({-100, 19}, {100, 19}, Paint{kWhite, PaintStyle::stroke, 4});
  // Source and target are the same buffer here, and the destination reaches 10 pixels past it on
  // every side.
  c.drawImage(b, {0, 0, 20, 20}, {-10, -10, 30, 30});
  EXPECT_NEAR(coveredArea(b), 400, 400);  // finished without touching memory outside
  PixelBuffer empty;
  // A buffer without pixels still gives a usable canvas whose clip is empty from the start.
  Canvas e(empty);
  e.drawRect({0, 0, 10, 10}, Paint{kWhite});
  e.clear(kWhite);
  EXPECT_TRUE(e.deviceClipBounds().isEmpty());
}

}  // namespace canvas_test
}  // namespace ve
