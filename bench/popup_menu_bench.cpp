// Opening a popup menu over a screen of text rows under an app-bar-like row with the menu
// button at its top right, at 1280 x 720: a full frame of that screen (build, layout, paint,
// raster) against the frame that opens the menu over it (the route pushed, the menu built,
// laid out and painted; the screen beneath is not built or laid out again, but it is painted
// again, as the menu's barrier spans the view), and a repaint of the screen alone for scale.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_fonts.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/binding/binding.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/components/navigation/navigator.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_button.h"
#include "engine/runtime/event_loop.h"
#include "engine/text/text_resources.h"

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

ViewMetrics metrics() {
  ViewMetrics m;
  m.physicalSize = {1280, 720};
  return m;
}

PopupMenuButtonState* findButton(Element& root) {
  PopupMenuButtonState* found = nullptr;
  std::function<void(Element&)> walk = [&](Element& e) {
    if (auto* s = dynamic_cast<PopupMenuButtonState*>(e.stateBase())) found = s;
    if (!found) e.visitChildren(walk);
  };
  walk(root);
  return found;
}

NavigatorState* findNavigator(Element& root) {
  NavigatorState* found = nullptr;
  std::function<void(Element&)> walk = [&](Element& e) {
    if (auto* s = dynamic_cast<NavigatorState*>(e.stateBase())) found = s;
    if (!found) e.visitChildren(walk);
  };
  walk(root);
  return found;
}

void BM_MenuScreenFullFrame(benchmark::State& state) {
  EventLoop loop;
  ComponentRef tree = screen();
  for (auto _ : state) {
    PixelBuffer target;
    auto binding = std::make_unique<Binding>(loop, benchFonts(), metrics());
    binding->attachRootComponent(tree);
    Rect dirty;
    binding->paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
    state.PauseTiming();
    const FrameStats& s = binding->lastFrame();
    state.counters["paints"] = s.paints;
    state.counters["builds"] = s.builds;
    state.counters["layouts"] = s.layouts;
    state.counters["repaintedPixels"] = s.repainted.width() * s.repainted.height();
    binding.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuScreenFullFrame)->Unit(benchmark::kMicrosecond);

// The menu opens and its frame is drawn as it looks once the fade is over; then, untimed, it
// is taken away and the screen drawn again.
void BM_MenuOpenFrame(benchmark::State& state) {
  EventLoop loop;
  Binding binding(loop, benchFonts(), metrics());
  binding.attachRootComponent(screen());
  PixelBuffer target;
  Rect dirty;
  binding.paint(target, &dirty);
  PopupMenuButtonState* button = findButton(*binding.rootElement());
  NavigatorState* navigator = findNavigator(*binding.rootElement());
  if (!button || !navigator) return state.SkipWithError("no menu button");
  for (auto _ : state) {
    (void)button->showButtonMenu();
    auto* menu = dynamic_cast<ModalRoute*>(navigator->currentRoute());
    menu->animation()->setValue(1.0);
    binding.paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
    state.PauseTiming();
    const FrameStats& s = binding.lastFrame();
    state.counters["paints"] = s.paints;
    state.counters["builds"] = s.builds;
    state.counters["layouts"] = s.layouts;
    state.counters["repaintedPixels"] = s.repainted.width() * s.repainted.height();
    navigator->removeRoute(*menu);
    binding.paint(target, &dirty);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuOpenFrame)->Unit(benchmark::kMicrosecond);

// For scale: the screen painted again whole, nothing built or laid out. The menu's frame
// repaints everything too, as its barrier spans the view.
void BM_MenuScreenRepaintOnly(benchmark::State& state) {
  EventLoop loop;
  Binding binding(loop, benchFonts(), metrics());
  binding.attachRootComponent(screen());
  PixelBuffer target;
  Rect dirty;
  binding.paint(target, &dirty);
  for (auto _ : state) {
    binding.renderView().markNeedsFullRepaint();
    binding.renderView().markNeedsPaint();
    binding.paint(target, &dirty);
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["paints"] = binding.lastFrame().paints;
}
BENCHMARK(BM_MenuScreenRepaintOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
