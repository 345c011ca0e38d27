#include "engine/components/navigation/overlay.h"

#include <algorithm>

#include "engine/components/basic/offstage.h"
#include "engine/components/basic/stack.h"

namespace ve {

// ---- One entry's place in the overlay ------------------------------------------------------

// Builds an entry's content and tells the entry while it is mounted.
class OverlayEntryView : public StatefulComponent {
 public:
  explicit OverlayEntryView(OverlayEntryRef entry)
      : entry(std::move(entry)) {}
  const OverlayEntryRef entry;
  std::shared_ptr<StateBase> createState() const override;
};

class OverlayEntryViewState : public State<OverlayEntryView> {
 public:
  void rebuild() { setState(nullptr); }

 protected:
  void initState() override { component().entry->view_ = this; }
  void dispose() override {
    if (component().entry->view_ == this) component().entry->view_ = nullptr;
  }
  ComponentRef build(BuildContext& context) override { return component().entry->builder_(context); }
};

std::shared_ptr<StateBase> OverlayEntryView::createState() const { return std::make_shared<OverlayEntryViewState>(); }

// ---- Entry ---------------------------------------------------------------------------------

OverlayEntry::OverlayEntry(Build builder, bool opaque, bool maintainState)
    : builder_(std::move(builder)), opaque_(opaque), maintainState_(maintainState) {
  static uint64_t next = 0;
  serial_ = ++next;
}

OverlayEntry::~OverlayEntry() = default;

void OverlayEntry::setOpaque(bool opaque) {
  if (opaque == opaque_) return;
  opaque_ = opaque;
  if (overlay_) overlay_->setState(nullptr);
}

void OverlayEntry::setMaintainState(bool maintainState) {
  if (maintainState == maintainState_) return;
  maintainState_ = maintainState;
  if (overlay_) overlay_->setState(nullptr);
}

void OverlayEntry::remove() {
  if (overlay_) overlay_->remove(*this);
}

void OverlayEntry::markNeedsBuild() {
  if (view_) static_cast<OverlayEntryViewState*>(view_)->rebuild();
}

// ---- Overlay -------------------------------------------------------------------------------

std::shared_ptr<StateBase> Overlay::createState() const { return std::make_shared<OverlayState>(); }

OverlayState* Overlay::of(const BuildContext& context) {
  if (auto* self = dynamic_cast<OverlayState*>(context.state())) return self;
  return context.findAncestorState<OverlayState>();
}

OverlayState* Overlay::rootOf(const BuildContext& context) {
  OverlayState* outermost = dynamic_cast<OverlayState*>(context.state());
  context.visitAncestors([&](BuildContext& ancestor) {
    if (auto* s = dynamic_cast<OverlayState*>(ancestor.state())) outermost = s;
    return true;
  });
  return outermost;
}

void OverlayState::initState() { insertAll(component().initialEntries); }

void OverlayState::dispose() {
  for (auto& entry : entries_) entry->overlay_ = nullptr;
  entries_.clear();
}

size_t OverlayState::insertionIndex(OverlayPosition where) const {
  auto indexOf = [&](const OverlayEntry* e) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const OverlayEntryRef& r) { return r.get() == e; });
  };
  if (where.above) {
    if (auto it = indexOf(where.above); it != entries_.end()) return size_t(it - entries_.begin()) + 1;
  } else if (where.below) {
    if (auto it = indexOf(where.below); it != entries_.end()) return size_t(it - entries_.begin());
  }
  return entries_.size();
}

void OverlayState::adopt(const OverlayEntryRef& entry) {
  if (entry->overlay_) entry->overlay_->remove(*entry);
  entry->overlay_ = this;
}

void OverlayState::insert(OverlayEntryRef entry, OverlayPosition where) {
  if (!entry) return;
  insertAll({std::move(entry)}, where);
}

void OverlayState::insertAll(const std::vector<OverlayEntryRef>& entries, OverlayPosition where) {
  if (entries.empty()) return;
  for (const auto& entry : entries)
    if (entry) adopt(entry);
  // The reference entry may have been among those just taken out and put back.
  size_t at = insertionIndex(where);
  for (const auto& entry : entries)
    if (entry) entries_.insert(entries_.begin() + long(at++), entry);
  setState(nullptr);
}

bool OverlayState::remove(OverlayEntry& entry) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const OverlayEntryRef& r) { return r.get() == &entry; });
  if (it == entries_.end()) return false;
  entry.overlay_ = nullptr;
  // Keep the entry alive until this call returns: its owner may have dropped its reference.
  OverlayEntryRef keep = std::move(*it);
  entries_.erase(it);
  setState(nullptr);
  return true;
}

RenderBox* OverlayState::renderBox() const { return mounted() ? context().renderBox() : nullptr; }

ComponentRef OverlayState::build(BuildContext&) {
  // From the top down: everything above and including the first opaque entry is on stage;
  // below it only the entries that keep their state stay in the tree, off stage. Every entry
  // sits in an Offstage keyed by the entry, so its state survives going off stage and back.
  std::vector<ComponentRef> children;
  bool covered = false;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    const OverlayEntryRef& entry = *it;
    if (covered && !entry->maintainState()) continue;
    children.push_back(make<Offstage>(covered, make<OverlayEntryView>(entry), Key::value(entry->serial_)));
    covered = covered || entry->opaque();
  }
  std::reverse(children.begin(), children.end());
  return make<Stack>(std::move(children), Alignment::topLeft(), StackFit::expand);
}

}  // namespace ve
