#include "engine/components/core/build_owner.h"

#include <algorithm>

#include "engine/components/core/element.h"

namespace ve {

void BuildOwner::scheduleBuildFor(Element& element) {
  if (element.inDirtyList_) return;
  bool first = dirty_.empty() && !building_;
  element.inDirtyList_ = true;
  dirty_.push_back(&element);
  if (first && onBuildScheduled_) onBuildScheduled_();
}

void BuildOwner::forget(Element& element) {
  if (!element.inDirtyList_) return;
  element.inDirtyList_ = false;
  std::erase(dirty_, &element);
  std::replace(batch_.begin(), batch_.end(), &element, static_cast<Element*>(nullptr));
}

void BuildOwner::buildScope() {
  if (building_) return;
  building_ = true;
  // Builds may mark more elements dirty (inherited data reaching its dependents); those join
  // the next batch.
  while (!dirty_.empty()) {
    batch_.swap(dirty_);
    std::stable_sort(batch_.begin(), batch_.end(), [](const Element* a, const Element* b) { return a->depth() < b->depth(); });
    for (size_t i = 0; i < batch_.size(); ++i) {
      // Entries of elements unmounted by an earlier build in this batch were nulled by forget().
      Element* e = batch_[i];
      if (!e) continue;
      e->inDirtyList_ = false;
      e->rebuild();
    }
    batch_.clear();
  }
  building_ = false;
}

}  // namespace ve
