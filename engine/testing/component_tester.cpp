/*
 * Drives a component tree without a window, on a fake clock, so that tests decide when time
 * passes. Input is built in logical coordinates, scaled to physical ones in sendPointer() and
 * dispatched through the headless view; pump() then runs the loop so that the tree can react.
 * Finders are evaluated from the root element, and the geometry they yield feeds the gestures and
 * the pixel captures. Most gestures end with a pump, while the raw send functions leave that to
 * the caller. Semantics have to be enabled before they can be queried.
 */
#include "engine/testing/component_tester.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/components/scrolling/scrollable.h"
#include "engine/embedding/binding_content.h"
#include "engine/rendering/render_box.h"
#include "engine/text/font_collection.h"

namespace ve {

namespace {
// Rounds to whole physical pixels: a logical width of 100.5 at a ratio of 1.5 is 150.75 and
// becomes 151.
ViewMetrics metricsFor(Size logicalSize, double devicePixelRatio) {
  ViewMetrics m;
  m.devicePixelRatio = devicePixelRatio;
  m.physicalSize = {std::round(logicalSize.width * devicePixelRatio), std::round(logicalSize.height * devicePixelRatio)};
  return m;
}

// The tree as the session shows it; each frame starts the semantics update afresh.
class TesterContent final : public BindingContent {
 public:
  TesterContent(EventLoop& loop, const ViewMetrics& metrics, std::function<void()> frameStarts)
      : BindingContent(loop, ComponentTester::bundledText(), metrics), frameStarts_(std::move(frameStarts)) {}
  bool paint(PixelBuffer& target, Rect* dirty) override {
    // Must come before the base paint: an update delivered during that paint is then kept, while
    // clearing afterwards would wipe it.
    frameStarts_();
    return BindingContent::paint(target, dirty);
  }

