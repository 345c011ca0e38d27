#pragma once
// What the benchmarks share. A screen is the hosts' view session showing a component in a view
// of a given physical size (1280 x 720 by default, ratio 1) that only keeps its pixels; input
// goes in through the view as a host's does, and frames are the session's frames. Also: a full
// frame, finding a state or element, a frame's counters, and the ratio of two cases measured
// alternately in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/components/binding/binding.h"
#include "engine/components/core/element.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/view_session.h"
#include "engine/runtime/clock.h"
#include "engine/text/text_resources.h"

namespace bench {

// The bundle's fonts, loaded once for the whole program and never freed, so that no benchmark
// pays for loading them or sees them go while a binding still uses them.
inline ve::TextResources& fonts() {
  static ve::TextResources* text = [] {
    auto* t = new ve::TextResources();
    t->fonts.loadDirectory(VE_BENCH_FONTS_DIR);
    return t;
  }();
  return *text;
}

inline ve::ViewMetrics metrics(double width = 1280, double height = 720) {
  ve::ViewMetrics m;
  m.physicalSize = {width, height};
  return m;
}

// A window's view without the window: it keeps the pixels and presents nothing. Its buffer is
// sized by the content's paint (which resizes a target of another size and paints it whole), so
// a full frame allocates and fills its pixels as it always has.
class View final : public ve::PlatformView {
 public:
  explicit View(const ve::ViewMetrics& metrics) : metrics_(metrics) {}
  ve::ViewMetrics metrics() const override { return metrics_; }
  ve::PixelBuffer& buffer() override { return buffer_; }
  void present(const ve::Rect&) override {}
  void requestWake() override {}

  void setMetrics(const ve::ViewMetrics& metrics) {
    metrics_ = metrics;
    if (client()) client()->viewMetricsChanged(metrics_);
  }
  void dispatchPointer(const ve::PointerEvent& event) {
    if (client()) client()->viewPointerEvent(event);
  }

 private:
  ve::ViewMetrics metrics_;
  ve::PixelBuffer buffer_;
};

enum class Clock { system, fake };

// The binding's content. With keepLastDrawn it keeps what the last frame that drew something
// did, for frames the session's loop draws by itself (a timer's), which an empty frame after
// them would otherwise hide.
class Content final : public ve::BindingContent {
 public:
  using BindingContent::BindingContent;
  bool paint(ve::PixelBuffer& target, ve::Rect* dirty) override {
    const bool drew = BindingContent::paint(target, dirty);
    if (drew && keepLastDrawn) lastDrawn = binding().lastFrame();
    return drew;
  }
  bool keepLastDrawn = false;
  ve::FrameStats lastDrawn;
};

// A session showing `app` (none yet when null); no frame is drawn until asked (frame(), or
// the loop's turns).
struct Screen {
  explicit Screen(const ve::ComponentRef& app, const ve::ViewMetrics& m = metrics(), Clock clock = Clock::system)
      : view(m), session(clock == Clock::fake ? std::make_unique<ve::FakeClock>() : nullptr) {
    auto owned = std::make_unique<Content>(session.loop(), fonts(), m);
    content = owned.get();
    session.setContent(std::move(owned));
    session.attachView(&view);
    if (app) binding().attachRootComponent(app);
  }

  ve::EventLoop& loop() { return session.loop(); }
  ve::Binding& binding() { return content->binding(); }
  ve::Element& root() { return *binding().rootElement(); }
  const ve::PixelBuffer& pixels() { return view.buffer(); }
  // A frame now, as the loop's frame hook draws it; true when something was presented.
  bool frame() { return session.drawFrame(); }

  View view;  // outlives the session it is attached to
  ve::ViewSession session;
  Content* content = nullptr;
};

// A full frame of `app`: a new screen and its first frame (build, layout, paint, raster).
inline std::unique_ptr<Screen> fullFrame(const ve::ComponentRef& app, const ve::ViewMetrics& m = metrics(),
                                         Clock clock = Clock::system) {
  auto screen = std::make_unique<Screen>(app, m, clock);
  screen->frame();
  benchmark::DoNotOptimize(screen->pixels().data());
  return screen;
}

// Full frames of `app`, one an iteration; `untimed` sees each screen before it goes, and its
// end is not timed either. Freeing the frame's pixels is: it always was.
inline void runFullFrames(benchmark::State& state, const ve::ComponentRef& app, const ve::ViewMetrics& m = metrics(),
                          const std::function<void(Screen&)>& untimed = {}) {
  for (auto _ : state) {
    std::unique_ptr<Screen> screen = fullFrame(app, m);
    ve::PixelBuffer pixels = std::move(screen->view.buffer());
    state.PauseTiming();
    if (untimed) untimed(*screen);
    screen.reset();
    state.ResumeTiming();
  }
}

// The first element below `root` (itself included, depth first) that `match` accepts.
inline ve::Element* findElement(ve::Element& root, const std::function<bool(ve::Element&)>& match) {
  ve::Element* found = nullptr;
  std::function<void(ve::Element&)> walk = [&](ve::Element& e) {
    if (match(e)) found = &e;
    if (!found) e.visitChildren(walk);
  };
  walk(root);
  return found;
}

// The first state of type S below `root`; null when there is none.
template <typename S>
S* findState(ve::Element& root) {
  ve::Element* e = findElement(root, [](ve::Element& e) { return dynamic_cast<S*>(e.stateBase()) != nullptr; });
  return e ? dynamic_cast<S*>(e->stateBase()) : nullptr;
}

// The element of the first component of exactly type C below `root`; null when there is none.
template <typename C>
ve::Element* findComponent(ve::Element& root) {
  return findElement(root, [](ve::Element& e) { return e.component().template isExactly<C>(); });
}

// What a frame built, laid out, painted and repainted.
inline void reportFrame(benchmark::State& state, const ve::FrameStats& s) {
  state.counters["builds"] = s.builds;
  state.counters["layouts"] = s.layouts;
  state.counters["paints"] = s.paints;
  state.counters["repaintedPixels"] = s.repainted.width() * s.repainted.height();
}

// Two cases timed alternately, one of each per iteration, so that both meet the same machine:
// report() gives their mean times and B ÷ A as "ratio".
class Interleaved {
 public:
  // `unitsPerSecond`: 1e3 reports milliseconds, 1e6 microseconds.
  explicit Interleaved(double unitsPerSecond) : units_(unitsPerSecond) {}
  template <typename F>
  void a(F&& f) { a_ += timed(f); }
  template <typename F>
  void b(F&& f) { b_ += timed(f); }
  // Counters <prefix><aName>, <prefix><bName> and <prefix>ratio over `iterations`.
  void report(benchmark::State& state, const std::string& aName, const std::string& bName,
              const std::string& prefix = "") const {
    const double n = double(state.iterations());
    state.counters[prefix + aName] = a_ / n;
    state.counters[prefix + bName] = b_ / n;
    state.counters[prefix + "ratio"] = b_ / a_;
  }

 private:
  template <typename F>
  double timed(F& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * units_;
  }
  double units_;
  double a_ = 0, b_ = 0;
};

}  // namespace bench
