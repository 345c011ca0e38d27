#include "engine/rendering/render_list_viewport.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/rendering/painting_context.h"

namespace ve {

namespace {
struct ListRowParentData : BoxParentData {
  int index = 0;
};
int indexOf(const RenderObject& child) {
  auto* data = dynamic_cast<const ListRowParentData*>(child.parentData());
  assert(data && "Not a row of a list viewport.");
  return data ? data->index : -1;
}
// A layout that corrects the offset may need another pass; a few always settle (each pass
// clamps the offset into a range that only the estimate can still move).
constexpr int kMaxLayoutPasses = 8;
}  // namespace

RenderListViewport::RenderListViewport(AxisDirection direction, std::shared_ptr<ViewportOffset> offset,
                                       std::optional<double> itemExtent)
    : RenderViewportBase(direction, std::move(offset)) {
  setItemExtent(itemExtent);
}

// Other pixels may need other rows, so a scroll lays the rows out again.
void RenderListViewport::offsetChanged() { markNeedsLayout(); }

void RenderListViewport::setItemExtent(std::optional<double> extent) {
  // A non-positive or NaN extent means rows measure themselves.
  if (extent && !(*extent > 0)) extent.reset();
  if (extent == itemExtent_) return;
  itemExtent_ = extent;
  cancelScrollCopy();
  markNeedsLayout();
}

void RenderListViewport::markNeedsRowRebuild() {
  rebuildRows_ = true;
  cancelScrollCopy();
  markNeedsLayout();
}

RenderBox* RenderListViewport::rowAt(int index) const {
  auto it = rows_.find(index);
  return it == rows_.end() ? nullptr : it->second.box.get();
}

void RenderListViewport::visitChildren(const std::function<void(RenderObject&)>& visitor) const {
  for (const auto& [index, row] : rows_)
    if (row.box) visitor(*row.box);
}

RenderObject* RenderListViewport::insertChild(std::unique_ptr<RenderObject> child, int index) {
  assert(child && child->asBox() && "A list row must be a box.");
  ensureParentData<ListRowParentData>(*child);
  static_cast<ListRowParentData*>(child->parentData())->index = index;
  Row& row = rows_[index];
  assert(!row.box && "Two rows at one index.");
  row.box.reset(static_cast<RenderBox*>(child.release()));
  adoptChild(*row.box);
  return row.box.get();
}

std::unique_ptr<RenderObject> RenderListViewport::removeChild(RenderObject& child) {
  auto it = rows_.find(indexOf(child));
  if (it == rows_.end() || it->second.box.get() != &child) return nullptr;
  std::unique_ptr<RenderBox> box = std::move(it->second.box);
  rows_.erase(it);
  dropChild(*box);
  return box;
}

void RenderListViewport::performLayout() {
  const double viewportExtent = takeViewportSize();
  std::vector<std::pair<int, double>> placed;
  placed.reserve(rows_.size());
  for (const auto& [index, row] : rows_) placed.emplace_back(index, row.layoutOffset);
  for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
    const double contentExtent = layoutRows(viewportExtent);
    if (offset_->applyContentDimensions(0, std::max(0.0, contentExtent - viewportExtent))) break;
  }
  // A row that kept its place in the content moves on screen with the scroll alone; one that
  // did not would be left where a scroll copy put it.
  for (const auto& [index, layoutOffset] : placed) {
    auto it = rows_.find(index);
    if (it != rows_.end() && it->second.layoutOffset != layoutOffset) {
      cancelScrollCopy();
      break;
    }
  }
}

double RenderListViewport::layoutRows(double viewportExtent) {
  const int count = manager_ ? std::max(0, manager_->rowCount()) : 0;
  if (count == 0) {
    dropRowsOutside(0, -1);
    return 0;
  }
  dropRowsOutside(0, count - 1);
  if (rebuildRows_) {
    rebuildRows_ = false;
    std::vector<int> made;
    for (const auto& [index, row] : rows_) made.push_back(index);
    for (int index : made) manager_->makeRow(index);
  }
  const double pixels = offset_->pixels();
  const double start = std::max(0.0, pixels - kCacheExtent);
  const double end = pixels + viewportExtent + kCacheExtent;
  return itemExtent_ ? layoutFixedRows(count, start, end) : layoutMeasuredRows(count, start, end);
}

double RenderListViewport::layoutFixedRows(int count, double start, double end) {
  const double e = *itemExtent_;
  const int first = std::clamp(int(std::floor(start / e)), 0, count - 1);
  const int last = std::clamp(int(std::ceil(end / e)) - 1, first, count - 1);
  dropRowsOutside(first, last);
  for (int i = first; i <= last; ++i) {
    if (RenderBox* box = ensureRow(i)) layoutRow(*box);
    if (auto it = rows_.find(i); it != rows_.end()) it->second.layoutOffset = i * e;
  }
  return count * e;
}