 private:
  std::function<void()> frameStarts_;
};

}  // namespace

TextResources& ComponentTester::bundledText() {
  // One per test program: loading the fonts folder once keeps the tests quick.
  static TextResources* text = [] {
    // Never deleted, so the reference stays valid even while static objects are being destroyed.
    auto* t = new TextResources();
    t->fonts.loadDirectory(VE_TEST_FONTS_DIR);
    return t;
  }();
  return *text;
}

// The order matters. The services need the session's loop, and they are connected to the view
// before any content exists that could call them. `binding_` is taken before the content is moved
// into the session; moving the unique_ptr leaves the object where it is, so the pointer stays good
// until the content is replaced.
ComponentTester::ComponentTester(Size logicalSize, double devicePixelRatio)
    : view_(std::make_unique<HeadlessView>(metricsFor(logicalSize, devicePixelRatio))),
      session_(std::make_unique<ViewSession>(std::make_unique<FakeClock>())) {
  services_ = std::make_unique<FakeViewServices>(session_->loop());
  view_->forwardServicesTo(services_.get());
  auto content = std::make_unique<TesterContent>(session_->loop(), view_->metrics(), [this] { lastSemanticsUpdate_ = {}; });
  binding_ = &content->binding();
  session_->setContent(std::move(content));
  session_->attachView(view_.get());
}

ComponentTester::~ComponentTester() {
  // The tree goes first, while the loop its states may refer to still exists, and without the
  // detached report a host's end gives: observers a test made after the tester are gone.
  semanticsHandle_.release();
  session_->setContent(nullptr);
  binding_ = nullptr;
  // The session was given a raw pointer to the view, and the view one to the services, so each
  // goes before what it points to.
  session_.reset();
  view_.reset();
  services_.reset();
}

// Runs a single turn, so an animation started by the first build may still be under way;
// pumpAndSettle() finishes it.
void ComponentTester::pumpComponent(ComponentRef app) {
  binding_->attachRootComponent(std::move(app));
  pump();
}

// A zero or negative duration runs one turn instead of advancing the clock.
void ComponentTester::pump(Duration by) {
  if (by > Duration::zero()) {
    loop().advance(by);
  } else {
    loop().runTurn();
  }
}

// The first pump is not counted: if frames stop being requested after three steps, the result is
// 3. An endless animation stops at `limit` with a non-fatal failure, and the count is still
// returned.
int ComponentTester::pumpAndSettle(Duration step, int limit) {
  int frames = 0;
  pump();
  while (loop().frameRequested() && frames < limit) {
    pump(step);
    ++frames;
  }
  EXPECT_FALSE(loop().frameRequested()) << "still animating after " << limit << " frames";
  return frames;
}

// Takes the first navigator found and prefers the root above it, falling back to its own state
// when rootOf() gives null. Callers must handle null, since the failure recorded here does not
// stop the test.
NavigatorState* ComponentTester::navigator() const {
  for (Element* e : findAll(find::byType<Navigator>()))
    if (auto* state = dynamic_cast<NavigatorState*>(e->stateBase())) return Navigator::rootOf(*e) ? Navigator::rootOf(*e) : state;
  ADD_FAILURE() << "no navigator in the tree";
  return nullptr;
}

Future<std::any> ComponentTester::pushRoute(RouteRef route) {
  NavigatorState* nav = navigator();
  // Gives an invalid future; check valid() before attaching a continuation, because then() needs a
  // state.
  if (!nav) return {};
  Future<std::any> result = nav->push(std::move(route));
  pumpAndSettle();
  return result;
}

bool ComponentTester::popRoute(std::any result) {
  NavigatorState* nav = navigator();
  if (!nav) return false;
  bool popped = nav->pop(std::move(result));
  pumpAndSettle();
  return popped;
}

void ComponentTester::setMetrics(const ViewMetrics& metrics) {
  view_->setMetrics(metrics);
  pump();
}

// Empty until a root component has been attached.
std::vector<Element*> ComponentTester::findAll(const Finder& finder) const {
  Element* root = binding_->rootElement();
  return root ? finder.evaluate(*root) : std::vector<Element*>{};
}

// Gives null both for no match and for several, after a non-fatal failure, so callers must check
// the pointer.
Element* ComponentTester::findOne(const Finder& finder) const {
  std::vector<Element*> found = findAll(finder);
  EXPECT_EQ(found.size(), 1u) << "expected exactly one element for " << finder.description;
  return found.size() == 1 ? found.front() : nullptr;
}

RenderBox* ComponentTester::renderBoxOf(const Finder& finder) const {
  Element* e = findOne(finder);
  return e ? e->renderBox() : nullptr;
}

// An empty rectangle stands for a missing box or one without a size yet; the gestures test for it
// before they send anything.
Rect ComponentTester::globalRect(const Finder& finder) const {
  RenderBox* box = renderBoxOf(finder);
  return box && box->hasSize() ? box->globalRect() : Rect();
}

Color ComponentTester::colorAt(Offset logical) const {
  double dpr = binding_->mediaData().devicePixelRatio;
  // Floor picks the pixel that contains the point: 10.75 at a ratio of 2 is 21.5, which lies in
  // pixel 21.
  return capture().colorAt(int(std::floor(logical.dx * dpr)), int(std::floor(logical.dy * dpr)));
}

PixelBuffer ComponentTester::captureOf(const Finder& finder) const {
  Rect r = globalRect(finder);
  const PixelBuffer& frame = capture();
  double dpr = binding_->mediaData().devicePixelRatio;
  // Rounds outwards so that partly covered edge pixels are included. At a ratio of 1.5, a box from
  // 10.5 to 20.5 spans 15.75 to 30.75 and is captured as 15 up to 31, 16 pixels wide.
  int left = int(std::floor(r.left * dpr)), top = int(std::floor(r.top * dpr));
  int right = int(std::ceil(r.right * dpr)), bottom = int(std::ceil(r.bottom * dpr));
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, frame.width());
  bottom = std::min(bottom, frame.height());
  // A box outside the frame gives a negative extent after clamping: from 900 to 950 in a frame 800
  // wide leaves 800 - 900 = -100, which becomes 0.
  PixelBuffer out(std::max(0, right - left), std::max(0, bottom - top));
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.row(y)[x] = frame.pixel(left + x, top + y);
  return out;
}

