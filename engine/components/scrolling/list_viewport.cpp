/*
 * Keeps one element per built row, keyed by row index, and lets the render viewport decide which
 * exist. The element registers as the viewport's manager on mount; layout then calls makeRow and
 * dropRow, while a rebuild merely marks the rows for remaking.
 */
#include "engine/components/scrolling/list_viewport.h"

#include <cassert>

namespace ve {

std::unique_ptr<Element> ListViewport::createElement() const { return std::make_unique<ListViewportElement>(); }

void ListViewportElement::mount(Element* parent, int slot) {
  RenderObjectElement::mount(parent, slot);
  renderObjectAs<RenderListViewport>()->setManager(this);
}

void ListViewportElement::unmount() {
  // The render object lets go of the manager first, so it cannot ask for rows while they are being
  // torn down.
  if (auto* r = renderObjectAs<RenderListViewport>()) r->setManager(nullptr);
  for (auto& [index, row] : rows_) row->unmount();
  rows_.clear();
  RenderObjectElement::unmount();
}

void ListViewportElement::performRebuild() {
  // Rows are made during layout, where the window is known; a new builder remakes them there.
  if (auto* r = renderObjectAs<RenderListViewport>()) r->markNeedsRowRebuild();
}

int ListViewportElement::rowCount() const { return componentAs<ListViewport>().itemCount; }

void ListViewportElement::makeRow(int index) {
  if (!mounted()) return;
  ComponentRef row = componentAs<ListViewport>().itemBuilder(*this, index);
  assert(row && "A list's item builder must return a component for every index below the item count.");
  auto it = rows_.find(index);
  // The old element at this index, if there is one, goes to updateChild, which can then update it
  // instead of starting afresh.
  std::unique_ptr<Element> old = it == rows_.end() ? nullptr : std::move(it->second);
  std::unique_ptr<Element> made = updateChild(std::move(old), row, index);
  if (made) {
    rows_[index] = std::move(made);
  } else {
    rows_.erase(index);
  }
}

void ListViewportElement::dropRow(int index) {
  auto it = rows_.find(index);
  if (it == rows_.end()) return;
  std::unique_ptr<Element> row = std::move(it->second);
  rows_.erase(it);
  discardChild(std::move(row));
}

}  // namespace ve
