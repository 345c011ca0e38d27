// Our rasterizer against Cairo's image backend, drawing the same UI-like scene into a buffer
// of the same size: 40 filled and 40 stroked rounded rects, 20 circles, 20 lines, 30 runs of
// glyph-sized coverage masks (14 to 22 px), 4 blurred shadows and one 230 x 230 circular lens
// that magnifies what lies beneath it. Run at 1280 x 720 and at 2560 x 1440 (scale 2).
//
// Each "ours" benchmark reports `vs_cairo`: its CPU time per scene divided by Cairo's, both
// measured in the same loop, scene by scene.
//
// Fairness notes. Cairo has no blur: its shadows are the shape drawn into an A8 surface,
// blurred by the same box-blur code we use, with the same shortcuts (a coarser grid for wide
// blurs, the straight part of a rounded rect computed once), scaled back up by a bilinear
// loop and painted through cairo_mask_surface. Text runs
// are the same precomputed A8 masks on both sides (drawMaskDevice / cairo_mask_surface).
//
// VE_BENCH_DUMP=<dir> draws every scene once (for a profiler) and writes both renderings of
// the 1x scene as PNGs for a visual check.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <ctime>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/blur.h"
#include "engine/graphics/canvas.h"
#include "engine/graphics/png.h"

namespace {

using namespace ve;

constexpr double kPi = 3.14159265358979323846;

// ---- The scene, as plain data both renderers draw -----------------------------------------

struct RoundBox {
  Rect rect;
  double radius;
  Color color;
  double strokeWidth;  // 0 for a fill
};
struct Circle {
  Offset centre;
  double radius;
  Color color;
};
struct Line {
  Offset a, b;
  double width;
  Color color;
};
struct Shadow {
  Rect rect;
  double radius;
  Offset offset;
  double blur;
  Color color;
};
struct GlyphMask {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  cairo_surface_t* cairo = nullptr;  // the same pixels as a Cairo A8 surface
};
struct TextRun {
  Offset origin;  // logical, baseline-left
  int sizeIndex;  // into the glyph sets
  int glyphs;
  Color color;
};
struct Scene {
  std::vector<Shadow> shadows;
  std::vector<RoundBox> boxes;
  std::vector<Circle> circles;
  std::vector<Line> lines;
  std::vector<TextRun> texts;
  Offset lensCentre{900, 300};
  double lensSize = 230;
  Offset lensFocus{400, 260};
};

struct Random {
  uint32_t state = 12345;
  double next() {  // [0, 1)
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1 << 24);
  }
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

Scene makeScene() {
  Scene s;
  Random r;
  const Color palette[] = {Color(0xff6750a4), Color(0xffe8def8), Color(0xfff3edf7), Color(0xff625b71),
                           Color(0xcc7d5260), Color(0x80b3261e), Color(0xff1d192b), Color(0xffd0bcff)};
  auto color = [&] { return palette[int(r.next() * 8)]; };
  for (int i = 0; i < 4; ++i) {
    Rect rect = Rect::fromLTWH(40 + i * 300, 40, 260, 140);
    s.shadows.push_back({rect, 12, {0, 4}, 12.0 + 2 * i, Color(0x55000000)});
  }
  for (int i = 0; i < 40; ++i) {
    double w = r.range(60, 240), h = r.range(32, 96);
    Rect rect = Rect::fromLTWH(r.range(0, 1280 - w), r.range(0, 720 - h), w, h);
    if (i < 4) rect = s.shadows[size_t(i)].rect;  // the cards the shadows belong to
    double radius = i % 5 == 0 ? h / 2 : r.range(4, 20);
    s.boxes.push_back({rect, radius, i < 4 ? Color(0xfffffbfe) : color(), 0});
  }
  for (int i = 0; i < 40; ++i) {
    double w = r.range(60, 240), h = r.range(32, 96);
    Rect rect = Rect::fromLTWH(r.range(0, 1280 - w), r.range(0, 720 - h), w, h);
    s.boxes.push_back({rect, r.range(4, 20), color(), r.range(1, 3)});
  }
  for (int i = 0; i < 20; ++i) s.circles.push_back({{r.range(20, 1260), r.range(20, 700)}, r.range(8, 40), color()});
  for (int i = 0; i < 20; ++i) {
    Offset a{r.range(0, 1280), r.range(0, 720)};
    double angle = r.range(0, 2 * kPi), len = r.range(40, 300);
    s.lines.push_back({a, a + Offset{std::cos(angle) * len, std::sin(angle) * len}, r.range(1, 4), color()});
  }
  for (int i = 0; i < 30; ++i)
    s.texts.push_back({{r.range(10, 900), r.range(30, 700)}, i % 5, int(r.range(12, 40)), color()});
  return s;
}

// Glyph-like coverage: an anti-aliased ring inside a box of about 0.55 em by 0.75 em.
GlyphMask makeGlyph(double px, int variant) {
  GlyphMask g;
  g.width = std::max(2, int(px * 0.55));
  g.height = std::max(2, int(px * 0.75));
  g.pixels.assign(size_t(g.width * g.height), 0);
  double cx = g.width / 2.0, cy = g.height / 2.0, rx = g.width * 0.4, ry = g.height * 0.42;
  double stroke = std::max(1.0, px * 0.09);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      double d = std::abs(std::sqrt(dx * dx + dy * dy) - 1.0) * std::min(rx, ry);
      if (variant % 3 == 1 && x + 0.5 > cx) d = std::min(d, std::abs(x + 0.5 - cx - rx * 0.5));
      double cov = std::clamp(stroke / 2 + 0.5 - d, 0.0, 1.0);
      g.pixels[size_t(y * g.width + x)] = uint8_t(cov * 255);
    }
  // Cairo's A8 rows are padded to its own stride.
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, g.width);
  g.cairo = cairo_image_surface_create(CAIRO_FORMAT_A8, g.width, g.height);
  cairo_surface_flush(g.cairo);
  unsigned char* dst = cairo_image_surface_get_data(g.cairo);
  for (int y = 0; y < g.height; ++y) std::copy_n(g.pixels.data() + y * g.width, g.width, dst + y * stride);
  cairo_surface_mark_dirty(g.cairo);
  return g;
}