GoldenResult ComponentTester::compareWithGolden(const std::string& fileName, int tolerance) const {
#ifdef VE_GOLDENS_DIR
  return expectMatchesGolden(capture(), std::string(VE_GOLDENS_DIR) + "/" + fileName, tolerance);
#else
  GoldenResult r;
  r.message = "this build has no goldens folder";
  return r;
#endif
}

// Takes a copy, so the caller's event stays in logical units. drag() and fling() send the same
// event again and rely on it not having been scaled already.
void ComponentTester::sendPointer(PointerEvent logicalEvent) {
  logicalEvent.position = session_->toPhysical(logicalEvent.position);
  logicalEvent.scrollDelta = session_->toPhysical(logicalEvent.scrollDelta);
  view_->dispatchPointer(logicalEvent);
}

// Sends the press without pumping, which leaves it to the caller how long the pointer stays down.
// The returned event, in logical units, is the template for the moves and the release; nullopt
// means that there was nothing to press and no event was sent.
std::optional<PointerEvent> ComponentTester::pressAtCentre(const Finder& finder, PointerDeviceKind kind) {
  Rect r = globalRect(finder);
  if (r.isEmpty()) return std::nullopt;
  PointerEvent e;
  e.kind = kind;
  e.pointerId = kind == PointerDeviceKind::mouse ? 0 : 1;
  e.position = r.center();
  e.buttons = primaryButton;
  e.phase = PointerPhase::down;
  e.timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
  sendPointer(e);
  return e;
}

// Lifts the pointer at the position `e` last had, so after a drag that is the end point.
void ComponentTester::release(PointerEvent e) {
  e.phase = PointerPhase::up;
  e.buttons = 0;
  e.timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
  sendPointer(e);
  pump();
}

void ComponentTester::tap(const Finder& finder, PointerDeviceKind kind) {
  if (auto e = pressAtCentre(finder, kind)) release(*e);
}

void ComponentTester::longPress(const Finder& finder, Duration hold, PointerDeviceKind kind) {
  auto e = pressAtCentre(finder, kind);
  if (!e) return;
  pump(hold);
  release(*e);
}

// Positions are computed from the start instead of being added up, so the last move lands on start
// + by. With `by` 100 wide and 4 moves they are 25, 50, 75 and 100, spread over 64 ms. At least
// one move is sent.
void ComponentTester::drag(const Finder& finder, Offset by, int moves, PointerDeviceKind kind) {
  auto e = pressAtCentre(finder, kind);
  if (!e) return;
  moves = std::max(1, moves);
  const Offset start = e->position;
  for (int i = 1; i <= moves; ++i) {
    // One move a frame, as a finger's moves arrive.
    pump(std::chrono::milliseconds(16));
    e->phase = PointerPhase::move;
    e->position = start + by * (double(i) / moves);
    e->timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
    sendPointer(*e);
  }
  release(*e);
}

void ComponentTester::fling(const Finder& finder, Offset by, double speed, PointerDeviceKind kind) {
  auto e = pressAtCentre(finder, kind);
  // The negated comparison also catches NaN. A press already made must still be released, or the
  // pointer would stay down for the rest of the test.
  if (!e || !(speed > 0)) {
    if (e) release(*e);
    return;
  }
  constexpr int kMoves = 5;
  const Offset start = e->position;
  // Each move covers its share of `by` in the time that `speed` takes for it.
  const auto step = std::chrono::microseconds(std::max<int64_t>(1, int64_t(by.distance() / kMoves / speed * 1e6)));
  for (int i = 1; i <= kMoves; ++i) {
    loop().advance(step);
    e->phase = PointerPhase::move;
    e->position = start + by * (double(i) / kMoves);
    e->timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
    sendPointer(*e);
  }
  // The clock does not advance between the last move and the release, so both carry the same time
  // stamp and no pause ends the fling.
  release(*e);
}

