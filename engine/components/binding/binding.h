#pragma once
// The binding joins one view to the component tree: it owns the root element and the render
// view, turns the view's metrics into media data, routes pointer and key events, and produces
// frames (build, layout, semantics when someone asked for them, paint) when the event loop runs
// the frame it requested.
//
// Frames are requested, never polled: marking an element for build or a render object for
// layout or paint asks the loop for one frame. A frame in which nothing changed touches no
// pixel and reports so.
//
// Input: pointer events arrive in physical pixels and are dispatched in logical pixels. A down
// event hit tests the view; the move, up and cancel events of that pointer go to the same hit
// path. Hover and scroll events hit test where they happen. The binding itself ends every hit
// path: its handleEvent() routes the event to gesture recognizers and runs their arena. Key
// events go to the focused node and up through its ancestors (focusManager()), then to the key
// handlers, newest first, until one takes the event; a Tab that nobody took moves the focus.
// Mouse and pen events also go to the mouse tracker (hover regions and the cursor), which
// hit tests their last positions again after every frame that changed something.
//
// The platform: the view's services (cursor, clipboard) come in through setViewServices();
// its lifecycle reports through lifecycle().setState().
//
// The tree reaches what the binding owns through one record, services(), which every build
// context finds through its build owner (engine/components/core/tree_services.h); nothing in
// the tree looks for the binding itself. The program entry shows its app with
// attachRootComponent() on the binding it created (engine/embedding/binding_content.h).
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/base/view_metrics.h"
#include "engine/components/core/build_owner.h"
#include "engine/components/core/element.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/gestures/gesture_arena.h"
#include "engine/components/gestures/pointer_router.h"
#include "engine/components/gestures/pointer_signal_resolver.h"
#include "engine/components/core/media_data.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/core/view_services.h"
#include "engine/components/hover/mouse_tracker.h"
#include "engine/components/lifecycle/app_lifecycle.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_view.h"
#include "engine/runtime/event_loop.h"
#include "engine/runtime/future.h"
#include "engine/text/text_resources.h"

namespace ve {

class Binding final : public HitTestTarget, public TreeView {
 public:
  // `text` (the fonts and glyph cache the tree draws with) must outlive the binding.
  Binding(EventLoop& loop, TextResources& text, const ViewMetrics& metrics = defaultMetrics());
  ~Binding() override;
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  static ViewMetrics defaultMetrics();

  // What the tree reaches of this binding; its contexts find it through services().
  TreeServices& services() { return services_; }

  EventLoop& loop() { return loop_; }
  TextResources& textResources() { return text_; }
  // What animations schedule their ticks with; its callbacks run as each frame begins.
  const std::shared_ptr<FrameScheduler>& frameScheduler() const { return frames_; }

  // ---- The view ------------------------------------------------------------------------
  // Views are numbered; this binding shows one view.
  int64_t viewId() const override { return 0; }
  const ViewMetrics& metrics() const override { return metrics_; }
  const MediaData& mediaData() const { return media_; }
  void setMetrics(const ViewMetrics& metrics);
  RenderView& renderView() override { return *renderView_; }

  // ---- The tree ------------------------------------------------------------------------
  // Shows `app` in the view (replacing what was shown). Builds it now and asks for a frame.
  void attachRootComponent(ComponentRef app);
  // The root of the element tree (above the media scope and the app); null before attach.
  Element* rootElement() const override { return root_.get(); }
  BuildOwner& buildOwner() { return buildOwner_; }
  PipelineOwner& pipelineOwner() { return pipelineOwner_; }
  const PipelineOwner& pipelineOwner() const { return pipelineOwner_; }

  // ---- Frames --------------------------------------------------------------------------
  void scheduleFrame() { loop_.requestFrame(); }
  // Builds, lays out and paints what changed into `target` (resized to the view's physical
  // size when it differs, and then wholly painted). Returns false, touching nothing, when
  // nothing changed; otherwise true with the device pixels drawn in *dirty.
  bool paint(PixelBuffer& target, Rect* dirty);
  const FrameStats& lastFrame() const { return lastFrame_; }

