#pragma once
// A viewport onto `itemCount` rows that builds only the rows in view (and a margin), while it
// is laid out, and drops the rest (see RenderListViewport). Rows keep their state while they
// stay in the window; a row that leaves it and comes back starts afresh.
#include <functional>
#include <map>
#include <optional>

#include "engine/components/core/render_object_component.h"
#include "engine/components/scrolling/scroll_notification.h"
#include "engine/rendering/render_list_viewport.h"

namespace ve {

using IndexedComponentBuilder = std::function<ComponentRef(BuildContext&, int index)>;

class ListViewport final : public RenderObjectComponentOf<RenderListViewport, RenderObjectComponent>, public ViewportBoundary {
 public:
  ListViewport(AxisDirection axisDirection, std::shared_ptr<ViewportOffset> offset, int itemCount,
               IndexedComponentBuilder itemBuilder, std::optional<double> itemExtent = std::nullopt, Key key = {})
      : RenderObjectComponentOf(std::move(key)),
        axisDirection(axisDirection),
        offset(std::move(offset)),
        itemCount(itemCount),
        itemBuilder(std::move(itemBuilder)),
        itemExtent(itemExtent) {}
  const AxisDirection axisDirection;
  const std::shared_ptr<ViewportOffset> offset;
  const int itemCount;
  const IndexedComponentBuilder itemBuilder;
  const std::optional<double> itemExtent;

  std::unique_ptr<RenderListViewport> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderListViewport>(axisDirection, offset, itemExtent);
  }
  void configureRenderObject(BuildContext&, RenderListViewport& r) const override {
    r.setAxisDirection(axisDirection);
    r.setOffset(offset);
    r.setItemExtent(itemExtent);
  }
  std::unique_ptr<Element> createElement() const override;
};

// Makes and drops the rows when the render viewport asks, during its layout.
class ListViewportElement final : public RenderObjectElement, private ListChildManager {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override {
    for (const auto& [index, row] : rows_) visitor(*row);
  }
  void mount(Element* parent, int slot) override;
  void unmount() override;
  int rowsBuilt() const { return int(rows_.size()); }

 protected:
  void performRebuild() override;

 private:
  int rowCount() const override;
  void makeRow(int index) override;
  void dropRow(int index) override;

  std::map<int, std::unique_ptr<Element>> rows_;
};

}  // namespace ve
