#include "engine/rendering/pipeline_owner.h"

#include <algorithm>
#include <cassert>

#include "engine/rendering/render_object.h"
#include "engine/rendering/semantics/semantics_owner.h"

namespace ve {

TextResources& PipelineOwner::textResources() const {
  assert(text_ && "No text resources: the binding (or the test) sets them with setTextResources().");
  return *text_;
}

PipelineOwner::PipelineOwner(std::function<void()> onNeedsVisualUpdate)
    : onNeedsVisualUpdate_(std::move(onNeedsVisualUpdate)) {}

PipelineOwner::~PipelineOwner() = default;

bool PipelineOwner::hasDirtyWork() const {
  return !layoutList_.empty() || !paintList_.empty() || !staleRegion_.isEmpty() || !semanticsList_.empty();
}

void PipelineOwner::requestVisualUpdate() {
  if (onNeedsVisualUpdate_) onNeedsVisualUpdate_();
}

void PipelineOwner::scheduleLayout(RenderObject& node) {
  assert(!node.inLayoutList_);
  node.inLayoutList_ = true;
  layoutList_.push_back(&node);
  if (!doingLayout_) requestVisualUpdate();
}

void PipelineOwner::schedulePaint(RenderObject& node) {
  assert(!node.inPaintList_);
  node.inPaintList_ = true;
  paintList_.push_back(&node);
  // What the object covered before must be repainted even if it moves or goes away.
  addStaleRectOf(node, node.lastDeviceRect_);
  if (!doingLayout_) requestVisualUpdate();
}

void PipelineOwner::addStaleRectOf(const RenderObject& node, const Rect& r) {
  if (r.isEmpty()) return;
  if (RenderObject* viewport = scrollCopyViewport()) {
    if (&node == viewport) {
      scrollCopy_.viewportStale = scrollCopy_.viewportStale.expandToInclude(r);
      return;
    }
    for (const RenderObject* p = node.parent(); p; p = p->parent()) {
      if (p != viewport) continue;
      scrollCopy_.innerStale = scrollCopy_.innerStale.expandToInclude(r);
      return;
    }
  }
  addStaleDeviceRect(r, node.isOverBackdrop());
}

void PipelineOwner::requestScrollCopy(RenderObject& viewport) {
  if (scrollCopy_.cancelled || scrollCopy_.viewport == &viewport) return;
  if (scrollCopy_.viewport) {
    cancelScrollCopy();
    return;
  }
  scrollCopy_.viewport = &viewport;
  if (!doingLayout_) requestVisualUpdate();
}

void PipelineOwner::cancelScrollCopy(RenderObject& viewport) {
  if (!scrollCopy_.viewport) {
    // Cancelled before it asked: it stays whole for this frame.
    scrollCopy_.viewport = &viewport;
    scrollCopy_.cancelled = true;
  } else if (scrollCopy_.viewport == &viewport) {
    cancelScrollCopy();
  }
}

void PipelineOwner::cancelScrollCopy() {
  if (!scrollCopy_.viewport || scrollCopy_.cancelled) return;
  // What was kept apart is repainted where it was, the plain way.
  const bool over = scrollCopy_.viewport->isOverBackdrop();
  addStaleDeviceRect(scrollCopy_.viewportStale, over);
  addStaleDeviceRect(scrollCopy_.innerStale, over);
  scrollCopy_.cancelled = true;
}

void PipelineOwner::forget(RenderObject& node) {
  if (scrollCopy_.viewport == &node) {
    cancelScrollCopy();
    scrollCopy_.viewport = nullptr;
  }
  if (node.inLayoutList_) {
    std::erase(layoutList_, &node);
    node.inLayoutList_ = false;
  }
  if (doingLayout_) std::replace(batch_.begin(), batch_.end(), &node, static_cast<RenderObject*>(nullptr));
  if (node.inPaintList_) {
    std::erase(paintList_, &node);
    node.inPaintList_ = false;
  }
  if (node.inFloatingList_) {
    std::erase(floatingLayers_, &node);
    node.inFloatingList_ = false;
  }
  if (node.inSemanticsList_) {
    std::erase(semanticsList_, &node);
    node.inSemanticsList_ = false;
  }
  if (rootNode_ == &node) rootNode_ = nullptr;
}

void PipelineOwner::setRootNode(RenderObject* root) {
  rootNode_ = root;
  if (root && semanticsEnabled()) root->markNeedsSemanticsUpdate();
}

void PipelineOwner::scheduleSemantics(RenderObject& node) {
  node.inSemanticsList_ = true;
  semanticsList_.push_back(&node);
  if (!doingLayout_) requestVisualUpdate();
}

SemanticsHandle PipelineOwner::ensureSemantics(SemanticsListener listener) {
  bool fresh = !semanticsEnabled();
  // Marks were not kept while nobody listened: start a new tree from the root.
  if (fresh) semantics_ = std::make_shared<SemanticsOwner>();
  int client = semantics_->addClient(std::move(listener));
  if (fresh && rootNode_) rootNode_->markNeedsSemanticsUpdate();
  return SemanticsHandle(semantics_, client);
}

bool PipelineOwner::semanticsEnabled() const { return semantics_ && semantics_->hasClients(); }

const SemanticsTree* PipelineOwner::semanticsTree() const {
  return semanticsEnabled() ? &semantics_->tree() : nullptr;
}

bool PipelineOwner::performSemanticsTap(SemanticsId id) {
  if (!semanticsEnabled()) return false;
  // Kept alive here: the action may let go of the last handle.
  std::shared_ptr<SemanticsOwner> semantics = semantics_;
  return semantics->performTap(id);
}

void PipelineOwner::flushSemantics() {
  std::vector<RenderObject*> marked;
  marked.swap(semanticsList_);
  for (RenderObject* node : marked) node->inSemanticsList_ = false;
  if (!semantics_) return;
  if (!semantics_->hasClients()) {
    semantics_.reset();
    return;
  }
  // Kept alive here: a listener may let go of the last handle.
  std::shared_ptr<SemanticsOwner> semantics = semantics_;
  semantics->update(marked);
}

void PipelineOwner::registerFloatingLayer(RenderObject& node) {
  if (node.inFloatingList_) return;
  node.inFloatingList_ = true;
  floatingLayers_.push_back(&node);
}

void PipelineOwner::flushLayout() {
  doingLayout_ = true;
  // Laying out a boundary may mark others (a layout-time builder adding children); loop until
  // nothing is left.
  while (!layoutList_.empty()) {
    batch_.swap(layoutList_);
    std::stable_sort(batch_.begin(), batch_.end(),
                     [](const RenderObject* a, const RenderObject* b) { return a->depth() < b->depth(); });
    for (RenderObject* node : batch_) node->inLayoutList_ = false;
    for (size_t i = 0; i < batch_.size(); ++i) {
      // A boundary laid out by an ancestor earlier in the batch is no longer dirty; one that
      // was detached meanwhile has been nulled out by forget().
      RenderObject* node = batch_[i];
      if (node && node->needsLayout_) node->layoutAgain();
    }
    batch_.clear();
  }
  doingLayout_ = false;
}

void PipelineOwner::clearPaintMarks() {
  for (RenderObject* node : paintList_) node->inPaintList_ = false;
  paintList_.clear();
  staleRegion_ = {};
  staleBackdropRegion_ = {};
  scrollCopy_ = {};
}

}  // namespace ve
