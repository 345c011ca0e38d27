/*
 * Feeds made-up messages to the translators and checks the events that come back, with no window
 * or input device involved. The system queries are replaced by fakes that answer from the globals
 * below, so a test must fill fakePointer or fakeTouches before it translates a message that reads
 * them. Most tests are tables: each row gives a message and the outcome expected, and SCOPED_TRACE
 * puts the row's name into a failure. The pointer, touch and key translators keep no state, but
 * MouseInput does, so the order of its steps matters.
 */
#include "engine/embedding/win32/win32_input.h"

#include <gtest/gtest.h>

namespace ve::win32 {
namespace win32_input_test {

// What the fake GetPointerInfo reports for every pointer id.
POINTER_INFO fakePointer;
BOOL WINAPI fakeGetPointerInfo(UINT32 id, POINTER_INFO* info) {
  *info = fakePointer;
  // The requested id is written over the stored one, so a check on the event's id proves that it
  // was read from wparam.
  info->pointerId = id;
  return TRUE;
}
// Stands for a system that knows the call but cannot answer for this pointer.
BOOL WINAPI failingGetPointerInfo(UINT32, POINTER_INFO*) { return FALSE; }

// The contacts reported for a WM_TOUCH message. Their number must equal the count in the message's
// wparam, or the fake query fails.
std::vector<TOUCHINPUT> fakeTouches;
// Lives across tests, so a test that checks it has to reset it first.
int closedTouchHandles = 0;
BOOL WINAPI fakeGetTouchInputInfo(HTOUCHINPUT, UINT count, TOUCHINPUT* inputs, int size) {
  // Refusing a wrong structure size or count makes a mistake in the translator's arguments show up
  // as an unconsumed message.
  if (size != int(sizeof(TOUCHINPUT)) || count != fakeTouches.size()) return FALSE;
  std::copy(fakeTouches.begin(), fakeTouches.end(), inputs);
  return TRUE;
}
BOOL WINAPI fakeCloseTouchInputHandle(HTOUCHINPUT) {
  ++closedTouchHandles;
  return TRUE;
}

constexpr POINT kOrigin{100, 50};  // the view's client area on the screen
// The fakes stand in the order of the members of PointerQueries.
const PointerQueries kFakes{fakeGetPointerInfo, fakeGetTouchInputInfo, fakeCloseTouchInputHandle};

TEST(Win32PointerMessages, TouchAndPenBecomeTheirOwnKindWithStableIds) {
  // An empty phase means that no event is expected; kind and buttons are then not compared.
  struct Case {
    const char* name;
    UINT message;
    POINTER_INPUT_TYPE type;
    POINTER_FLAGS flags;
    bool consumed;
    std::optional<PointerPhase> phase;
    PointerDeviceKind kind;
    uint32_t buttons;
  };
  // The flags of a finger or pen tip pressed on the surface. Rows that add the cancelled flag to
  // them still expect cancel and 0 buttons, which pins down that cancellation wins over contact.
  constexpr POINTER_FLAGS contact = POINTER_FLAG_INCONTACT | POINTER_FLAG_INRANGE | POINTER_FLAG_FIRSTBUTTON;
  const Case cases[] = {
      {"touch down", WM_POINTERDOWN, PT_TOUCH, contact | POINTER_FLAG_DOWN, true, PointerPhase::down,
       PointerDeviceKind::touch, primaryButton},
      {"touch moves", WM_POINTERUPDATE, PT_TOUCH, contact, true, PointerPhase::move, PointerDeviceKind::touch,
       primaryButton},
      {"touch up", WM_POINTERUP, PT_TOUCH, POINTER_FLAG_UP, true, PointerPhase::up, PointerDeviceKind::touch, 0},
      {"touch cancelled", WM_POINTERUP, PT_TOUCH, POINTER_FLAG_UP | POINTER_FLAG_CANCELED, true,
       PointerPhase::cancel, PointerDeviceKind::touch, 0},
      {"touch cancelled while moving", WM_POINTERUPDATE, PT_TOUCH, contact | POINTER_FLAG_CANCELED, true,
       PointerPhase::cancel, PointerDeviceKind::touch, 0},
      {"touch enter has no hover", WM_POINTERENTER, PT_TOUCH, POINTER_FLAG_INRANGE, true, std::nullopt,
       PointerDeviceKind::touch, 0},
      {"pen comes into range", WM_POINTERENTER, PT_PEN, POINTER_FLAG_INRANGE, true, PointerPhase::add,
       PointerDeviceKind::pen, 0},
      {"pen hovers", WM_POINTERUPDATE, PT_PEN, POINTER_FLAG_INRANGE, true, PointerPhase::hover,
       PointerDeviceKind::pen, 0},
      {"pen barrel button", WM_POINTERDOWN, PT_PEN, POINTER_FLAG_INCONTACT | POINTER_FLAG_SECONDBUTTON, true,
       PointerPhase::down, PointerDeviceKind::pen, secondaryButton},
      {"pen leaves", WM_POINTERLEAVE, PT_PEN, 0, true, PointerPhase::remove, PointerDeviceKind::pen, 0},
      {"capture lost mid-contact", WM_POINTERCAPTURECHANGED, PT_TOUCH, contact, true, PointerPhase::cancel,
       PointerDeviceKind::touch, 0},
      {"mouse pointers are left to mouse messages", WM_POINTERDOWN, PT_MOUSE, contact, false, std::nullopt,
       PointerDeviceKind::mouse, 0},
      {"not a pointer message", WM_MOUSEMOVE, PT_TOUCH, contact, false, std::nullopt, PointerDeviceKind::touch, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row so that no field is left over from the one before.
    fakePointer = {};
    fakePointer.pointerType = c.type;
    fakePointer.pointerFlags = c.flags;
    // With kOrigin at (100, 50) this screen point must come out as (30, 45).
    fakePointer.ptPixelLocation = {130, 95};
    // The low word of wparam is the pointer id, 7 here, so the event must carry 8.
    PointerTranslation t = translatePointerMessage(c.message, MAKEWPARAM(7, 0), 0, kOrigin, kFakes, 42);
    EXPECT_EQ(t.consumed, c.consumed);
    // An ASSERT, because the code below reads events[0] and must not run on an empty list.
    ASSERT_EQ(t.events.size(), c.phase ? 1u : 0u);
    if (!c.phase) continue;
    const PointerEvent& e = t.events[0];
    EXPECT_EQ(e.phase, *c.phase);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.pointerId, 8) << "the system id + 1, never the mouse's 0";
    EXPECT_EQ(e.position, Offset(30, 45));
    EXPECT_EQ(e.buttons, c.buttons);
    EXPECT_EQ(e.timeStampMicros, 42);
  }
}

// Covers a missing query and a failing one. Unconsumed means the message can still go to the
// system's default handling.
TEST(Win32PointerMessages, UnansweredQueriesLeaveTheMessageToTheSystem) {
  const PointerQueries none{};
  const PointerQueries failing{failingGetPointerInfo, nullptr, nullptr};
  EXPECT_FALSE(translatePointerMessage(WM_POINTERDOWN, 1, 0, kOrigin, none, 0).consumed);
  EXPECT_FALSE(translatePointerMessage(WM_POINTERDOWN, 1, 0, kOrigin, failing, 0).consumed);
  // A count of 2 rules out an empty contact list as the reason for the refusal.
  EXPECT_FALSE(translatePointerMessage(WM_TOUCH, 2, 0, kOrigin, none, 0).consumed);
}

TEST(Win32TouchMessage, EveryContactBecomesAnEventAndTheHandleIsClosed) {
  // Coordinates are in hundredths of a screen pixel, as the system delivers them.
  auto touch = [](DWORD id, LONG x100, LONG y100, DWORD flags) {
    TOUCHINPUT t{};
    t.dwID = id;
    t.x = x100;
    t.y = y100;
    t.dwFlags = flags;
    return t;
  };
  // The first contact checks the scaling: 15050 / 100 - 100 = 50.5 and 7525 / 100 - 50 = 25.25.
  // The second has the pen flag and must change kind, and the last is only in range and must
  // vanish.
  fakeTouches = {touch(3, 15050, 7525, TOUCHEVENTF_DOWN), touch(4, 20000, 10000, TOUCHEVENTF_MOVE | TOUCHEVENTF_PEN),
                 touch(5, 10000, 5000, TOUCHEVENTF_UP), touch(6, 10000, 5000, TOUCHEVENTF_INRANGE)};
  closedTouchHandles = 0;
  // The count of 4 matches fakeTouches. The handle is an arbitrary number, which works because the
  // fakes never look at it.
  PointerTranslation t = translatePointerMessage(WM_TOUCH, MAKEWPARAM(4, 0), LPARAM(0x1234), kOrigin, kFakes, 0);
  EXPECT_TRUE(t.consumed);
  // One close for the whole message, not one for each contact.
  EXPECT_EQ(closedTouchHandles, 1);
  ASSERT_EQ(t.events.size(), 3u) << "a contact that neither went down, moved nor lifted says nothing";
  EXPECT_EQ(t.events[0].phase, PointerPhase::down);
  EXPECT_EQ(t.events[0].kind, PointerDeviceKind::touch);
  EXPECT_EQ(t.events[0].pointerId, 4);
  EXPECT_EQ(t.events[0].position, Offset(50.5, 25.25)) << "hundredths of a screen pixel";
  EXPECT_EQ(t.events[1].kind, PointerDeviceKind::pen);
  EXPECT_EQ(t.events[1].phase, PointerPhase::move);
  EXPECT_EQ(t.events[2].phase, PointerPhase::up);
  EXPECT_EQ(t.events[2].buttons, 0u);
}

// One MouseInput lives through all the steps, so each row starts from the state the previous one
// left; moving or removing a row changes what the later ones should expect.
TEST(Win32MouseMessages, ButtonsCaptureWheelAndLeave) {
  MouseInput mouse;
  // The buttons are those expected on each event of the step. The actions are listed as capture,
  // release, trackLeave, and {} means none of them.
  struct Step {
    const char* name;
    UINT message;
    WPARAM wparam;
    std::vector<PointerPhase> phases;
    uint32_t buttons;
    MouseActions actions;
  };
  // The button masks in wparam only make the rows look like real messages: MouseInput keeps its
  // own record of the buttons and reads wparam for the wheel alone.
  const Step steps[] = {
      {"first move enters", WM_MOUSEMOVE, 0, {PointerPhase::add, PointerPhase::hover}, 0, {false, false, true}},
      {"hover", WM_MOUSEMOVE, 0, {PointerPhase::hover}, 0, {}},
      {"left down captures", WM_LBUTTONDOWN, MK_LBUTTON, {PointerPhase::down}, primaryButton, {true, false, false}},
      {"right joins", WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, {PointerPhase::move},
       primaryButton | secondaryButton, {}},
      {"drag", WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, {PointerPhase::move}, primaryButton | secondaryButton, {}},
      {"left up, right held", WM_LBUTTONUP, MK_RBUTTON, {PointerPhase::move}, secondaryButton, {}},
      {"last up releases", WM_RBUTTONUP, 0, {PointerPhase::up}, 0, {false, true, false}},
      {"middle up never pressed here", WM_MBUTTONUP, 0, {}, 0, {}},
      {"leaves", WM_MOUSELEAVE, 0, {PointerPhase::remove}, 0, {}},
      {"leave twice", WM_MOUSELEAVE, 0, {}, 0, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Fresh for each step, since translate sets flags but does not clear them.
    MouseActions actions;
    std::vector<PointerEvent> events = mouse.translate(s.message, s.wparam, POINT{5, 6}, 0, 0, &actions);
    // Stops here on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(events.size(), s.phases.size());
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].phase, s.phases[i]);
      EXPECT_EQ(events[i].kind, PointerDeviceKind::mouse);
      EXPECT_EQ(events[i].pointerId, 0);
      EXPECT_EQ(events[i].position, Offset(5, 6));
      EXPECT_EQ(events[i].buttons, s.buttons);
    }
    EXPECT_EQ(actions.capture, s.actions.capture);
    EXPECT_EQ(actions.release, s.actions.release);
    EXPECT_EQ(actions.trackLeave, s.actions.trackLeave);
  }
}

