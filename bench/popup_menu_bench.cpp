// Opening a popup menu over a screen of text rows under an app-bar-like row with the menu
// button at its top right, at 1280 x 720: a full frame of that screen (build, layout, paint,
// raster) against the frame that opens the menu over it (the route pushed, the menu built,
// laid out and painted; the screen beneath is not built or laid out again, but it is painted
// again, as the menu's barrier spans the view), and a repaint of the screen alone for scale.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_button.h"

namespace {

using namespace ve;

constexpr int kRows = 24;

std::vector<PopupMenuItemRef> menuItems(BuildContext&) {
  std::vector<PopupMenuItemRef> items;
  for (const char* label : {"Refresh", "Sort by name", "Select all", "Settings", "Help and feedback"})
    items.push_back(make<PopupMenuItem>(std::string(label), make<Text>(label)));
  return items;
}

ComponentRef screen() {
  std::vector<ComponentRef> column;
  column.push_back(make<SizedBox>(
      std::nullopt, 64.0,
      make<Padding>(EdgeInsets(16, 0, 4, 0),
                    make<Row>(std::vector<ComponentRef>{
                        make<Expanded>(make<Text>("Devices", TextStyle{.fontSize = 22})),
                        make<PopupMenuButton>(menuItems, PopupMenuButtonOptions{.tooltip = "More"}),
                    }))));
  for (int r = 0; r < kRows; ++r) {
    column.push_back(make<Padding>(
        EdgeInsets(16, 4, 16, 4),
        make<Column>(std::vector<ComponentRef>{
                         make<Text>("Living room speaker " + std::to_string(r), TextStyle{.fontSize = 16}),
                         make<Text>("Connected over the local network, volume 40 %", TextStyle{.fontSize = 13}),
                     },
                     FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start})));
  }
  MaterialAppSettings app;
  app.home = make<Column>(std::move(column), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch});
  app.themeMode = ThemeMode::light;
  return make<MaterialApp>(std::move(app));
}

void BM_MenuScreenFullFrame(benchmark::State& state) {
  bench::runFullFrames(state, screen(), bench::metrics(),
                       [&](bench::Screen& s) { bench::reportFrame(state, s.binding().lastFrame()); });
}
BENCHMARK(BM_MenuScreenFullFrame)->Unit(benchmark::kMicrosecond);

// The menu opens and its frame is drawn as it looks once the fade is over; then, untimed, it
// is taken away and the screen drawn again.
void BM_MenuOpenFrame(benchmark::State& state) {
  bench::Screen s(screen());
  s.frame();
  PopupMenuButtonState* button = bench::findState<PopupMenuButtonState>(s.root());
  NavigatorState* navigator = bench::findState<NavigatorState>(s.root());
  if (!button || !navigator) return state.SkipWithError("no menu button");
  for (auto _ : state) {
    (void)button->showButtonMenu();
    auto* menu = dynamic_cast<ModalRoute*>(navigator->currentRoute());
    menu->animation()->setValue(1.0);
    s.frame();
    benchmark::DoNotOptimize(s.pixels().data());
    state.PauseTiming();
    bench::reportFrame(state, s.binding().lastFrame());
    navigator->removeRoute(*menu);
    s.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuOpenFrame)->Unit(benchmark::kMicrosecond);

// For scale: the screen painted again whole, nothing built or laid out. The menu's frame
// repaints everything too, as its barrier spans the view.
void BM_MenuScreenRepaintOnly(benchmark::State& state) {
  bench::Screen s(screen());
  s.frame();
  for (auto _ : state) {
    s.binding().renderView().markNeedsFullRepaint();
    s.binding().renderView().markNeedsPaint();
    s.frame();
    benchmark::DoNotOptimize(s.pixels().data());
  }
  state.counters["paints"] = s.binding().lastFrame().paints;
}
BENCHMARK(BM_MenuScreenRepaintOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
