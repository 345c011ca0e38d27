#pragma once
// Small fixtures for tests of scrolling: a list of rows of known height, frames until motion
// settles, and a drag from a given point.
#include <chrono>
#include <string>

#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/gestures/gesture_recognizer.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/testing/component_tester.h"

namespace ve::scroll_test {

// A list of `count` rows, each 50 high along a vertical axis (50 wide along a horizontal one).
inline ComponentRef rowsList(int count, ListViewOptions options = {}, Key key = {}) {
  const bool vertical = options.scrollDirection == Axis::vertical;
  return make<ListView>(
      count,
      [vertical](BuildContext&, int i) -> ComponentRef {
        auto label = make<Text>("Row " + std::to_string(i));
        return vertical ? make<SizedBox>(std::nullopt, 50.0, label) : make<SizedBox>(50.0, std::nullopt, label);
      },
      std::move(options), std::move(key));
}

// Frames until animations and flings have run out.
inline void settle(ComponentTester& t, int frames = 300) {
  for (int i = 0; i < frames; ++i) t.pump(std::chrono::milliseconds(16));
}

// Down at `from`, `moves` moves adding up to `by` (one a frame), up.
inline void dragAt(ComponentTester& t, Offset from, Offset by, PointerDeviceKind kind, int moves = 5) {
  PointerEvent e;
  e.kind = kind;
  e.pointerId = kind == PointerDeviceKind::mouse ? 0 : 7;
  e.position = from;
  e.buttons = primaryButton;
  e.phase = PointerPhase::down;
  t.sendPointer(e);
  for (int i = 1; i <= moves; ++i) {
    t.pump(std::chrono::milliseconds(16));
    e.phase = PointerPhase::move;
    e.position = from + by * (double(i) / moves);
    t.sendPointer(e);
  }
  e.phase = PointerPhase::up;
  e.buttons = 0;
  t.sendPointer(e);
  t.pump();
}

}  // namespace ve::scroll_test
