// The press-and-hold magnifier open over the app's home screen at 1280 x 720: a frame in which
// only the finger moved (the lenses repaint their old and new areas from the cached picture of
// the screen; the screen itself is not built, laid out or painted again) against a full frame of
// the home screen (build, layout, paint, raster), both in one run, with their ratio. The budget
// is a half.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "bench_support.h"

namespace {

using namespace ve;
using namespace std::chrono_literals;

// The home screen with a finger held on it until the lenses opened; step() moves the finger
// 4 pixels, back and forth, and draws the frame.
struct OpenLoupe {
  OpenLoupe() {
    screen.frame();
    screen.loop().runMicrotasks();
    finger.phase = PointerPhase::down;
    finger.kind = PointerDeviceKind::touch;
    finger.pointerId = 1;
    finger.position = {600, 400};
    finger.buttons = primaryButton;
    screen.view.dispatchPointer(finger);
    screen.loop().advance(vorna_app::kHoldDelay);
    screen.frame();
    screen.loop().advance(1s);  // the hint's second look and the clipboard's answer
    screen.frame();
    finger.phase = PointerPhase::move;
  }
  void step() {
    finger.position.dx = 600 + 4 * (steps++ % 20);
    screen.view.dispatchPointer(finger);
    screen.frame();
  }

  bench::Screen screen{make<vorna_app::RemoteControlApp>(), bench::metrics(), bench::Clock::fake};
  PointerEvent finger;
  int steps = 0;
};

void report(benchmark::State& state, const Binding& binding) {
  const FrameStats& s = binding.lastFrame();
  bench::reportFrame(state, s);
  state.counters["backdropRepaintedPixels"] = s.backdropRepainted.width() * s.backdropRepainted.height();
}

void BM_LoupeOnlyTheFingerMoved(benchmark::State& state) {
  OpenLoupe open;
  for (auto _ : state) {
    open.step();
    benchmark::DoNotOptimize(open.screen.pixels().data());
  }
  report(state, open.screen.binding());
}
BENCHMARK(BM_LoupeOnlyTheFingerMoved)->Unit(benchmark::kMicrosecond);

// Both in one run: the finger's frame as a share of a full frame of the home screen.
void BM_LoupeFingerToFullFrameRatio(benchmark::State& state) {
  const ComponentRef app = make<vorna_app::RemoteControlApp>();
  OpenLoupe open;
  bench::Interleaved ratio(1e6);
  for (auto _ : state) {
    ratio.a([&] { bench::fullFrame(app); });
    ratio.b([&] { open.step(); });
  }
  ratio.report(state, "full_us", "finger_us");
  report(state, open.screen.binding());
}
BENCHMARK(BM_LoupeFingerToFullFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
