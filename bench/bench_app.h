#pragma once
// What the app's benchmarks share: the window they draw (1280 x 720 physical pixels by
// default), the home screen's element (whose context shows banners), and the frame counters
// each benchmark reports of its last frame.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/vorna_suite_remote_control/remote_control_home.h"
#include "engine/base/view_metrics.h"
#include "engine/components/binding/binding.h"
#include "engine/components/core/element.h"

inline ve::ViewMetrics benchMetrics(double width = 1280, double height = 720) {
  ve::ViewMetrics m;
  m.physicalSize = {width, height};
  return m;
}

// The home screen's element below `root`; null when it is not shown.
inline ve::Element* homeElement(ve::Element& root) {
  ve::Element* found = nullptr;
  std::function<void(ve::Element&)> visit = [&](ve::Element& e) {
    if (found) return;
    if (e.component().isExactly<vorna_app::RemoteControlHome>()) {
      found = &e;
      return;
    }
    e.visitChildren(visit);
  };
  visit(root);
  return found;
}

// What the last frame built, laid out, painted and repainted.
inline void reportFrame(benchmark::State& state, const ve::Binding& binding) {
  const ve::FrameStats& s = binding.lastFrame();
  state.counters["builds"] = s.builds;
  state.counters["layouts"] = s.layouts;
  state.counters["paints"] = s.paints;
  state.counters["repaintedPixels"] = s.repainted.width() * s.repainted.height();
}