void ComponentTester::scrollWheel(const Finder& finder, Offset delta) {
  Rect r = globalRect(finder);
  if (r.isEmpty()) return;
  PointerEvent e;
  e.kind = PointerDeviceKind::mouse;
  e.phase = PointerPhase::scroll;
  e.position = r.center();
  e.scrollDelta = delta;
  e.timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
  sendPointer(e);
  pump();
}

std::shared_ptr<ScrollPosition> ComponentTester::scrollPositionOf(const Finder& finder) const {
  Element* e = findOne(finder);
  if (!e) return nullptr;
  std::shared_ptr<ScrollPosition> found;
  // Depth first, parent before children, so of nested scrollables the outermost at or below the
  // match wins. Once one is found, the remaining siblings are skipped. The walk never looks at
  // ancestors.
  std::function<void(Element&)> walk = [&](Element& el) {
    if (!found) found = Scrollable::positionOfScrollable(el);
    if (!found) el.visitChildren(walk);
  };
  walk(*e);
  return found;
}

// Merely states the modifiers on this one event; pressKeyEvent() also sends the modifier keys
// themselves.
void ComponentTester::sendKey(LogicalKey key, KeyPhase phase, uint32_t modifiers) {
  KeyEvent e;
  e.key = key;
  e.phase = phase;
  e.modifiers = modifiers;
  sendKeyEvent(e);
}

// Replaces the caller's time stamp with the loop's time and does not pump.
void ComponentTester::sendKeyEvent(const KeyEvent& event) {
  KeyEvent e = event;
  e.timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
  view_->dispatchKey(e);
}

// Plays a full key stroke as a keyboard would. Control+shift with one repeat gives: control down,
// shift down, key down, key repeat, key up, shift up, control up. The loop is pumped once, after
// the whole sequence.
void ComponentTester::pressKeyEvent(KeyEvent key, int repeats) {
  struct Modifier {
    uint32_t bit;
    LogicalKey key;
  };
  static constexpr Modifier modifierKeys[] = {{controlModifier, LogicalKey::control},
                                              {altModifier, LogicalKey::alt},
                                              {metaModifier, LogicalKey::meta},
                                              {shiftModifier, LogicalKey::shift}};
  const uint32_t wanted = key.modifiers;
  uint32_t held = 0;
  // Reads `held` by reference, so each event carries the modifiers down at that moment. A
  // modifier's own press already includes its bit, and its release no longer does.
  auto send = [&](LogicalKey k, KeyPhase phase, std::string character) {
    KeyEvent e;
    e.key = k;
    e.phase = phase;
    e.character = std::move(character);
    e.modifiers = held;
    sendKeyEvent(e);
  };
  for (const Modifier& m : modifierKeys) {
    if (!(wanted & m.bit)) continue;
    held |= m.bit;
    send(m.key, KeyPhase::down, {});
  }
  send(key.key, KeyPhase::down, key.character);
  for (int i = 0; i < repeats; ++i) send(key.key, KeyPhase::repeat, key.character);
  // A release types nothing.
  send(key.key, KeyPhase::up, {});
  // Released in reverse, so the modifier pressed last comes up first.
  for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it) {
    if (!(wanted & it->bit)) continue;
    held &= ~it->bit;
    send(it->key, KeyPhase::up, {});
  }
  pump();
}

void ComponentTester::pressKey(LogicalKey key, uint32_t modifiers, int repeats) {
  KeyEvent e;
  e.key = key;
  e.modifiers = modifiers;
  pressKeyEvent(e, repeats);
}

void ComponentTester::pressCharacter(std::string character, uint32_t modifiers, int repeats) {
  KeyEvent e;
  e.key = LogicalKey::other;
  e.character = std::move(character);
  e.modifiers = modifiers;
  pressKeyEvent(e, repeats);
}

void ComponentTester::pressTab(int times) {
  for (int i = 0; i < times; ++i) pressKey(LogicalKey::tab);
}

