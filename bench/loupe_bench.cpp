// The press-and-hold magnifier open over the app's home screen at 1280 x 720: a frame in which
// only the finger moved (the lenses repaint their old and new areas from the cached picture of
// the screen; the screen itself is not built, laid out or painted again) against a full frame of
// the home screen (build, layout, paint, raster), both in one run, with their ratio. The budget
// is a half.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "bench_app.h"
#include "bench_fonts.h"
#include "engine/components/binding/binding.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/runtime/clock.h"
#include "engine/runtime/event_loop.h"

namespace {

using namespace ve;
using namespace std::chrono_literals;

void fullFrame(EventLoop& loop, const ComponentRef& app) {
  PixelBuffer target;
  auto binding = std::make_unique<Binding>(loop, benchFonts(), benchMetrics());
  binding->attachRootComponent(app);
  Rect dirty;
  binding->paint(target, &dirty);
  benchmark::DoNotOptimize(target.data());
  binding.reset();
  loop.runMicrotasks();
}

// The home screen with a finger held on it until the lenses opened; step() moves the finger
// 4 pixels, back and forth, and draws the frame.
struct OpenLoupe {
  OpenLoupe() : binding(loop, benchFonts(), benchMetrics()) {
    binding.attachRootComponent(make<vorna_app::RemoteControlApp>());
    binding.paint(target, &dirty);
    loop.runMicrotasks();
    finger.phase = PointerPhase::down;
    finger.kind = PointerDeviceKind::touch;
    finger.pointerId = 1;
    finger.position = {600, 400};
    finger.buttons = primaryButton;
    binding.handlePointer(finger);
    loop.advance(vorna_app::kHoldDelay);
    loop.runMicrotasks();
    binding.paint(target, &dirty);
    loop.advance(1s);  // the hint's second look and the clipboard's answer
    loop.runMicrotasks();
    binding.paint(target, &dirty);
    finger.phase = PointerPhase::move;
  }
  void step() {
    finger.position.dx = 600 + 4 * (steps++ % 20);
    binding.handlePointer(finger);
    loop.runMicrotasks();
    binding.paint(target, &dirty);
  }

  EventLoop loop{std::make_unique<FakeClock>()};
  Binding binding;
  PixelBuffer target;
  Rect dirty;
  PointerEvent finger;
  int steps = 0;
};

void report(benchmark::State& state, const Binding& binding) {
  reportFrame(state, binding);
  const FrameStats& s = binding.lastFrame();
  state.counters["backdropRepaintedPixels"] = s.backdropRepainted.width() * s.backdropRepainted.height();
}

void BM_LoupeOnlyTheFingerMoved(benchmark::State& state) {
  OpenLoupe open;
  for (auto _ : state) {
    open.step();
    benchmark::DoNotOptimize(open.target.data());
  }
  report(state, open.binding);
}
BENCHMARK(BM_LoupeOnlyTheFingerMoved)->Unit(benchmark::kMicrosecond);

// Both in one run: the finger's frame as a share of a full frame of the home screen.
void BM_LoupeFingerToFullFrameRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  EventLoop loop;
  const ComponentRef app = make<vorna_app::RemoteControlApp>();
  OpenLoupe open;
  double full = 0, moved = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    fullFrame(loop, app);
    const auto t1 = Clock::now();
    open.step();
    const auto t2 = Clock::now();
    full += std::chrono::duration<double, std::micro>(t1 - t0).count();
    moved += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["full_us"] = full / n;
  state.counters["finger_us"] = moved / n;
  state.counters["ratio"] = moved / full;
  report(state, open.binding);
}
BENCHMARK(BM_LoupeFingerToFullFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