// Glyph masks per text size (14, 16, 18, 20, 22 px) and a few variants, at a device scale.
struct Glyphs {
  std::vector<std::vector<GlyphMask>> bySize;
  explicit Glyphs(double scale) {
    for (int s = 0; s < 5; ++s) {
      std::vector<GlyphMask> set;
      for (int v = 0; v < 6; ++v) set.push_back(makeGlyph((14 + 2 * s) * scale, v));
      bySize.push_back(std::move(set));
    }
  }
  ~Glyphs() {
    for (auto& set : bySize)
      for (auto& g : set) cairo_surface_destroy(g.cairo);
  }
};

const Color kBackground(0xfffef7ff);

// ---- Ours -------------------------------------------------------------------------------

void drawOurs(PixelBuffer& target, const Scene& s, const Glyphs& glyphs, double scale) {
  Canvas c(target);
  c.clear(kBackground);
  c.scale(scale, scale);
  for (const Shadow& sh : s.shadows)
    c.drawShadow(RRect::circular(sh.rect, sh.radius), BoxShadow{sh.color, sh.offset, sh.blur, 0});
  for (const RoundBox& b : s.boxes) {
    Paint p{b.color, b.strokeWidth > 0 ? PaintStyle::stroke : PaintStyle::fill, b.strokeWidth};
    c.drawRRect(RRect::circular(b.rect, b.radius), p);
  }
  for (const Circle& ci : s.circles) c.drawCircle(ci.centre, ci.radius, Paint{ci.color});
  for (const Line& l : s.lines) c.drawLine(l.a, l.b, Paint{l.color, PaintStyle::stroke, l.width});
  for (const TextRun& t : s.texts) {
    const auto& set = glyphs.bySize[size_t(t.sizeIndex)];
    double x = t.origin.dx * scale;
    int baseline = int(std::lround(t.origin.dy * scale));
    for (int i = 0; i < t.glyphs; ++i) {
      const GlyphMask& g = set[size_t(i % set.size())];
      c.drawMaskDevice(AlphaMask{g.width, g.height, g.width, g.pixels.data()}, int(std::lround(x)), baseline - g.height,
                       t.color);
      x += g.width + scale;
    }
  }
  const double r = s.lensSize / 2;
  {
    CanvasSaver saver(c);
    c.clipCircle(s.lensCentre, r);
    c.drawBackdropMagnified(Rect::fromCircle(s.lensCentre, r), s.lensFocus, 1.5);
  }
  c.drawCircle(s.lensCentre, r - 1, Paint{Color(0xfff2eaf2), PaintStyle::stroke, 2});
}

