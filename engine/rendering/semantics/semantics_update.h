#pragma once
// What one frame changed in the semantics tree, as ids in ascending order. A node is "changed"
// when anything it holds differs: properties, rect, parent or the list of its children (so the
// parent of an added or removed node is changed too). A node added and removed within one frame
// is not reported.
#include <vector>

#include "engine/rendering/semantics/semantics_id.h"

namespace ve {

struct SemanticsUpdate {
  std::vector<SemanticsId> added{};
  std::vector<SemanticsId> removed{};
  std::vector<SemanticsId> changed{};

  bool operator==(const SemanticsUpdate&) const = default;
  bool isEmpty() const { return added.empty() && removed.empty() && changed.empty(); }
};

}  // namespace ve
