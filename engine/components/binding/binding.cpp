/*
 * Drives one view's component tree. Input handlers first build pending changes, then dispatch
 * along a hit path that ends at the binding, so routing and arena work follow the targets' own
 * handling. Changes made there mark elements or render objects, whose owners call back into
 * scheduleFrame(), and paint() later runs the frame: callbacks, build, layout, semantics, paint.
 * The root element reads the app and media data straight from the binding, so replacing either
 * takes a rebuild of the root.
 */
#include "engine/components/binding/binding.h"

#include <algorithm>
#include <cassert>

#include "engine/components/core/render_object_component.h"
#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {

namespace {
// The root component: shows the binding's media scope and app in the render view.
class ViewRoot final : public RenderObjectComponent {
 public:
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    // RootElement::mount() passes the existing render view instead of asking the component for
    // one, so this is not on the mounting path.
    assert(false && "The view root shows the binding's render view; it creates none.");
    return nullptr;
  }
  std::unique_ptr<Element> createElement() const override;
  // Not owned. Must be set before the component is inflated, because mount() dereferences it.
  Binding* binding = nullptr;
};
}  // namespace

class Binding::RootElement final : public SingleChildRenderObjectElement {
 public:
  void mount(Element* parent, int slot) override {
    // Comes first: the next line and childComponent() both go through binding_.
    binding_ = componentAs<ViewRoot>().binding;
    mountWithRenderObject(parent, slot, binding_->renderView());
  }

 protected:
  // Reads app_ and media_ afresh on each call, so marking the root for build is enough to show new
  // values. Without an app the view has no child.
  ComponentRef childComponent() const override {
    return binding_->app_ ? make<MediaScope>(binding_->media_, binding_->app_) : nullptr;
  }

 private:
  Binding* binding_ = nullptr;
};

namespace {
std::unique_ptr<Element> ViewRoot::createElement() const { return std::make_unique<Binding::RootElement>(); }
}  // namespace

// Members initialise in the header's declaration order, not this list's. The callbacks capture
// `this` but need just loop_, which is declared first; services_ comes last because it binds to
// the others.
Binding::Binding(EventLoop& loop, TextResources& text, const ViewMetrics& metrics)
    : loop_(loop),
      text_(text),
      metrics_(metrics),
      media_(MediaData::fromViewMetrics(metrics)),
      pipelineOwner_([this] { scheduleFrame(); }),
      buildOwner_([this] { scheduleFrame(); }),
      renderView_(std::make_unique<RenderView>()),
      focusManager_(loop),
      frames_(std::make_shared<FrameScheduler>([this] { scheduleFrame(); })),
      mouseTracker_([this](Offset at) { return hitTest(at); },
                    [this](MouseCursor cursor) {
                      if (viewServices_) viewServices_->setMouseCursor(cursor);
                    }),
      services_{loop_, text_, frames_, pointerRouter_, gestureArena_, signalResolver_, focusManager_, mouseTracker_,
                lifecycle_, *this} {
  // Must precede the first inflateRoot(), since contexts find the services through the build
  // owner.
  buildOwner_.setServices(&services_);
  pipelineOwner_.setTextResources(&text_);
  renderView_->setConfiguration(media_.size, media_.devicePixelRatio);
  renderView_->attachToOwner(pipelineOwner_);
}

// The tree is taken down by hand while all members still exist. Left to member destruction, root_
// would outlive the focus manager, mouse tracker and services declared after it. The render view
// goes last here, with its pipeline owner still alive.
Binding::~Binding() {
  mouseTracker_.clear();
  if (root_) {
    root_->detachRenderObject();
    root_->unmount();
    root_.reset();
  }
  pointerPaths_.clear();
  renderView_.reset();
}

ViewMetrics Binding::defaultMetrics() {
  ViewMetrics m;
  m.physicalSize = {800, 600};
  return m;
}

void Binding::setMetrics(const ViewMetrics& metrics) {
  // Repeated identical metrics cost neither a rebuild nor a frame.
  if (metrics == metrics_) return;
  metrics_ = metrics;
  media_ = MediaData::fromViewMetrics(metrics);
  renderView_->setConfiguration(media_.size, media_.devicePixelRatio);
  if (root_) root_->markNeedsBuild();
  scheduleFrame();
}

void Binding::attachRootComponent(ComponentRef app) {
  app_ = std::move(app);
  if (!root_) {
    auto root = std::make_shared<ViewRoot>();
    root->binding = this;
    root_ = Element::inflateRoot(root, buildOwner_);
  } else {
    // The root element stays and is updated in place; building at once means the new tree exists
    // when this returns, as it does after the first attach.
    root_->markNeedsBuild();
    buildOwner_.buildScope();
  }
  scheduleFrame();
}

