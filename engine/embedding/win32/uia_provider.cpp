#include "engine/embedding/win32/uia_provider.h"

#include <utility>
#include <vector>

#include "engine/embedding/win32/uia_core.h"
#include "engine/embedding/win32/uia_fragment.h"

namespace ve::win32::uia {

Provider::Provider(HWND window, AccessibilityBridge& bridge, std::function<double()> devicePixelRatio,
                   std::shared_ptr<EventSink> sink)
    : window_(window),
      bridge_(&bridge),
      devicePixelRatio_(std::move(devicePixelRatio)),
      sink_(sink ? std::move(sink) : systemEventSink()),
      root_(new Fragment(*this, kNoSemanticsId)) {
  bridge.setListener([this](const AccessibilityChanges& c) { changed(c); }, [this] { bridgeGone(); });
  // A client is asking: from now on the tree is built with each frame.
  bridge.activate();
}

Provider::~Provider() { disconnectAll(); }

IRawElementProviderSimple* Provider::root() {
  if (!connected()) return nullptr;
  root_->AddRef();
  return root_;
}

LRESULT Provider::answer(WPARAM wparam, LPARAM lparam) {
  const Core& c = core();
  if (!connected() || !c.returnRawElementProvider) return 0;
  return c.returnRawElementProvider(window_, wparam, lparam, root_);
}

void Provider::disconnectAll() {
  if (bridge_) {
    bridge_->setListener(nullptr);
    bridge_ = nullptr;
  }
  // Taken out of the map first: the core may call the fragments back while it hears of them,
  // and nothing it asks may reach the tree or add a fragment any more.
  std::vector<Fragment*> all;
  all.reserve(fragments_.size() + 1);
  for (auto& [id, fragment] : fragments_) all.push_back(fragment);
  fragments_.clear();
  if (root_) all.push_back(std::exchange(root_, nullptr));
  // Told while each can still give its runtime id, so the core can find what clients hold.
  for (Fragment* fragment : all) sink_->disconnecting(fragment);
  for (Fragment* fragment : all) {
    fragment->disconnect();
    fragment->Release();
  }
}

void Provider::bridgeGone() {
  // The bridge is being destroyed: it must not be called again, not even to let go of it.
  bridge_ = nullptr;
  disconnectAll();
}

const SemanticsNode* Provider::node(SemanticsId fragmentId) const {
  if (!bridge_) return nullptr;
  return bridge_->find(fragmentId == kNoSemanticsId ? bridge_->rootId() : fragmentId);
}

Fragment* Provider::fragmentFor(SemanticsId id) {
  if (!bridge_ || id == kNoSemanticsId || !bridge_->find(id)) return nullptr;
  if (id == bridge_->rootId()) return root_;
  auto [it, added] = fragments_.try_emplace(id, nullptr);
  if (added) it->second = new Fragment(*this, id);
  return it->second;
}

POINT Provider::clientOrigin() const {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  return origin;
}

UiaRect Provider::screenRect(const SemanticsNode& node) const {
  const Rect r = bridge_->rectInView(node, devicePixelRatio_());
  const POINT origin = clientOrigin();
  return UiaRect{origin.x + r.left, origin.y + r.top, r.width(), r.height()};
}

SemanticsId Provider::nodeAtScreen(double x, double y) const {
  if (!bridge_) return kNoSemanticsId;
  const POINT origin = clientOrigin();
  const double ratio = devicePixelRatio_();
  return bridge_->nodeAt(Offset((x - origin.x) / ratio, (y - origin.y) / ratio));
}

void Provider::changed(const AccessibilityChanges& changes) {
  // The sink may be replaced by what it calls: hold this one for the whole change.
  std::shared_ptr<EventSink> sink = sink_;
  for (SemanticsId id : changes.removed) {
    auto it = fragments_.find(id);
    if (it == fragments_.end()) continue;
    Fragment* fragment = it->second;
    fragments_.erase(it);
    sink->disconnecting(fragment);
    fragment->disconnect();
    fragment->Release();
  }
  for (SemanticsId id : changes.childrenChanged) {
    if (Fragment* parent = fragmentFor(id)) sink->childrenChanged(parent, parent->runtimeId());
  }
  for (SemanticsId id : changes.announced) {
    if (Fragment* region = fragmentFor(id)) sink->liveRegionChanged(region);
  }
  if (changes.focusMoved) {
    if (Fragment* focused = fragmentFor(changes.focus)) sink->focusChanged(focused);
  }
}

}  // namespace ve::win32::uia
