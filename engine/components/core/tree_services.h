#pragma once
// The services an element tree reaches: held by the binding that shows the tree and found from
// any of its build contexts in one step, through the tree's build owner
// (BuildContext::services()). A tree that no binding shows (one a test inflates on a bare build
// owner) has none.
//
// Core only names the services' types: each is declared in the sub-folder that implements it
// (gestures, focus, hover, lifecycle), and code that uses one includes that header. So core
// depends on none of them, and the binding, which owns them all, sits above them.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/change_notifier.h"
#include "engine/base/geometry.h"
#include "engine/runtime/future.h"

namespace ve {

class AppLifecycle;
class Element;
class EventLoop;
class FocusManager;
class FrameScheduler;
class GestureArenaManager;
class HitTestResult;
class MouseTracker;
class PointerRouter;
class PointerSignalResolver;
class RenderView;
struct KeyEvent;
struct TextResources;
struct ViewMetrics;

// What the tree asks of the view that shows it; the binding answers.
class TreeView {
 public:
  // Returns true when it handled the key.
  using KeyHandler = std::function<bool(const KeyEvent&)>;

  // Views are numbered; the tree is shown in the view of this number.
  virtual int64_t viewId() const = 0;
  virtual const ViewMetrics& metrics() const = 0;
  virtual RenderView& renderView() = 0;
  // The root of the element tree; null before anything is shown.
  virtual Element* rootElement() const = 0;
  // The hit path at a point of the view in logical pixels, deepest first.
  virtual HitTestResult hitTest(Offset logicalPosition) = 0;
  // Key handlers hear the keys that the focused nodes left, newest first.
  [[nodiscard]] virtual ListenerId addKeyHandler(KeyHandler handler) = 0;
  virtual void removeKeyHandler(ListenerId id) = 0;
  // Whether the system clipboard holds text; completes on the UI thread in a later turn.
  virtual Future<bool> clipboardHasText() = 0;

 protected:
  ~TreeView() = default;
};

// The record itself: every member stays valid for as long as the tree does.
struct TreeServices {
  EventLoop& loop;
  // The fonts and glyph cache the tree draws with.
  TextResources& text;
  // What animations schedule their ticks with. Holders that may outlive the tree keep it weakly.
  std::shared_ptr<FrameScheduler> frames;
  // Gesture recognition: recognizers follow pointers through the router and compete for them in
  // the arena; wheel and touchpad scrolls go to the innermost target that registers.
  PointerRouter& pointerRouter;
  GestureArenaManager& gestureArena;
  PointerSignalResolver& pointerSignals;
  FocusManager& focus;
  MouseTracker& mouseTracker;
  AppLifecycle& lifecycle;
  TreeView& view;
};

}  // namespace ve