  // ---- Input ---------------------------------------------------------------------------
  // Each event first builds what earlier input changed: a burst the platform hands over before
  // the next frame (Enter that opens a page, then Escape) reaches the tree the earlier events
  // made, with its focus, not the one last drawn.
  void handlePointer(const PointerEvent& physicalEvent);
  void handleKey(const KeyEvent& event);
  // The hit path at a point of the view in logical pixels, deepest first, ending with the
  // render view and then this binding.
  HitTestResult hitTest(Offset logicalPosition) override;
  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override;

  // Gesture recognition: recognizers follow pointers through the router, which sees every
  // event after its hit path has, and compete for them in the arena. The binding closes a
  // pointer's arena after its down event and sweeps it after its up.
  PointerRouter& pointerRouter() { return pointerRouter_; }
  GestureArenaManager& gestureArena() { return gestureArena_; }
  // Keyboard focus: the focus tree, the focused node and the highlight mode.
  FocusManager& focusManager() { return focusManager_; }
  // The semantics node that holds the keyboard focus: the node the focused element's render
  // object forms, else the first node inside it, else the nearest node around it. None while
  // semantics are off or nothing is focused.
  SemanticsId focusedSemanticsNode() const;
  // Wheel and touchpad scrolls: the innermost target that registers handles each one.
  PointerSignalResolver& pointerSignalResolver() { return signalResolver_; }
  // The key handlers (KeyHandler): they return true when they handled the key.
  [[nodiscard]] ListenerId addKeyHandler(KeyHandler handler) override;
  void removeKeyHandler(ListenerId id) override;

  // ---- The platform ----------------------------------------------------------------------
  // Where the application stands (resumed, hidden...) and who is told of its changes.
  AppLifecycle& lifecycle() { return lifecycle_; }
  // Not owned; null disconnects. The services must stay alive while connected. Without
  // services the cursor goes nowhere and clipboard queries fail.
  void setViewServices(ViewServices* services);
  // The cursor the regions under the mouse ask for (the arrow where none does).
  MouseCursor mouseCursor() const { return mouseTracker_.cursor(); }
  // Whether the system clipboard holds text. Completes on the UI thread in a later turn of the
  // loop than the call (after the input that arrives meanwhile), with an error (ClipboardError)
  // when the question cannot be answered. Continuations that can outlive their owner bind
  // weakly, as for any future.
  Future<bool> clipboardHasText() override;

  class RootElement;  // the root of the element tree (defined with the binding)

 private:
  void buildBeforeInput();
  void dispatch(const PointerEvent& event, const HitTestResult& path);
  void trackMouse(const PointerEvent& event, const HitTestResult* path);

  EventLoop& loop_;
  TextResources& text_;
  ViewMetrics metrics_;
  MediaData media_;
  ComponentRef app_;
  // Destroyed in reverse: the tree goes before the owners it reports to.
  PipelineOwner pipelineOwner_;
  BuildOwner buildOwner_;
  std::unique_ptr<RenderView> renderView_;
  std::unique_ptr<Element> root_;
  std::map<int64_t, HitTestResult> pointerPaths_;
  PointerRouter pointerRouter_;
  GestureArenaManager gestureArena_;
  PointerSignalResolver signalResolver_;
  std::vector<std::pair<ListenerId, KeyHandler>> keyHandlers_;
  FocusManager focusManager_;
  ListenerId nextKeyHandler_ = 1;
  FrameStats lastFrame_;
  std::shared_ptr<FrameScheduler> frames_;
  AppLifecycle lifecycle_;
  ViewServices* viewServices_ = nullptr;
  MouseTracker mouseTracker_;
  TreeServices services_;  // last: it refers to the members above
};

// The error of a clipboard query that could not be answered.
class ClipboardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ve
