// Scrolling a list of 10,000 rows of text at 1280 x 720: a frame after one scroll step against
// a full frame of the same screen (build, layout, paint, raster), their ratio in one run (for the
// bare list and for the list under an always-visible scrollbar), and the memory held while the
// list scrolls from the top to the bottom.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench_fonts.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/binding/binding.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/components/scrolling/raw_scrollbar.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/runtime/event_loop.h"
#include "engine/text/text_resources.h"

// Live heap blocks, for the memory figure: every allocation of this program counts.
namespace {
std::atomic<long long> g_live{0};
}
void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  ++g_live;
  return p;
}
void operator delete(void* p) noexcept {
  if (p) --g_live;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  if (p) --g_live;
  std::free(p);
}

namespace {

using namespace ve;

constexpr int kRows = 10000;
constexpr double kRowHeight = 32;
constexpr double kStep = 24;  // pixels per frame

ViewMetrics metrics() {
  ViewMetrics m;
  m.physicalSize = {1280, 720};
  return m;
}

ComponentRef list(const std::shared_ptr<ScrollController>& controller, bool scrollbar = false) {
  ComponentRef rows =
      make<ListView>(
          kRows,
          [](BuildContext&, int i) {
            return make<SizedBox>(std::nullopt, kRowHeight,
                                  make<Padding>(EdgeInsets::symmetric(16, 6),
                                                make<Text>("Row " + std::to_string(i) + ": a line of text to scroll past",
                                                           TextStyle{.fontSize = 14})));
          },
          ListViewOptions{.controller = controller});
  if (scrollbar)
    rows = make<RawScrollbar>(std::move(rows), RawScrollbarOptions{.controller = controller, .thumbVisibility = true});
  return make<ColoredBox>(colors::white, std::move(rows));
}

long rssKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

// One screen, ready to scroll.
struct Screen {
  EventLoop loop;
  std::shared_ptr<ScrollController> controller = std::make_shared<ScrollController>();
  Binding binding{loop, benchFonts(), metrics()};
  PixelBuffer target;
  Rect dirty;
  explicit Screen(bool scrollbar = false) {
    binding.attachRootComponent(list(controller, scrollbar));
    binding.paint(target, &dirty);
  }
  // Down by one step; back to the top after the bottom.
  void step() {
    ScrollPosition& p = controller->position();
    p.jumpTo(p.pixels() >= p.maxScrollExtent() ? 0 : p.pixels() + kStep);
    binding.paint(target, &dirty);
  }
};

void fullFrame(EventLoop& loop, const ComponentRef& app) {
  PixelBuffer target;
  Binding binding(loop, benchFonts(), metrics());
  binding.attachRootComponent(app);
  Rect dirty;
  binding.paint(target, &dirty);
  benchmark::DoNotOptimize(target.data());
}

void BM_ScrollFullFrame(benchmark::State& state) {
  EventLoop loop;
  ComponentRef app = list(std::make_shared<ScrollController>());
  for (auto _ : state) fullFrame(loop, app);
}
BENCHMARK(BM_ScrollFullFrame)->Unit(benchmark::kMillisecond);

void BM_ScrollOneStepFrame(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.step();
    benchmark::DoNotOptimize(screen.target.data());
  }
  const FrameStats& s = screen.binding.lastFrame();
  state.counters["builds"] = s.builds;
  state.counters["layouts"] = s.layouts;
  state.counters["paints"] = s.paints;
}
BENCHMARK(BM_ScrollOneStepFrame)->Unit(benchmark::kMillisecond);

// Both in one run, for the bare list and under an always-visible scrollbar: the scrolled
// frame's share of a full frame (the budget is a third), and the share of the view it repaints.
void BM_ScrollStepToFullFrameRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  struct Measured {
    double full = 0, scrolled = 0, repaintedShare = 0;
  };
  EventLoop loop;
  const ComponentRef apps[] = {list(std::make_shared<ScrollController>()), list(std::make_shared<ScrollController>(), true)};
  Screen bare(false), barred(true);
  Screen* screens[] = {&bare, &barred};
  Measured measured[2];
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      auto t0 = Clock::now();
      fullFrame(loop, apps[i]);
      auto t1 = Clock::now();
      screens[i]->step();
      auto t2 = Clock::now();
      measured[i].full += std::chrono::duration<double, std::milli>(t1 - t0).count();
      measured[i].scrolled += std::chrono::duration<double, std::milli>(t2 - t1).count();
      double area = 0;
      for (const Rect& r : screens[i]->binding.lastFrame().repaintedRegions) area += r.width() * r.height();
      measured[i].repaintedShare += area / (1280.0 * 720.0);
    }
  }
  const double n = double(state.iterations());
  const char* names[] = {"", "bar_"};
  for (int i = 0; i < 2; ++i) {
    const std::string prefix = names[i];
    state.counters[prefix + "full_ms"] = measured[i].full / n;
    state.counters[prefix + "scrolled_ms"] = measured[i].scrolled / n;
    state.counters[prefix + "ratio"] = measured[i].scrolled / measured[i].full;
    state.counters[prefix + "repainted_share"] = measured[i].repaintedShare / n;
  }
}
BENCHMARK(BM_ScrollStepToFullFrameRatio)->Unit(benchmark::kMillisecond);

// From the top to the bottom, one step a frame: what is held at the start and at the end.
void BM_ScrollTopToBottomMemory(benchmark::State& state) {
  for (auto _ : state) {
    Screen screen;
    for (int i = 0; i < 200; ++i) screen.step();  // caches warm: glyphs of every digit
    const long long liveStart = g_live.load();
    const long rssStart = rssKiB();
    ScrollPosition& p = screen.controller->position();
    int frames = 0;
    while (p.pixels() < p.maxScrollExtent()) {
      p.jumpTo(p.pixels() + kStep);
      screen.binding.paint(screen.target, &screen.dirty);
      ++frames;
    }
    state.counters["frames"] = frames;
    state.counters["live_blocks_start"] = double(liveStart);
    state.counters["live_blocks_end"] = double(g_live.load());
    state.counters["rss_kib_start"] = double(rssStart);
    state.counters["rss_kib_end"] = double(rssKiB());
  }
}
BENCHMARK(BM_ScrollTopToBottomMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