bool Binding::paint(PixelBuffer& target, Rect* dirty) {
  lastFrame_ = {};
  // Builds since the last frame, also those outside one (a new root component).
  const bool builtSinceLastFrame = buildOwner_.buildCount() > 0;
  // Reset after the read above, so lastFrame_.builds counts this frame's builds and
  // builtSinceLastFrame keeps the earlier ones, such as those from buildBeforeInput().
  buildOwner_.resetBuildCount();
  pipelineOwner_.stats() = {};
  // Runs before the build so that state changed by a callback shows in this same frame.
  frames_->runFrameCallbacks(loop_.now());
  buildOwner_.buildScope();
  pipelineOwner_.flushLayout();
  pipelineOwner_.flushSemantics();
  Rect drawn = renderView_->paintFrame(target);
  // The counts are copied before the mouse refresh below, so work its callbacks cause is not added
  // to this frame.
  lastFrame_.builds = buildOwner_.buildCount();
  lastFrame_.layouts = pipelineOwner_.stats().layouts;
  lastFrame_.paints = pipelineOwner_.stats().paints;
  lastFrame_.repainted = drawn;
  lastFrame_.repaintedRegions = pipelineOwner_.stats().repaintedRegions;
  lastFrame_.backdropRepainted = pipelineOwner_.stats().backdropRepainted;
  lastFrame_.scrollCopied = pipelineOwner_.stats().scrollCopied;
  if (dirty) *dirty = drawn;
  // Content may have moved under a mouse that stands still, or a region changed its cursor.
  if (mouseTracker_.isTracking() && (builtSinceLastFrame || lastFrame_.builds || lastFrame_.layouts || lastFrame_.paints)) {
    mouseTracker_.refresh();
  }
  return !drawn.isEmpty();
}

HitTestResult Binding::hitTest(Offset logicalPosition) {
  HitTestResult result;
  // Layout must be current for the boxes to be where they are shown.
  if (!pipelineOwner_.doingLayout()) pipelineOwner_.flushLayout();
  renderView_->hitTest(result, logicalPosition);
  // Added last, so handleEvent() runs after the targets have had the event.
  result.add(*this);
  return result;
}

void Binding::buildBeforeInput() {
  // The building() check keeps input that arrives during a build from starting a nested one.
  if (!buildOwner_.building() && buildOwner_.hasDirtyElements()) buildOwner_.buildScope();
}

void Binding::handlePointer(const PointerEvent& physicalEvent) {
  buildBeforeInput();
  PointerEvent event = physicalEvent;
  double dpr = media_.devicePixelRatio;
  // At a ratio of 2, physical (20, 30) becomes logical (10, 15).
  event.position = physicalEvent.position / dpr;
  event.scrollDelta = physicalEvent.scrollDelta / dpr;
  switch (event.phase) {
    case PointerPhase::down: {
      focusManager_.handlePointerDown();
      HitTestResult path = hitTest(event.position);
      pointerPaths_[event.pointerId] = path;
      trackMouse(event, &path);
      dispatch(event, path);
      break;
    }
    case PointerPhase::move: {
      trackMouse(event, nullptr);
      auto it = pointerPaths_.find(event.pointerId);
      // Dispatches a copy, because a handler that sends further events can change or erase the
      // stored entry.
      if (it != pointerPaths_.end()) dispatch(event, HitTestResult(it->second));
      break;
    }
    case PointerPhase::up:
    case PointerPhase::cancel: {
      trackMouse(event, nullptr);
      auto it = pointerPaths_.find(event.pointerId);
      // An up or cancel with no recorded down is not dispatched, so it does not reach the router
      // or the arena either.
      if (it == pointerPaths_.end()) break;
      HitTestResult path = std::move(it->second);
      // Erased before dispatch, so handlers already see the pointer as released and later moves
      // find no path.
      pointerPaths_.erase(it);
      dispatch(event, path);
      break;
    }
    case PointerPhase::hover: {
      HitTestResult path = hitTest(event.position);
      trackMouse(event, &path);
      dispatch(event, path);
      break;
    }
    case PointerPhase::scroll: dispatch(event, hitTest(event.position)); break;
    case PointerPhase::add:
    case PointerPhase::remove:
      trackMouse(event, nullptr);
      // Goes straight to the router without a hit path, so handleEvent() and the arena are not
      // involved.
      pointerRouter_.route(event);
      break;
  }
}

