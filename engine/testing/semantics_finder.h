#pragma once
// Picks semantics nodes by what they say. Every field that is set must match; an empty finder
// matches every node.
//   t.findSemantics({.label = "Save", .button = true})
#include <optional>
#include <string>
#include <vector>

#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {

struct SemanticsFinder {
  std::optional<std::string> label{};           // the whole label
  std::optional<std::string> labelContaining{};  // a part of it
  std::optional<std::string> tooltip{};
  std::optional<bool> header{};
  std::optional<bool> button{};
  std::optional<bool> liveRegion{};
  std::optional<bool> enabled{};  // only nodes that have an enabled state match either value

  bool matches(const SemanticsNode& node) const;
  std::string description() const;
  // The matching nodes of `tree`, depth first from the root.
  std::vector<const SemanticsNode*> evaluate(const SemanticsTree& tree) const;
};

}  // namespace ve
