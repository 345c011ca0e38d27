#pragma once
// Runs a component tree in a headless view for tests: a view of a given logical size and
// device pixel ratio, a view session (view_session.h) on a fake clock, and the painted pixels.
// Input goes in as a host's does, through the view to the session: physical pixels to the
// tree, then the microtasks; frames are the session's frames into the view's buffer.
//
//   ComponentTester t({400, 300}, 2.0);
//   t.pumpComponent(make<MyScreen>());
//   EXPECT_EQ(t.findAll(find::text("Hello")).size(), 1u);
//   t.pump(250ms);  // timers due within 250 ms of fake time run, then a frame
//
// Nothing sleeps: time moves only when the test says so.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/duration.h"
#include "engine/components/binding/binding.h"
#include "engine/components/navigation/navigator.h"
#include "engine/components/scrolling/scroll_position.h"
#include "engine/embedding/headless_view.h"
#include "engine/embedding/view_session.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/semantics/semantics_dump.h"
#include "engine/runtime/event_loop.h"
#include "engine/testing/fake_view_services.h"
#include "engine/testing/finder.h"
#include "engine/testing/golden.h"
#include "engine/testing/semantics_finder.h"

namespace ve {

class ComponentTester {
 public:
  explicit ComponentTester(Size logicalSize = {800, 600}, double devicePixelRatio = 1.0);
  ~ComponentTester();
  ComponentTester(const ComponentTester&) = delete;
  ComponentTester& operator=(const ComponentTester&) = delete;

  EventLoop& loop() { return session_->loop(); }
  Binding& binding() { return *binding_; }
  ViewSession& session() { return *session_; }
  HeadlessView& view() { return *view_; }
  // The bundled fonts and a glyph cache, shared by the testers of one test program.
  static TextResources& bundledText();

  // ---- Driving -------------------------------------------------------------------------
  // Shows `app` and pumps one frame.
  void pumpComponent(ComponentRef app);
  // Advances fake time by `by` (running each timer at its own time), then runs a turn, which
  // draws a frame when one was requested.
  void pump(Duration by = Duration::zero());
  // Replaces the view's metrics (size, ratio, insets, text scale...) and pumps a frame.
  void setMetrics(const ViewMetrics& metrics);
  // How the last frame went (what was built, laid out, painted).
  const FrameStats& lastFrame() const { return binding_->lastFrame(); }
  bool frameDrawn() const { return session_->presentedFrameCount() > 0; }
  // Pumps frames `step` apart until none is asked for (transitions and animations are over),
  // at most `limit` of them; returns how many it pumped. A test that needs a running
  // animation to end uses this instead of guessing its length.
  int pumpAndSettle(Duration step = std::chrono::milliseconds(16), int limit = 600);

  // ---- Navigation ----------------------------------------------------------------------
  // The outermost navigator in the tree; fails the test (and returns null) when there is none.
  NavigatorState* navigator() const;
  // Pushes `route` on navigator() and settles; the future completes with the popped result.
  Future<std::any> pushRoute(RouteRef route);
  // Pops navigator()'s current route with `result` and settles; false when it could not.
  bool popRoute(std::any result = {});

  // ---- Finding -------------------------------------------------------------------------
  std::vector<Element*> findAll(const Finder& finder) const;
  // The one element the finder matches; fails the test (and returns null) otherwise.
  Element* findOne(const Finder& finder) const;
  // The render box of the one element found (first render object at or below it).
  RenderBox* renderBoxOf(const Finder& finder) const;
  // Its rect in the view's logical coordinates.
  Rect globalRect(const Finder& finder) const;

  // ---- Pixels --------------------------------------------------------------------------
  // The whole view as painted by the last frame (physical pixels).
  const PixelBuffer& capture() const { return view_->buffer(); }
  // The straight colour at a logical point.
  Color colorAt(Offset logical) const;
  // The painted pixels under the one element found, cut out of the view.
  PixelBuffer captureOf(const Finder& finder) const;
  // Compares the whole view with tests/goldens/<fileName> (see golden.h for the update mode).
  GoldenResult compareWithGolden(const std::string& fileName, int tolerance = 0) const;

