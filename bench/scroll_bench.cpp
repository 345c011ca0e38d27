// Scrolling a list of 10,000 rows of text at 1280 x 720: a frame after one scroll step against
// a full frame of the same screen (build, layout, paint, raster), their ratio in one run (for the
// bare list and for the list under an always-visible scrollbar), and the memory held while the
// list scrolls from the top to the bottom.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench_support.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/components/scrolling/raw_scrollbar.h"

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
  std::shared_ptr<ScrollController> controller = std::make_shared<ScrollController>();
  bench::Screen screen;
  explicit Screen(bool scrollbar = false) : screen(list(controller, scrollbar)) { screen.frame(); }
  // Down by one step; back to the top after the bottom.
  void step() {
    ScrollPosition& p = controller->position();
    p.jumpTo(p.pixels() >= p.maxScrollExtent() ? 0 : p.pixels() + kStep);
    screen.frame();
  }
};

void BM_ScrollFullFrame(benchmark::State& state) {
  ComponentRef app = list(std::make_shared<ScrollController>());
  for (auto _ : state) bench::fullFrame(app);
}
BENCHMARK(BM_ScrollFullFrame)->Unit(benchmark::kMillisecond);

void BM_ScrollOneStepFrame(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    screen.step();
    benchmark::DoNotOptimize(screen.screen.pixels().data());
  }
  const FrameStats& s = screen.screen.binding().lastFrame();
  state.counters["builds"] = s.builds;
  state.counters["layouts"] = s.layouts;
  state.counters["paints"] = s.paints;
}
BENCHMARK(BM_ScrollOneStepFrame)->Unit(benchmark::kMillisecond);

// Both in one run, for the bare list and under an always-visible scrollbar: the scrolled
// frame's share of a full frame (the budget is a third), and the share of the view it repaints.
void BM_ScrollStepToFullFrameRatio(benchmark::State& state) {
  const ComponentRef apps[] = {list(std::make_shared<ScrollController>()), list(std::make_shared<ScrollController>(), true)};
  Screen bare(false), barred(true);
  Screen* screens[] = {&bare, &barred};
  bench::Interleaved ratios[2] = {bench::Interleaved(1e3), bench::Interleaved(1e3)};
  double repaintedShare[2] = {0, 0};
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      ratios[i].a([&] { bench::fullFrame(apps[i]); });
      ratios[i].b([&] { screens[i]->step(); });
      double area = 0;
      for (const Rect& r : screens[i]->screen.binding().lastFrame().repaintedRegions) area += r.width() * r.height();
      repaintedShare[i] += area / (1280.0 * 720.0);
    }
  }
  const char* names[] = {"", "bar_"};
  for (int i = 0; i < 2; ++i) {
    ratios[i].report(state, "full_ms", "scrolled_ms", names[i]);
    state.counters[std::string(names[i]) + "repainted_share"] = repaintedShare[i] / double(state.iterations());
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
      screen.screen.frame();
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
