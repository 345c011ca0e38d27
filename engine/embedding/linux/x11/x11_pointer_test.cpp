// The X mouse and touches in the engine's terms: pure translations, no server needed.
#include "engine/embedding/linux/x11/x11_pointer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ve {
namespace x11_pointer_test {

// One sequence of presses: the buttons each leaves held decide the next one's phase.
TEST(X11Pointer, ButtonsMakeDownMoveUpAndWheelsScrollOneNotchAPress) {
  // One call to button() and the state it must leave; `buttons` is checked even where no event is
  // expected.
  struct Step {
    const char* name;
    bool press;
    unsigned int button;
    std::optional<PointerPhase> phase;  // none: no event
    uint32_t buttons;                   // held after it
    Offset scroll;
  };
  // The rows share one mouse. Buttons 1 and 3 overlap, so only the first press is a down and only
  // the last release an up. The wheel rows in between must leave the held buttons alone, or the
  // releases after them would get the wrong phase.
  const Step steps[] = {
      {"first button down", true, 1, PointerPhase::down, primaryButton, {}},
      {"a second one is a move", true, 3, PointerPhase::move, primaryButton | secondaryButton, {}},
      {"wheel up scrolls towards the start", true, 4, PointerPhase::scroll, primaryButton | secondaryButton,
       Offset(0, -120)},
      {"a wheel's release says nothing", false, 4, std::nullopt, primaryButton | secondaryButton, {}},
      {"releasing one of two is a move", false, 1, PointerPhase::move, secondaryButton, {}},
      {"the last released is up", false, 3, PointerPhase::up, 0, {}},
      {"wheel down", true, 5, PointerPhase::scroll, 0, Offset(0, 120)},
      {"wheel left", true, 6, PointerPhase::scroll, 0, Offset(-120, 0)},
      {"wheel right", true, 7, PointerPhase::scroll, 0, Offset(120, 0)},
      {"middle down", true, 2, PointerPhase::down, middleButton, {}},
      {"a button beyond the wheels gives nothing", true, 8, std::nullopt, middleButton, {}},
  };
  X11Mouse mouse;
  for (const Step& s : steps) {
    const std::optional<PointerEvent> p = mouse.button(s.press, s.button, 10, 20, 3);
    // Comes before the skip below, so a wheel's release and button 8 are also shown to change
    // nothing.
    EXPECT_EQ(mouse.buttons(), s.buttons) << s.name;
    ASSERT_EQ(p.has_value(), s.phase.has_value()) << s.name;
    if (!p) continue;
    EXPECT_EQ(p->phase, *s.phase) << s.name;
    EXPECT_EQ(p->buttons, s.buttons) << s.name;
    // Rows that are not wheel presses expect a zero offset here.
    EXPECT_EQ(p->scrollDelta, s.scroll) << s.name;
    EXPECT_EQ(p->position, Offset(10, 20)) << s.name;
    EXPECT_EQ(p->timeStampMicros, 3000) << s.name;
  }
}

TEST(X11Pointer, TouchesAreFollowedUpToTheirLimitAndTheOldestIsCancelledForANewOne) {
  X11Touches touches;
  // Also must not use up a pointer id: the first contact below still expects 1.
  EXPECT_TRUE(touches.touch(PointerPhase::move, 5, 1, 1, 1).empty()) << "a contact that began before the window";
  // Fills the table exactly to its limit. Pointer ids start at 1 and rise by one for each down, so
  // here they equal the touch ids.
  for (uint32_t id = 1; id <= X11Touches::kMaxTracked; ++id) {
    const std::vector<PointerEvent> down = touches.touch(PointerPhase::down, id, id, id, id);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].pointerId, int64_t(id));
    EXPECT_EQ(down[0].kind, PointerDeviceKind::touch);
    EXPECT_EQ(down[0].buttons, primaryButton);
  }
  // Moves the oldest contact away from (1, 1), so the cancel below can show that it carries the
  // latest position.
  touches.touch(PointerPhase::move, 1, 50, 60, 30);
  // The 21st contact. Touch 1 gives way although it has just moved: age goes by pointer id, that
  // is by when the contact began.
  const std::vector<PointerEvent> beyond = touches.touch(PointerPhase::down, 99, 7, 8, 31);
  // The cancel comes first, so the old pointer has ended before the new one begins.
  ASSERT_EQ(beyond.size(), 2u);
  EXPECT_EQ(beyond[0].phase, PointerPhase::cancel);
  EXPECT_EQ(beyond[0].pointerId, 1);
  EXPECT_EQ(beyond[0].position, Offset(50, 60)) << "where the cancelled contact was last";
  EXPECT_EQ(beyond[1].phase, PointerPhase::down);
  EXPECT_EQ(beyond[1].pointerId, int64_t(X11Touches::kMaxTracked) + 1);
  EXPECT_TRUE(touches.touch(PointerPhase::up, 1, 0, 0, 32).empty()) << "the cancelled contact is no longer followed";
  // Takes the followed contacts from 20 to 19, so the next down has room and returns no cancel in
  // front of it.
  const std::vector<PointerEvent> up = touches.touch(PointerPhase::up, 2, 2, 2, 33);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].buttons, 0u);
  // Pointer ids are not reused: 21 went to touch 99, so touch 2 comes back as 22.
  EXPECT_EQ(touches.touch(PointerPhase::down, 2, 0, 0, 34)[0].pointerId, int64_t(X11Touches::kMaxTracked) + 2)
      << "the same touch id again is a new pointer";
}

}  // namespace x11_pointer_test
}  // namespace ve