  // ---- Input ---------------------------------------------------------------------------
  // A press and release at the centre of the one element found (touch unless told), then a
  // frame. Gestures and text input build on sendPointer().
  void tap(const Finder& finder, PointerDeviceKind kind = PointerDeviceKind::touch);
  // Sends an event whose position is in logical pixels.
  void sendPointer(PointerEvent logicalEvent);
  // Down at the centre of the one element found, held for `hold` of fake time, then up.
  void longPress(const Finder& finder, Duration hold = std::chrono::milliseconds(600),
                 PointerDeviceKind kind = PointerDeviceKind::touch);
  // Down at the centre, `moves` moves (one a frame) that add up to `by`, then up.
  void drag(const Finder& finder, Offset by, int moves = 5, PointerDeviceKind kind = PointerDeviceKind::touch);
  // A drag that is released moving at `speed` (logical pixels per second): a fling. Then a frame.
  void fling(const Finder& finder, Offset by, double speed, PointerDeviceKind kind = PointerDeviceKind::touch);
  // A mouse wheel or touchpad scroll over the centre of the one element found, then a frame.
  void scrollWheel(const Finder& finder, Offset delta);
  void sendKey(LogicalKey key, KeyPhase phase = KeyPhase::down, uint32_t modifiers = 0);
  // The mouse hovers at the centre of the one element found (or at a logical point), then a
  // frame. The mouse enters the view with its first hover.
  void hover(const Finder& finder);
  void hoverAt(Offset logicalPosition);
  // The mouse leaves the view, then a frame.
  void hoverAway();

  // ---- The platform --------------------------------------------------------------------
  // The platform reports a lifecycle state (the binding steps through those between), then the
  // microtasks and a frame run.
  void setLifecycleState(AppLifecycleState state);
  // The view's cursor and clipboard as the tree sees them (see FakeViewServices).
  FakeViewServices& viewServices() { return *services_; }
  void setClipboard(ClipboardAnswer answer) { services_->setClipboard(answer); }
  // The cursor the tree asked the view for last.
  MouseCursor mouseCursor() const { return services_->mouseCursor(); }
  // Sends one key event as it is.
  void sendKeyEvent(const KeyEvent& event);
  // A whole press as a keyboard makes it, then a frame: the modifiers' own keys go down
  // (Control, Alt, Meta, Shift), then the key, `repeats` repeats of it while held, its release
  // and the modifiers' releases, each event carrying the modifiers held at that moment.
  void pressKey(LogicalKey key, uint32_t modifiers = 0, int repeats = 0);
  // The same for the key that types `character` (a letter, a digit, '?'...).
  void pressCharacter(std::string character, uint32_t modifiers = 0, int repeats = 0);
  // Tab or Shift+Tab pressed `times` times.
  void pressTab(int times = 1);
  void pressShiftTab(int times = 1);

  // ---- Focus ---------------------------------------------------------------------------
  FocusManager& focusManager() { return binding_->focusManager(); }
  // The node with primary focus and its element (the Focus component's); null when nothing
  // is focused.
  FocusNode* focusedNode() const;
  Element* focusedElement() const;
  // Whether the focused element is the one element found or lies inside it.
  bool isFocused(const Finder& finder) const;

  // ---- Scrolling -----------------------------------------------------------------------
  // The scroll position of the one element found when it is a scrollable, or of the first
  // scrollable below it; null when there is none.
  std::shared_ptr<ScrollPosition> scrollPositionOf(const Finder& finder) const;

  // ---- Semantics -----------------------------------------------------------------------
  // Turns the semantics tree on for the tester's life and pumps a frame that builds it.
  void enableSemantics();
  // The tree as of the last frame; semantics must be on.
  const SemanticsTree& semantics() const;
  std::vector<const SemanticsNode*> findSemantics(const SemanticsFinder& finder) const;
  // The one node the finder matches; fails the test (and returns null) otherwise.
  const SemanticsNode* findOneSemantics(const SemanticsFinder& finder) const;
  // The tree as text (semantics_dump.h), to compare with an expected dump.
  std::string dumpSemantics(SemanticsDumpOptions options = {}) const;
  // What the last frame changed in the tree (empty when it changed nothing).
  const SemanticsUpdate& lastSemanticsUpdate() const { return lastSemanticsUpdate_; }

 private:
  // A primary press at the centre of the one element found (none when it has no area), and
  // its release followed by a frame.
  std::optional<PointerEvent> pressAtCentre(const Finder& finder, PointerDeviceKind kind);
  void release(PointerEvent pressed);
  void pressKeyEvent(KeyEvent key, int repeats);

  std::unique_ptr<FakeViewServices> services_;
  std::unique_ptr<HeadlessView> view_;  // outlives the session it is attached to
  std::unique_ptr<ViewSession> session_;
  Binding* binding_ = nullptr;  // the session's content's
  bool mouseInside_ = false;
  Offset lastHover_;
  SemanticsHandle semanticsHandle_;
  SemanticsUpdate lastSemanticsUpdate_;
};

}  // namespace ve