TEST(Win32MouseMessages, WheelNotchesAndTouchSynthesisedMessages) {
  MouseInput mouse;
  // Offset(999, 999) marks anything other than exactly one scroll event; no expectation below uses
  // that value, so such a result fails the comparison. The delta travels in the high word of
  // wparam and is read back as signed. Passing no actions also exercises the null case.
  auto wheel = [&](UINT message, short delta) {
    std::vector<PointerEvent> e = mouse.translate(message, MAKEWPARAM(0, delta), POINT{1, 2}, 0, 0, nullptr);
    return e.size() == 1 && e[0].phase == PointerPhase::scroll ? e[0].scrollDelta : Offset(999, 999);
  };
  EXPECT_EQ(wheel(WM_MOUSEWHEEL, 120), Offset(0, -120)) << "away from the user scrolls towards the start";
  // Two notches towards the user: -240 at 1 pixel per unit, negated for the vertical axis, gives
  // +240.
  EXPECT_EQ(wheel(WM_MOUSEWHEEL, -240), Offset(0, 240));
  EXPECT_EQ(wheel(WM_MOUSEHWHEEL, 120), Offset(120, 0));

  // The low byte differs from the bare signature on purpose: masked with 0xFFFFFF00 it is
  // 0xFF515700 again, so it must still be recognised.
  const uintptr_t fromTouch = 0xFF515780;
  for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEWHEEL}) {
    MouseActions actions;
    EXPECT_TRUE(mouse.translate(message, MK_LBUTTON, POINT{1, 2}, fromTouch, 0, &actions).empty()) << message;
    EXPECT_FALSE(actions.capture || actions.trackLeave);
  }
  // The synthesised press above must not have been recorded as a held button.
  EXPECT_EQ(mouse.buttons(), 0u);
}

