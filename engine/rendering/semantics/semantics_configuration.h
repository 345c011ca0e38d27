#pragma once
// What one render object contributes to the semantics tree, asked of it each time the part of
// the tree around it is built (RenderObject::describeSemanticsConfiguration).
//
// How the tree is formed from the render tree:
// - A boundary (a container, a merging object, or the root) forms a node of its own. What its
//   subtree says becomes its child nodes, in paint order, except that a merging boundary folds
//   its whole subtree, nodes included, into its own node.
// - An object that says something (properties not empty) but is no boundary, such as a text or
//   a button annotation, takes in what the objects below it say and hands the result up; the
//   boundary above makes it one child node. When two of those parts conflict
//   (SemanticsProperties::conflictsWith: two buttons, say), it takes in none of them and they
//   become its child nodes instead.
// - An object that blocks what lies below drops everything painted before it, up to the
//   nearest boundary above it. A modal barrier uses this to hide the screen beneath it.
// - An object that says nothing passes up what its children say.
// - The tap action (what assistive technology does to activate a button) goes with the
//   properties: a node that takes in a part also takes its action, unless it has its own.
#include <functional>

#include "engine/rendering/semantics/semantics_properties.h"

namespace ve {

struct SemanticsConfiguration {
  bool isContainer = false;
  bool mergesDescendants = false;
  bool blocksEarlierSiblings = false;
  SemanticsProperties properties{};
  // Activates the object as a tap would; empty when a tap does nothing.
  std::function<void()> onTap{};

  bool isBoundary() const { return isContainer || mergesDescendants; }
};

}  // namespace ve
