// What assistive technology costs the app's home screen at 1280 x 720.
//
// Without a listener the tree for assistive technology is never built: a full frame with the
// bridge present but inactive should cost what it costs with no bridge at all. With one attached, the
// first frame builds the whole tree; after that a change rebuilds only around what changed.
// The change measured is one tick of a notification banner's countdown, whose spoken label
// ("3 seconds left") changes: the same tick with the bridge off and on, whose difference is the
// tree's update, against the full frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "bench_support.h"
#include "engine/embedding/accessibility_bridge.h"
#include "packages/vorna_ui/src/notification_bar.h"

namespace {

using namespace ve;
using namespace std::chrono_literals;

// A platform's side: it hears every change, as a real one would before raising its events.
struct Listener {
  int64_t changes = 0;
  int64_t nodes = 0;
  void attach(AccessibilityBridge& bridge) {
    bridge.setListener([this](const AccessibilityChanges& c) {
      ++changes;
      nodes += int64_t(c.added.size() + c.changed.size() + c.removed.size());
    });
  }
};

// One screen: the session's content, its bridge, and the pixels.
struct Screen {
  bench::Screen screen{nullptr, bench::metrics(), bench::Clock::fake};
  AccessibilityBridge& bridge = *screen.session.accessibility();
  Listener listener;

  enum Kind { noBridge, inactive, attached };
  static const char* label(int64_t kind) {
    return kind == noBridge ? "no bridge" : kind == inactive ? "bridge, no assistive technology" : "assistive technology attached";
  }

  explicit Screen(int64_t kind) {
    if (kind == noBridge) bridge.setContent(nullptr);
    listener.attach(bridge);
    if (kind == attached) bridge.activate();
    screen.binding().attachRootComponent(make<vorna_app::RemoteControlApp>());
  }
  void frame() { screen.frame(); }
};

void BM_HomeFullFrame(benchmark::State& state) {
  int64_t nodes = 0;
  for (auto _ : state) {
    auto screen = std::make_unique<Screen>(state.range(0));
    screen->frame();
    benchmark::DoNotOptimize(screen->screen.pixels().data());
    state.PauseTiming();
    nodes = screen->bridge.tree() ? int64_t(screen->bridge.tree()->size()) : 0;
    screen.reset();
    state.ResumeTiming();
  }
  state.counters["treeNodes"] = double(nodes);
  state.SetLabel(Screen::label(state.range(0)));
}
BENCHMARK(BM_HomeFullFrame)->DenseRange(Screen::noBridge, Screen::attached)->ArgName("kind")->Unit(benchmark::kMicrosecond);

// Two texts of 40 characters or more: 4000 ms each, so the label changes at 1, 2 and 3 s.
const std::string kTexts[] = {"The list was refreshed a moment ago, all is well.",
                              "Remote control works on Android phones only, sorry."};

void BM_CountdownTick(benchmark::State& state) {
  Screen screen(state.range(0));
  screen.frame();
  screen.screen.loop().runMicrotasks();
  int shown = 0;
  int ticksLeft = 0;
  int64_t changesBefore = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (ticksLeft == 0) {
      vorna_ui::NotificationBar::show(*bench::findComponent<vorna_app::RemoteControlHome>(screen.screen.root()),
                                      kTexts[shown++ % 2]);
      screen.frame();
      ticksLeft = 3;
    }
    screen.screen.loop().advance(750ms);
    changesBefore = screen.listener.changes;
    state.ResumeTiming();

    screen.screen.loop().advance(250ms);  // the label's second ends; the session draws its frame
    benchmark::DoNotOptimize(screen.screen.pixels().data());
    --ticksLeft;
  }
  state.counters["heard"] = double(screen.listener.changes - changesBefore);  // of the last tick
  state.SetLabel(Screen::label(state.range(0)));
}
BENCHMARK(BM_CountdownTick)->DenseRange(Screen::noBridge, Screen::attached)->ArgName("kind")->Unit(benchmark::kMicrosecond);

}  // namespace
