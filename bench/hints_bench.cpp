// The hints overlay over a screen of 200 icon buttons with tooltips at 1280 x 720, each against
// a full frame of that screen (build, layout, paint, raster) in the same run:
// - discovery: finding the hints (200 tooltips, up to nine hit tests each);
// - layout: placing the badges of 100 of those hints, with its up to four attempts;
// - opening: show() (discovery, the route pushed) and the frame that draws the overlay as it
//   looks once its fade is over.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/components/basic/stack.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/icon_button.h"
#include "engine/material/material_app.h"
#include "engine/material/theme.h"
#include "packages/vorna_ui/src/theme.h"
#include "packages/vorna_ui/src/vorna_hints.h"
#include "packages/vorna_ui/src/vorna_hints_layout.h"

namespace {

using namespace ve;

constexpr int kColumns = 20;
constexpr int kRows = 10;  // 200 buttons, 64 apart across and 72 down

const Key kScreen = Key::value(std::string("bench screen"));

ComponentRef screen() {
  static const char* icons[] = {"home", "search", "settings", "share", "delete", "refresh", "star", "info"};
  std::vector<ComponentRef> buttons;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int i = r * kColumns + c;
      buttons.push_back(Positioned::fromRect(Rect::fromLTWH(8 + c * 64.0, 12 + r * 72.0, 48, 48),
                                             make<IconButton>(icons[i % 8], [] {},
                                                              ButtonOptions{.tooltip = "Control number " + std::to_string(i)})));
    }
  MaterialAppSettings app;
  app.theme = std::make_shared<const ThemeData>(vorna_ui::AppTheme::light());
  app.themeMode = ThemeMode::light;
  app.home = make<Stack>(std::move(buttons), Alignment::topLeft(), StackFit::expand, kScreen);
  return make<MaterialApp>(std::move(app));
}

// A screen drawn once and ready to be asked.
struct Drawn {
  bench::Screen s{::screen()};
  Element* screen = nullptr;
  NavigatorState* navigator = nullptr;
  Drawn() {
    s.frame();
    s.loop().runMicrotasks();
    screen = bench::findElement(s.root(), [](Element& e) { return e.component().key() == kScreen; });
    navigator = bench::findState<NavigatorState>(s.root());
  }
};

void BM_HintsScreenFullFrame(benchmark::State& state) { bench::runFullFrames(state, screen()); }
BENCHMARK(BM_HintsScreenFullFrame)->Unit(benchmark::kMicrosecond);

void BM_HintsDiscovery200(benchmark::State& state) {
  Drawn d;
  if (!d.screen) return state.SkipWithError("no screen");
  size_t found = 0;
  for (auto _ : state) {
    std::vector<vorna_ui::Hint> hints = vorna_ui::VornaHints::find(*d.screen);
    found = hints.size();
    benchmark::DoNotOptimize(hints.data());
  }
  state.counters["hints"] = double(found);
}
BENCHMARK(BM_HintsDiscovery200)->Unit(benchmark::kMicrosecond);

void BM_HintsLayout100(benchmark::State& state) {
  Drawn d;
  if (!d.screen) return state.SkipWithError("no screen");
  std::vector<vorna_ui::Hint> hints = vorna_ui::VornaHints::find(*d.screen);
  hints.resize(std::min<size_t>(hints.size(), 100));
  const ThemeData& theme = Theme::of(*d.screen);
  TextStyle badge = theme.tooltip.textStyle.value_or(theme.textTheme.titleMedium);
  badge.fontWeight = FontWeight::w700;
  TextStyle panel = theme.textTheme.bodyMedium;
  panel.fontWeight = FontWeight::w600;
  size_t leftovers = 0;
  for (auto _ : state) {
    vorna_ui::detail::Layout l =
        vorna_ui::detail::layoutAll(hints, {1280, 720}, {}, badge, panel, {}, bench::fonts().fonts);
    leftovers = l.leftovers().size();
    benchmark::DoNotOptimize(l.placed.data());
  }
  state.counters["hints"] = double(hints.size());
  state.counters["leftovers"] = double(leftovers);
}
BENCHMARK(BM_HintsLayout100)->Unit(benchmark::kMicrosecond);

void BM_HintsOpen(benchmark::State& state) {
  Drawn d;
  if (!d.screen || !d.navigator) return state.SkipWithError("no screen");
  for (auto _ : state) {
    (void)vorna_ui::VornaHints::show(*d.screen);
    auto* route = dynamic_cast<ModalRoute*>(d.navigator->currentRoute());
    route->animation()->setValue(1.0);
    d.s.frame();
    benchmark::DoNotOptimize(d.s.pixels().data());
    state.PauseTiming();
    d.navigator->removeRoute(*route);
    d.s.frame();
    d.s.loop().runMicrotasks();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HintsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