double RenderListViewport::layoutMeasuredRows(int count, double start, double end) {
  if (rows_.empty()) {
    if (RenderBox* box = ensureRow(0)) layoutRow(*box);
  }
  if (rows_.empty()) return 0;  // the manager made nothing

  // Backwards from the first row made until the window's start is covered; rows that fall
  // past the window's end on the way are dropped at once.
  while (rows_.begin()->first > 0 && rows_.begin()->second.layoutOffset > start) {
    const int index = rows_.begin()->first - 1;
    const double nextOffset = rows_.begin()->second.layoutOffset;
    RenderBox* box = ensureRow(index);
    if (box) layoutRow(*box);
    auto it = rows_.find(index);
    if (it == rows_.end()) break;
    it->second.layoutOffset = nextOffset - rowExtent(it->second);
    while (rows_.size() > 1 && std::prev(rows_.end())->second.layoutOffset > end) dropRow(std::prev(rows_.end())->first);
  }
  // Rows that changed size may leave the first row away from the content's start.
  if (rows_.begin()->first == 0 && rows_.begin()->second.layoutOffset != 0) {
    const double shift = -rows_.begin()->second.layoutOffset;
    for (auto& [index, row] : rows_) row.layoutOffset += shift;
  }

  // Forwards, laying each row out after the one before, until the window's end is covered.
  int index = rows_.begin()->first;
  double offset = rows_.begin()->second.layoutOffset;
  int firstKept = index;
  for (;;) {
    RenderBox* box = ensureRow(index);
    if (box) layoutRow(*box);
    double extent = 0;
    if (auto it = rows_.find(index); it != rows_.end()) {
      it->second.layoutOffset = offset;
      extent = rowExtent(it->second);
    }
    const double next = offset + extent;
    if (next >= end || index == count - 1) break;
    if (next < start) {
      // Passed before the window: drop it now, so a long jump holds only a few rows at a time.
      dropRowsOutside(index + 1, count - 1);
      firstKept = index + 1;
    }
    offset = next;
    ++index;
  }
  dropRowsOutside(firstKept, index);

  double made = 0;
  for (const auto& [i, row] : rows_) made += rowExtent(row);
  const double contentEnd = offset + (rows_.count(index) ? rowExtent(rows_.at(index)) : 0);
  if (index == count - 1 || rows_.empty()) return contentEnd;
  // The rows not made yet are estimated at the average of those made.
  return contentEnd + made / double(rows_.size()) * double(count - 1 - index);
}

RenderBox* RenderListViewport::ensureRow(int index) {
  if (!rows_.count(index) && manager_) manager_->makeRow(index);
  return rowAt(index);
}

void RenderListViewport::layoutRow(RenderBox& box) {
  const Axis axis = axisOf(direction_);
  const double cross = crossAxisExtent(axis, size());
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double minMain = itemExtent_.value_or(0), maxMain = itemExtent_.value_or(inf);
  box.layout(axis == Axis::vertical ? BoxConstraints{cross, cross, minMain, maxMain} : BoxConstraints{minMain, maxMain, cross, cross},
             true);
}

void RenderListViewport::dropRowsOutside(int first, int last) {
  std::vector<int> drop;
  for (const auto& [index, row] : rows_)
    if (index < first || index > last) drop.push_back(index);
  for (int index : drop) dropRow(index);
}

void RenderListViewport::dropRow(int index) {
  if (manager_) manager_->dropRow(index);
  // A row the manager did not take back (or with no manager) goes here.
  auto it = rows_.find(index);
  if (it == rows_.end()) return;
  if (it->second.box) dropChild(*it->second.box);
  rows_.erase(it);
}

double RenderListViewport::rowExtent(const Row& row) const {
  if (itemExtent_) return *itemExtent_;
  return row.box && row.box->hasSize() ? mainAxisExtent(axisOf(direction_), row.box->size()) : 0;
}

Offset RenderListViewport::rowPaintOffset(const Row& row) const {
  return paintOffsetFor(row.layoutOffset, rowExtent(row));
}

void RenderListViewport::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  auto it = rows_.find(indexOf(child));
  if (it == rows_.end()) return;
  const Offset o = rowPaintOffset(it->second);
  transform.translate(o.dx, o.dy);
}

void RenderListViewport::paint(PaintingContext& context, Offset offset) {
  notePainted();
  if (rows_.empty()) return;
  context.pushClipRect(offset, paintBounds(), [&](PaintingContext& ctx, Offset o) {
    for (auto& [index, row] : rows_)
      if (row.box) ctx.paintChild(*row.box, o + rowPaintOffset(row));
  });
}

bool RenderListViewport::hitTestChildren(HitTestResult& result, Offset position) {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it) {
    Row& row = it->second;
    if (!row.box) continue;
    if (result.addWithPaintOffset(rowPaintOffset(row), position,
                                  [&](HitTestResult& r, Offset p) { return row.box->hitTest(r, p); }))
      return true;
  }
  return false;
}

}  // namespace ve
