/*
 * Feeds short event sequences through a converter and compares everything that comes out, in
 * order, with the expected list. A helper builds the input events, and another runs them and
 * reduces each output to the fields that matter, with converted ids counted from zero so that the
 * expectations stay readable.
 */
#include "engine/embedding/mouse_as_touch.h"

#include <gtest/gtest.h>

#include <vector>

namespace ve {
namespace mouse_as_touch_test {

// Presses and moves carry the secondary button on purpose: a converted event must show the primary
// one, so a button passed through unchanged would fail the comparison.
PointerEvent event(PointerPhase phase, PointerDeviceKind kind = PointerDeviceKind::mouse, int64_t id = 0) {
  PointerEvent e;
  e.phase = phase;
  e.kind = kind;
  e.pointerId = id;
  e.position = Offset(10, 20);
  e.buttons = phase == PointerPhase::down || phase == PointerPhase::move ? secondaryButton : 0;
  return e;
}

// What the app sees of a sequence: phase, kind and pointer id relative to the first contact.
struct Seen {
  PointerPhase phase;
  PointerDeviceKind kind;
  int64_t contact;  // pointer id - kFirstPointerId for converted events, the id itself otherwise
  uint32_t buttons;
  bool operator==(const Seen&) const = default;
};

// Each call starts with a new converter, so contact numbers begin at 0 again and no open press
// leaks from one sequence into the next.
std::vector<Seen> run(const std::vector<PointerEvent>& in) {
  MouseAsTouch m;
  std::vector<Seen> out;
  for (const PointerEvent& e : in)
    for (const PointerEvent& c : m.convert(e)) {
      // Holds for the cancel of a lost contact too, which takes the position of the press that
      // caused it.
      EXPECT_EQ(c.position, e.position);
      // Only a mouse event that came out as touch has an id to make relative; real touch keeps its
      // own, such as 3 below.
      const bool converted = c.kind == PointerDeviceKind::touch && e.kind == PointerDeviceKind::mouse;
      out.push_back({c.phase, c.kind, converted ? c.pointerId - MouseAsTouch::kFirstPointerId : c.pointerId, c.buttons});
    }
  return out;
}

TEST(MouseAsTouch, EachPressIsATouchContactOfItsOwnAndTheRestStaysAsItWas) {
  using P = PointerPhase;
  using K = PointerDeviceKind;
  EXPECT_EQ(run({event(P::add), event(P::hover), event(P::down), event(P::move), event(P::up), event(P::hover),
                 event(P::remove)}),
            (std::vector<Seen>{{P::down, K::touch, 0, primaryButton}, {P::move, K::touch, 0, primaryButton},
                               {P::up, K::touch, 0, 0}}))
      << "a finger does not hover";
  // The second press gets contact 1, not 0 again, and a cancel closes a contact just as a release
  // does.
  EXPECT_EQ(run({event(P::down), event(P::up), event(P::down), event(P::cancel)}),
            (std::vector<Seen>{{P::down, K::touch, 0, primaryButton}, {P::up, K::touch, 0, 0},
                               {P::down, K::touch, 1, primaryButton}, {P::cancel, K::touch, 1, 0}}));
  // Three events in, four out: the second press first cancels contact 0, then opens contact 1,
  // which the release ends.
  EXPECT_EQ(run({event(P::down), event(P::down), event(P::up)}),
            (std::vector<Seen>{{P::down, K::touch, 0, primaryButton}, {P::cancel, K::touch, 0, 0},
                               {P::down, K::touch, 1, primaryButton}, {P::up, K::touch, 1, 0}}))
      << "a lost release cancels the contact it left open";
  EXPECT_EQ(run({event(P::move), event(P::up)}), std::vector<Seen>{}) << "no press, no contact";
  EXPECT_EQ(run({event(P::scroll)}), (std::vector<Seen>{{P::scroll, K::mouse, 0, 0}})) << "the wheel stays a wheel";
  // Real touch and pen keep their ids and even the secondary button, which shows they skip the
  // conversion entirely.
  EXPECT_EQ(run({event(P::down, K::touch, 3), event(P::down, K::pen, 4)}),
            (std::vector<Seen>{{P::down, K::touch, 3, secondaryButton}, {P::down, K::pen, 4, secondaryButton}}));
}

}  // namespace mouse_as_touch_test
}  // namespace ve
