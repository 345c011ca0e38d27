#pragma once
// A viewport onto a long list of rows of which only those in view (plus a margin) exist. The
// rows are made and dropped while the viewport is laid out, through its child manager (the
// component layer), and are identified by their index.
//
// Rows are laid out one after another along the axis with the viewport's cross-axis extent;
// with an item extent every row takes exactly that length, which lets a jump anywhere make
// only the rows it lands on. Without one, rows are measured as they are made: a jump walks
// through the rows in between (dropping each as soon as it is passed, so memory stays flat)
// and the scroll range beyond the last row made is estimated from the average row.
//
// Edges: a row count of 0 shows nothing and has no scroll range; the viewport takes the
// biggest size its constraints allow and must be bounded along its axis.
#include <map>
#include <memory>
#include <optional>

#include "engine/rendering/render_viewport_base.h"

namespace ve {

class ListChildManager {
 public:
  virtual ~ListChildManager() = default;
  virtual int rowCount() const = 0;
  // Makes (or updates) the row at `index`; the row arrives through insertChild(row, index).
  virtual void makeRow(int index) = 0;
  // Drops the row at `index`; it leaves through removeChild().
  virtual void dropRow(int index) = 0;
};

class RenderListViewport : public RenderViewportBase {
 public:
  // The margin beyond each edge in which rows are kept ready, logical pixels.
  static constexpr double kCacheExtent = 250;

  RenderListViewport(AxisDirection direction, std::shared_ptr<ViewportOffset> offset,
                     std::optional<double> itemExtent = std::nullopt);

  void setManager(ListChildManager* manager) { manager_ = manager; }
  void setItemExtent(std::optional<double> extent);
  // The rows must be made again (their builder changed): at the next layout.
  void markNeedsRowRebuild();

  // The rows that exist now, by index.
  int rowsMade() const { return int(rows_.size()); }
  RenderBox* rowAt(int index) const;

  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override;
  RenderObject* insertChild(std::unique_ptr<RenderObject> child, int index) override;
  std::unique_ptr<RenderObject> removeChild(RenderObject& child) override;

  void paint(PaintingContext& context, Offset offset) override;
  void applyPaintTransform(const RenderObject& child, Matrix4& transform) const override;

 protected:
  void offsetChanged() override;
  void performLayout() override;
  bool hitTestChildren(HitTestResult& result, Offset position) override;

 private:
  struct Row {
    std::unique_ptr<RenderBox> box;
    double layoutOffset = 0;  // from the start of the content along the axis
  };
  // Lays the rows out for the current pixels; returns the content's extent along the axis.
  double layoutRows(double viewportExtent);
  double layoutFixedRows(int count, double start, double end);
  double layoutMeasuredRows(int count, double start, double end);
  RenderBox* ensureRow(int index);
  void layoutRow(RenderBox& box);
  void dropRowsOutside(int first, int last);
  void dropRow(int index);
  double rowExtent(const Row& row) const;
  Offset rowPaintOffset(const Row& row) const;

  std::optional<double> itemExtent_;
  ListChildManager* manager_ = nullptr;
  std::map<int, Row> rows_;
  bool rebuildRows_ = false;
};

}  // namespace ve
