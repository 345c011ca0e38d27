#pragma once
// A scrolling list of rows built on demand: only the rows in view (and a margin) exist, so a
// list of any length costs what its screenful costs. A primary list (by default a vertical
// one without a controller of its own) can always be pulled, even when its rows fit, and
// takes the scrolling keys that nothing focused in its page used; without a controller it
// follows the PrimaryScrollController's.
#include <optional>
#include <vector>

#include "engine/components/core/stateless.h"
#include "engine/components/scrolling/list_viewport.h"
#include "engine/components/scrolling/scrollable.h"

namespace ve {

struct ListViewOptions {
  Axis scrollDirection = Axis::vertical;
  // The first row at the bottom (or right) edge.
  bool reverse = false;
  std::shared_ptr<ScrollController> controller = nullptr;
  std::optional<bool> primary = std::nullopt;
  std::shared_ptr<const ScrollPhysics> physics = nullptr;
  // Every row exactly this long along the axis (cheaper jumps); rows measure themselves when unset.
  std::optional<double> itemExtent = std::nullopt;
};

class ListView final : public StatelessComponent {
 public:
  ListView(int itemCount, IndexedComponentBuilder itemBuilder, ListViewOptions options = {}, Key key = {})
      : StatelessComponent(std::move(key)), itemCount(itemCount), itemBuilder(std::move(itemBuilder)), options(std::move(options)) {}
  // A list of the rows given.
  static std::shared_ptr<const ListView> of(std::vector<ComponentRef> rows, ListViewOptions options = {}, Key key = {});

  const int itemCount;
  const IndexedComponentBuilder itemBuilder;
  const ListViewOptions options;

  bool isPrimary() const;
  AxisDirection axisDirection() const;
  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