TEST(Win32MouseMessages, LosingCaptureWhilePressedCancels) {
  MouseInput mouse;
  // With no move beforehand, this press both enters the view and goes down, and it stores (3, 4)
  // as the last position.
  mouse.translate(WM_LBUTTONDOWN, MK_LBUTTON, POINT{3, 4}, 0, 0, nullptr);
  // The message's own point is (0, 0), so the check for (3, 4) below proves that the cancel event
  // uses the stored position.
  std::vector<PointerEvent> e = mouse.translate(WM_CAPTURECHANGED, 0, POINT{0, 0}, 0, 0, nullptr);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].phase, PointerPhase::cancel);
  EXPECT_EQ(e[0].position, Offset(3, 4));
  EXPECT_TRUE(mouse.translate(WM_LBUTTONUP, 0, POINT{3, 4}, 0, 0, nullptr).empty()) << "that press is over";
}

// Each row pairs a key message with the units its WM_CHAR messages would have brought. Together
// they fix when text is taken from those units, when it falls back to the key's own letter or
// digit, and when it stays empty.
TEST(Win32KeyMessages, PhasesNamesCharactersAndModifiers) {
  const LPARAM repeatBit = LPARAM(1) << 30;
  // The modifiers are listed as shift, control, alt, meta, so {false, true} is Ctrl alone.
  struct Case {
    const char* name;
    UINT message;
    WPARAM vk;
    LPARAM lparam;
    ModifierKeys modifiers;
    std::u16string characters;
    KeyPhase phase;
    LogicalKey key;
    std::string character;
    uint32_t modifierBits;
  };
  const Case cases[] = {
      {"letter", WM_KEYDOWN, 'A', 0, {}, u"a", KeyPhase::down, LogicalKey::other, "a", 0},
      {"shifted letter", WM_KEYDOWN, 'A', 0, {true}, u"A", KeyPhase::down, LogicalKey::other, "A", shiftModifier},
      {"auto-repeat", WM_KEYDOWN, 'A', repeatBit, {}, u"a", KeyPhase::repeat, LogicalKey::other, "a", 0},
      {"release has no text", WM_KEYUP, 'A', 0, {}, u"", KeyPhase::up, LogicalKey::other, "", 0},
      {"non-ASCII", WM_KEYDOWN, VK_OEM_7, 0, {}, u"\u00e4", KeyPhase::down, LogicalKey::other, "\xC3\xA4", 0},
      {"outside the BMP", WM_KEYDOWN, VK_PACKET, 0, {}, u"\U0001F600", KeyPhase::down, LogicalKey::other,
       "\xF0\x9F\x98\x80", 0},
      {"broken surrogate", WM_KEYDOWN, VK_PACKET, 0, {}, std::u16string(1, char16_t(0xD83D)), KeyPhase::down,
       LogicalKey::other, "", 0},
      {"control character: the key's letter", WM_KEYDOWN, 'C', 0, {false, true}, u"\x03", KeyPhase::down, LogicalKey::other, "c",
       controlModifier},
      {"alt with a digit: the digit", WM_SYSKEYDOWN, '1', 0, {false, false, true}, u"", KeyPhase::down,
       LogicalKey::other, "1", altModifier},
      {"escape is named", WM_KEYDOWN, VK_ESCAPE, 0, {}, u"\x1b", KeyPhase::down, LogicalKey::escape, "", 0},
      {"enter is named", WM_KEYDOWN, VK_RETURN, 0, {}, u"\r", KeyPhase::down, LogicalKey::enter, "", 0},
      {"named keys carry no text", WM_KEYDOWN, VK_SPACE, 0, {}, u" ", KeyPhase::down, LogicalKey::space, "", 0},
      {"alt+F4 still reported", WM_SYSKEYDOWN, VK_F4, 0, {false, false, true}, u"", KeyPhase::down,
       LogicalKey::other, "", altModifier},
      {"F10", WM_SYSKEYUP, VK_F10, 0, {}, u"", KeyPhase::up, LogicalKey::f10, "", 0},
      {"F5 refreshes", WM_KEYDOWN, VK_F5, 0, {}, u"", KeyPhase::down, LogicalKey::f5, "", 0},
      {"page down", WM_KEYDOWN, VK_NEXT, 0, {}, u"", KeyPhase::down, LogicalKey::pageDown, "", 0},
      {"windows key", WM_KEYDOWN, VK_LWIN, 0, {false, false, false, true}, u"", KeyPhase::down, LogicalKey::meta, "",
       metaModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<KeyEvent> k = translateKeyMessage(c.message, c.vk, c.lparam, c.modifiers, c.characters, 7);
    // An ASSERT, because the checks below dereference the optional.
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->phase, c.phase);
    EXPECT_EQ(k->key, c.key);
    EXPECT_EQ(k->character, c.character);
    EXPECT_EQ(k->modifiers, c.modifierBits);
  }
  // WM_CHAR is not a key message of its own; its units come in through the characters argument, so
  // translating it gives nothing.
  EXPECT_FALSE(translateKeyMessage(WM_CHAR, 'a', 0, {}, u"a", 0).has_value());
}

}  // namespace win32_input_test
}  // namespace ve::win32