void ComponentTester::pressShiftTab(int times) {
  for (int i = 0; i < times; ++i) pressKey(LogicalKey::tab, shiftModifier);
}

FocusNode* ComponentTester::focusedNode() const { return binding_->focusManager().primaryFocus(); }

Element* ComponentTester::focusedElement() const {
  // Every context is an element; the build context only hides what it may not do.
  return static_cast<Element*>(binding_->focusManager().focusedContext());
}

// Also true when the focus is on a descendant of the match, since the search climbs from the
// focused element. The finder must match exactly one element; otherwise findOne() records a
// failure.
bool ComponentTester::isFocused(const Finder& finder) const {
  Element* found = findOne(finder);
  Element* focused = focusedElement();
  for (Element* e = focused; e && found; e = e->parent())
    if (e == found) return true;
  return false;
}

}  // namespace ve

namespace ve {

void ComponentTester::hover(const Finder& finder) {
  Rect r = globalRect(finder);
  if (r.isEmpty()) {
    ADD_FAILURE() << "nothing to hover over for " << finder.description;
    return;
  }
  hoverAt(r.center());
}

void ComponentTester::hoverAt(Offset logicalPosition) {
  PointerEvent e;
  e.kind = PointerDeviceKind::mouse;
  e.position = logicalPosition;
  e.timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
  lastHover_ = logicalPosition;
  // The pointer has to enter before it can hover, so the first call sends `add` and then `hover`
  // at the same place; later calls send just the hover until hoverAway() resets the flag.
  if (!mouseInside_) {
    e.phase = PointerPhase::add;
    sendPointer(e);
    mouseInside_ = true;
  }
  e.phase = PointerPhase::hover;
  sendPointer(e);
  pump();
}

void ComponentTester::hoverAway() {
  if (!mouseInside_) return;
  PointerEvent e;
  e.kind = PointerDeviceKind::mouse;
  e.phase = PointerPhase::remove;
  // Leaves from the last hovered position, so the removal does not look like a jump.
  e.position = lastHover_;
  e.timeStampMicros = std::chrono::duration_cast<Duration>(loop().now().time_since_epoch()).count();
  sendPointer(e);
  mouseInside_ = false;
  pump();
}

void ComponentTester::setLifecycleState(AppLifecycleState state) {
  view_->reportLifecycle(state);
  pump();
}

}  // namespace ve

namespace ve {

// When semantics are already on, this just pumps. The callback captures `this`, which is why the
// destructor releases the handle before anything else.
void ComponentTester::enableSemantics() {
  if (!binding_->pipelineOwner().semanticsEnabled())
    semanticsHandle_ = binding_->pipelineOwner().ensureSemantics(
        [this](const SemanticsUpdate& update) { lastSemanticsUpdate_ = update; });
  pump();
}

const SemanticsTree& ComponentTester::semantics() const {
  if (const SemanticsTree* tree = binding_->pipelineOwner().semanticsTree()) return *tree;
  ADD_FAILURE() << "Semantics are off: call enableSemantics() first.";
  // Lets a test continue after the recorded failure with a valid, shared tree instead of a null
  // reference.
  static const SemanticsTree empty;
  return empty;
}

std::vector<const SemanticsNode*> ComponentTester::findSemantics(const SemanticsFinder& finder) const {
  return finder.evaluate(semantics());
}

const SemanticsNode* ComponentTester::findOneSemantics(const SemanticsFinder& finder) const {
  std::vector<const SemanticsNode*> found = findSemantics(finder);
  // The streamed dump is built only if the check fails, so a passing lookup does not pay for it.
  EXPECT_EQ(found.size(), 1u) << "expected exactly one " << finder.description() << " in\n" << dumpSemantics();
  return found.size() == 1 ? found.front() : nullptr;
}

std::string ComponentTester::dumpSemantics(SemanticsDumpOptions options) const {
  return dumpSemanticsTree(semantics(), options);
}

}  // namespace ve
