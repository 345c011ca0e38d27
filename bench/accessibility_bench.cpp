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
#include <functional>
#include <memory>
#include <string>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "bench_app.h"
#include "bench_fonts.h"
#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/binding_content.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/runtime/event_loop.h"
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

// One screen: the content, its bridge, and the pixels.
struct Screen {
  EventLoop loop{std::make_unique<FakeClock>()};
  BindingContent content{loop, benchFonts(), benchMetrics()};
  AccessibilityBridge bridge{loop};
  Listener listener;
  PixelBuffer target;
  Rect dirty;

  enum Kind { noBridge, inactive, attached };
  static const char* label(int64_t kind) {
    return kind == noBridge ? "no bridge" : kind == inactive ? "bridge, no assistive technology" : "assistive technology attached";
  }

  explicit Screen(int64_t kind) {
    if (kind != noBridge) bridge.setContent(&content);
    listener.attach(bridge);
    if (kind == attached) bridge.activate();
    content.binding().attachRootComponent(make<vorna_app::RemoteControlApp>());
  }
  ~Screen() { bridge.setContent(nullptr); }
  void frame() { content.paint(target, &dirty); }
};

void BM_HomeFullFrame(benchmark::State& state) {
  int64_t nodes = 0;
  for (auto _ : state) {
    auto screen = std::make_unique<Screen>(state.range(0));
    screen->frame();
    benchmark::DoNotOptimize(screen->target.data());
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
  screen.loop.runMicrotasks();
  int shown = 0;
  int ticksLeft = 0;
  int64_t changesBefore = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (ticksLeft == 0) {
      vorna_ui::NotificationBar::show(*homeElement(*screen.content.binding().rootElement()), kTexts[shown++ % 2]);
      screen.frame();
      ticksLeft = 3;
    }
    screen.loop.advance(750ms);
    screen.frame();
    changesBefore = screen.listener.changes;
    state.ResumeTiming();

    screen.loop.advance(250ms);  // the label's second ends
    screen.frame();
    benchmark::DoNotOptimize(screen.target.data());
    --ticksLeft;
  }
  state.counters["heard"] = double(screen.listener.changes - changesBefore);  // of the last tick
  state.SetLabel(Screen::label(state.range(0)));
}
BENCHMARK(BM_CountdownTick)->DenseRange(Screen::noBridge, Screen::attached)->ArgName("kind")->Unit(benchmark::kMicrosecond);

}  // namespace
