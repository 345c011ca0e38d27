#pragma once
// What a view shows: the UI program supplies it (Engine::setContent); the engine hands it the
// view's metrics and input and asks it to paint when a frame runs. The component tree's binding
// implements it; so can anything small that draws into a pixel buffer.
//
// Contract:
// - setMetrics() comes first, before any paint, and again whenever the metrics change. When the
//   physical size changed, the target handed to the next paint() has been reallocated and its
//   pixels are undefined (a window view does not clear memory that is about to be painted), so
//   the content must paint all of it.
// - paint() brings `target` up to date and returns true with the changed region (physical
//   pixels) in *dirty, or returns false, having done no raster work, when nothing changed since
//   the previous paint into the same target.
// - To be painted again, the content asks the engine's loop for a frame (requestFrame()).
// - Input positions are physical pixels; handlers run on the UI thread, and the engine runs the
//   microtasks they schedule right after each event.
// - setLifecycleState() passes on where the application stands, first when the content is set,
//   and last (detached) when the engine ends. setViewServices() hands in the view's cursor and
//   clipboard (null when they go); the engine keeps them alive while the content holds them.
// - Semantics (for assistive technology, see accessibility_bridge.h): content that has them
//   turns them on for as long as the returned handle lives, names its focused node, runs a
//   node's tap action and lets the bridge hear focus moves. The defaults have none.
#include "engine/base/change_notifier.h"
#include "engine/base/geometry.h"
#include "engine/base/input_event.h"
#include "engine/base/view_metrics.h"
#include "engine/components/core/view_services.h"
#include "engine/components/lifecycle/app_lifecycle_state.h"
#include "engine/graphics/pixel_buffer.h"
#include "engine/rendering/semantics/semantics_handle.h"
#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {

class ViewContent {
 public:
  virtual ~ViewContent() = default;
  virtual void setMetrics(const ViewMetrics& metrics) = 0;
  virtual void handlePointer(const PointerEvent& event) = 0;
  virtual void handleKey(const KeyEvent& event) = 0;
  virtual bool paint(PixelBuffer& target, Rect* dirty) = 0;
  virtual void setLifecycleState(AppLifecycleState) {}
  virtual void setViewServices(ViewServices*) {}

  virtual bool hasSemantics() const { return false; }
  [[nodiscard]] virtual SemanticsHandle ensureSemantics(SemanticsListener) { return {}; }
  virtual const SemanticsTree* semanticsTree() const { return nullptr; }
  virtual SemanticsId focusedSemanticsNode() const { return kNoSemanticsId; }
  virtual bool performSemanticsTap(SemanticsId) { return false; }
  // Notifies when the keyboard focus moves; null when the content has no focus.
  virtual Listenable* focusChanges() { return nullptr; }
};

}  // namespace ve
