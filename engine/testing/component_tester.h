#pragma once
// Runs a component tree in a headless view for tests: a view of a given logical size and
// device pixel ratio, an event loop on a fake clock, and the painted pixels.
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
#include <vector>

#include "engine/base/duration.h"
#include "engine/components/core/binding.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/semantics/semantics_dump.h"
#include "engine/runtime/event_loop.h"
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

  EventLoop& loop() { return *loop_; }
  Binding& binding() { return *binding_; }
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
  bool frameDrawn() const { return framesDrawn_ > 0; }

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
  const PixelBuffer& capture() const { return frame_; }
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
  void sendKey(LogicalKey key, KeyPhase phase = KeyPhase::down, uint32_t modifiers = 0);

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

  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<Binding> binding_;
  PixelBuffer frame_;
  int framesDrawn_ = 0;
  SemanticsHandle semanticsHandle_;
  SemanticsUpdate lastSemanticsUpdate_;
};

}  // namespace ve