// ---- Cairo ------------------------------------------------------------------------------

void setColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.red() / 255.0, c.green() / 255.0, c.blue() / 255.0, c.alpha() / 255.0);
}

void roundedRectPath(cairo_t* cr, const Rect& r, double radius) {
  radius = std::min({radius, r.width() / 2, r.height() / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.right - radius, r.top + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, r.right - radius, r.bottom - radius, radius, 0, kPi / 2);
  cairo_arc(cr, r.left + radius, r.bottom - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, r.left + radius, r.top + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void drawCairoShadow(cairo_t* cr, const Shadow& sh, double scale) {
  // The shape drawn into an A8 surface with room for the blur, blurred, then used as a mask for
  // the shadow colour. Like ours, a wide blur works on a grid 2 or 4 times coarser, scaled
  // back up by Cairo's bilinear filter.
  const double sigma = shadowSigmaForBlurRadius(sh.blur) * scale;
  const int f = sigma >= 8 ? 4 : sigma >= 3 ? 2 : 1;
  const double lowSigma = sigma / f;
  const int extent = blurExtent(lowSigma);
  const double k = scale / f;  // logical to low-resolution pixels
  Rect d{(sh.rect.left + sh.offset.dx) * k, (sh.rect.top + sh.offset.dy) * k, (sh.rect.right + sh.offset.dx) * k,
         (sh.rect.bottom + sh.offset.dy) * k};
  int x0 = int(std::floor(d.left)) - extent, y0 = int(std::floor(d.top)) - extent;
  int w = int(std::ceil(d.right)) + extent - x0, h = int(std::ceil(d.bottom)) + extent - y0;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(mask);
  cairo_translate(mc, -x0, -y0);
  roundedRectPath(mc, d, sh.radius * k);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  cairo_fill(mc);
  cairo_destroy(mc);
  cairo_surface_flush(mask);
  int stride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  std::vector<uint8_t> packed(size_t(w * h));
  for (int y = 0; y < h; ++y) std::copy_n(data + y * stride, w, packed.data() + y * w);
  // The same shortcut our canvas takes: the columns between the corners are computed once.
  const int uniformBegin = int(std::ceil(d.left + sh.radius * k)) - x0;
  const int uniformEnd = int(std::floor(d.right - sh.radius * k)) - x0;
  gaussianBlurA8(packed, w, h, lowSigma, lowSigma, uniformBegin, uniformEnd);
  if (f == 1) {
    for (int y = 0; y < h; ++y) std::copy_n(packed.data() + y * w, w, data + y * stride);
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setColor(cr, sh.color);
    cairo_mask_surface(cr, mask, x0, y0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
    return;
  }
  // Scaled back up to device pixels with a plain bilinear loop (cheaper than a scaled mask
  // pattern in Cairo), then used as an unscaled mask.
  cairo_surface_destroy(mask);
  const int fw = w * f, fh = h * f;
  cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_A8, fw, fh);
  cairo_surface_flush(full);
  const int fullStride = cairo_image_surface_get_stride(full);
  unsigned char* fullData = cairo_image_surface_get_data(full);
  std::vector<uint32_t> column(size_t(w), 0);
  std::vector<int> c0s(static_cast<size_t>(fw)), c1s(static_cast<size_t>(fw));
  std::vector<uint32_t> fxs(static_cast<size_t>(fw));
  for (int x = 0; x < fw; ++x) {
    double u = (x + 0.5) / f - 0.5;
    int tu = int(std::floor(u * 256));
    c0s[size_t(x)] = std::clamp(tu >> 8, 0, w - 1);
    c1s[size_t(x)] = std::clamp((tu >> 8) + 1, 0, w - 1);
    fxs[size_t(x)] = uint32_t(tu & 255);
  }
  for (int y = 0; y < fh; ++y) {
    double v = (y + 0.5) / f - 0.5;
    int t = int(std::floor(v * 256)), r0 = std::clamp(t >> 8, 0, h - 1), r1 = std::clamp((t >> 8) + 1, 0, h - 1);
    uint32_t fy = uint32_t(t & 255);
    for (int i = 0; i < w; ++i) column[size_t(i)] = packed[size_t(r0 * w + i)] * (256 - fy) + packed[size_t(r1 * w + i)] * fy;
    unsigned char* out = fullData + y * fullStride;
    for (int x = 0; x < fw; ++x) {
      uint32_t fx = fxs[size_t(x)];
      out[x] = uint8_t((column[size_t(c0s[size_t(x)])] * (256 - fx) + column[size_t(c1s[size_t(x)])] * fx + 32768) >> 16);
    }
  }
  cairo_surface_mark_dirty(full);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  setColor(cr, sh.color);
  cairo_mask_surface(cr, full, x0 * f, y0 * f);
  cairo_restore(cr);
  cairo_surface_destroy(full);
}

void drawCairo(cairo_surface_t* surface, const Scene& s, const Glyphs& glyphs, double scale) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setColor(cr, kBackground);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_scale(cr, scale, scale);
  for (const Shadow& sh : s.shadows) drawCairoShadow(cr, sh, scale);
  for (const RoundBox& b : s.boxes) {
    if (b.strokeWidth > 0) {
      roundedRectPath(cr, b.rect, b.radius);
      cairo_set_line_width(cr, b.strokeWidth);
      setColor(cr, b.color);
      cairo_stroke(cr);
    } else {
      roundedRectPath(cr, b.rect, b.radius);
      setColor(cr, b.color);
      cairo_fill(cr);
    }
  }
  for (const Circle& ci : s.circles) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, ci.centre.dx, ci.centre.dy, ci.radius, 0, 2 * kPi);
    setColor(cr, ci.color);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (const Line& l : s.lines) {
    cairo_move_to(cr, l.a.dx, l.a.dy);
    cairo_line_to(cr, l.b.dx, l.b.dy);
    cairo_set_line_width(cr, l.width);
    setColor(cr, l.color);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  for (const TextRun& t : s.texts) {
    const auto& set = glyphs.bySize[size_t(t.sizeIndex)];
    double x = t.origin.dx * scale;
    int baseline = int(std::lround(t.origin.dy * scale));
    setColor(cr, t.color);
    for (int i = 0; i < t.glyphs; ++i) {
      const GlyphMask& g = set[size_t(i % set.size())];
      cairo_mask_surface(cr, g.cairo, double(std::lround(x)), double(baseline - g.height));
      x += g.width + scale;
    }
  }
  cairo_restore(cr);
  // The lens: copy the backdrop it needs, then paint it scaled through a circular clip.
  const double r = s.lensSize / 2, mag = 1.5;
  const double srcHalf = r / mag + 2;
  int sx = int(std::floor((s.lensFocus.dx - srcHalf) * scale)), sy = int(std::floor((s.lensFocus.dy - srcHalf) * scale));
  int sw = int(std::ceil(2 * srcHalf * scale)), sh = sw;
  cairo_surface_t* snap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  cairo_t* sc = cairo_create(snap);
  cairo_set_source_surface(sc, surface, -sx, -sy);
  cairo_set_operator(sc, CAIRO_OPERATOR_SOURCE);
  cairo_paint(sc);
  cairo_destroy(sc);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, s.lensCentre.dx, s.lensCentre.dy, r, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_translate(cr, s.lensCentre.dx, s.lensCentre.dy);
  cairo_scale(cr, mag / scale, mag / scale);
  cairo_translate(cr, -s.lensFocus.dx * scale, -s.lensFocus.dy * scale);
  cairo_set_source_surface(cr, snap, sx, sy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(snap);
  cairo_new_path(cr);
  cairo_arc(cr, s.lensCentre.dx, s.lensCentre.dy, r - 1, 0, 2 * kPi);
  cairo_set_line_width(cr, 2);
  setColor(cr, Color(0xfff2eaf2));
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

// ---- Benchmarks -------------------------------------------------------------------------

const Scene& scene() {
  static const Scene s = makeScene();
  return s;
}

// CPU time of this thread: the machine is shared, so wall time would also count the waits.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void sceneCairo(benchmark::State& state, double scale) {
  Glyphs glyphs(scale);
  int w = int(1280 * scale), h = int(720 * scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (auto _ : state) {
    drawCairo(surface, scene(), glyphs, scale);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_surface_destroy(surface);
}

void sceneOurs(benchmark::State& state, double scale) {
  Glyphs glyphs(scale);
  PixelBuffer target(int(1280 * scale), int(720 * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target.width(), target.height());
  // The ratio comes from alternating the two renderers scene by scene (Cairo's turn is not
  // timed as ours), so a change in the machine's load affects both sides alike.
  double oursSeconds = 0, cairoSeconds = 0;
  for (auto _ : state) {
    double t0 = threadSeconds();
    drawOurs(target, scene(), glyphs, scale);
    benchmark::DoNotOptimize(target.data());
    double t1 = threadSeconds();
    oursSeconds += t1 - t0;
    state.PauseTiming();
    double c0 = threadSeconds();
    drawCairo(surface, scene(), glyphs, scale);
    cairoSeconds += threadSeconds() - c0;
    state.ResumeTiming();
  }
  cairo_surface_destroy(surface);
  state.counters["vs_cairo"] = cairoSeconds > 0 ? oursSeconds / cairoSeconds : 0;
}

void clearOurs(benchmark::State& state) {
  PixelBuffer target(1280, 720);
  Canvas c(target);
  for (auto _ : state) {
    c.clear(kBackground);
    benchmark::DoNotOptimize(target.data());
  }
}

void clearCairo(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 720);
  cairo_t* cr = cairo_create(surface);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setColor(cr, kBackground);
  for (auto _ : state) {
    cairo_paint(cr);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Draws each scene once per renderer and scale (a fixed amount of work for a profiler) and
// writes the 1x pictures.
void dumpScenes(const char* dir) {
  for (double scale : {1.0, 2.0}) {
    Glyphs glyphs(scale);
    const int w = int(1280 * scale), h = int(720 * scale);
    PixelBuffer ours(w, h);
    drawOurs(ours, scene(), glyphs, scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    drawCairo(surface, scene(), glyphs, scale);
    if (scale == 1.0) {
      (void)writePng(ours, std::string(dir) + "/raster_scene_ours.png");
      cairo_surface_write_to_png(surface, (std::string(dir) + "/raster_scene_cairo.png").c_str());
    }
    cairo_surface_destroy(surface);
  }
}

}  // namespace

BENCHMARK_CAPTURE(sceneCairo, 1x, 1.0)->Name("scene_1x/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sceneOurs, 1x, 1.0)->Name("scene_1x/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sceneCairo, 2x, 2.0)->Name("scene_2x/cairo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sceneOurs, 2x, 2.0)->Name("scene_2x/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(clearCairo)->Name("clear_1x/cairo")->Unit(benchmark::kMicrosecond);
BENCHMARK(clearOurs)->Name("clear_1x/ours")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  if (const char* dir = std::getenv("VE_BENCH_DUMP")) {
    dumpScenes(dir);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