void Binding::trackMouse(const PointerEvent& event, const HitTestResult* path) {
  if (event.kind == PointerDeviceKind::touch) return;
  // A given path was hit tested at this very position and is reused. A removed pointer gets an
  // empty path, which puts it over no region.
  if (path || event.phase == PointerPhase::remove) {
    mouseTracker_.update(event, path ? *path : HitTestResult());
    return;
  }
  // Pressed pointers keep their down's path for dispatch; the regions follow where they are.
  mouseTracker_.update(event, hitTest(event.position));
}

void Binding::setViewServices(ViewServices* services) {
  viewServices_ = services;
  // Cursor changes made while no services were connected went nowhere, so the current one is
  // handed over now.
  if (viewServices_ && mouseTracker_.isTracking()) viewServices_->setMouseCursor(mouseTracker_.cursor());
}

Future<bool> Binding::clipboardHasText() {
  Completer<bool> completer(loop_);
  // The answer completes the future from a task of its own: a platform that answers at once
  // still answers in a later turn, after whatever input is already on its way.
  auto answer = [completer, loop = loop_.ref()](ClipboardAnswer a) {
    // Captures the completer and a loop handle but not `this`, so the answer does not depend on
    // the binding still existing.
    loop.post([completer, a]() mutable {
      if (a == ClipboardAnswer::failed) {
        completer.completeError(std::make_exception_ptr(ClipboardError("the clipboard could not be read")));
      } else {
        completer.complete(a == ClipboardAnswer::hasText);
      }
    });
  };
  if (viewServices_) {
    viewServices_->queryClipboardHasText(std::move(answer));
  } else {
    // Takes the same posted route, so this failure also arrives in a later turn.
    answer(ClipboardAnswer::failed);
  }
  return completer.future();
}

void Binding::dispatch(const PointerEvent& event, const HitTestResult& path) {
  // Targets destroyed since the hit test (a rebuild in an earlier callback) are skipped.
  for (const HitTestEntry& entry : path.path())
    if (entry.isAlive()) entry.target->handleEvent(event, entry);
}

void Binding::handleEvent(const PointerEvent& event, const HitTestEntry&) {
  // Routing comes before the arena step: recognizers see the down while the arena is still open,
  // and the up before it is swept. Likewise, scroll targets on the path have had their turn to
  // register before resolve() picks one.
  pointerRouter_.route(event);
  if (event.phase == PointerPhase::down) {
    gestureArena_.close(event.pointerId);
  } else if (event.phase == PointerPhase::up || event.phase == PointerPhase::cancel) {
    gestureArena_.sweep(event.pointerId);
  } else if (event.phase == PointerPhase::scroll) {
    signalResolver_.resolve(event);
  }
}

ListenerId Binding::addKeyHandler(KeyHandler handler) {
  // Ids count up from 1 and are not reused, so removing a stale id cannot hit a newer handler.
  ListenerId id = nextKeyHandler_++;
  keyHandlers_.emplace_back(id, std::move(handler));
  return id;
}

void Binding::removeKeyHandler(ListenerId id) {
  std::erase_if(keyHandlers_, [id](const auto& h) { return h.first == id; });
}

void Binding::handleKey(const KeyEvent& event) {
  buildBeforeInput();
  if (focusManager_.dispatchKey(event)) return;
  // Copied: a handler may add or remove handlers.
  auto handlers = keyHandlers_;
  // Walks the copy from newest to oldest; a handler added during this key first runs for the next
  // one.
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
    if (it->second && it->second(event)) return;
  focusManager_.traverseOnKey(event);
}

namespace {
// The first object in `object`'s subtree, itself included, that forms a node of `tree`.
const RenderObject* firstNodeWithin(const RenderObject& object, const SemanticsTree& tree) {
  if (tree.contains(object.semanticsId())) return &object;
  const RenderObject* found = nullptr;
  object.visitChildrenForSemantics([&](RenderObject& child) {
    // The visit cannot be stopped early, so once a node is found the remaining children are
    // skipped by this test.
    if (!found) found = firstNodeWithin(child, tree);
  });
  return found;
}
}  // namespace

SemanticsId Binding::focusedSemanticsNode() const {
  const SemanticsTree* tree = pipelineOwner_.semanticsTree();
  FocusNode* focused = focusManager_.primaryFocus();
  BuildContext* context = focused ? focused->context() : nullptr;
  const RenderObject* object = context ? context->renderObject() : nullptr;
  if (!tree || !object) return kNoSemanticsId;
  if (const RenderObject* inside = firstNodeWithin(*object, *tree)) return inside->semanticsId();
  // Starts at the parent because firstNodeWithin() has already tested the object itself.
  for (const RenderObject* o = object->parent(); o; o = o->parent())
    if (tree->contains(o->semanticsId())) return o->semanticsId();
  return kNoSemanticsId;
}

}  // namespace ve
