#pragma once
// The semantics tree as readable text, one node a line, indented two spaces a level:
//
//   root rect=(0, 0, 800, 600)
//     header label="Settings" rect=(0, 0, 800, 56)
//     button enabled label="Save" tooltip="Saves the file" rect=(8, 64, 96, 104)
//
// Flags come first (header, button, enabled or disabled, live-region), then the label and the
// tooltip (quoted, with newlines written as \n), then the rect as left, top, right, bottom.
// A node that says nothing is "node". Ids are left out unless asked for, since they depend on
// what else the process made; rects can be left out too.
#include <string>

#include "engine/rendering/semantics/semantics_tree.h"

namespace ve {

struct SemanticsDumpOptions {
  bool ids = false;
  bool rects = true;
};

std::string dumpSemanticsTree(const SemanticsTree& tree, SemanticsDumpOptions options = {});
// One node's line, without indentation or newline.
std::string describeSemanticsNode(const SemanticsNode& node, SemanticsDumpOptions options = {});

}  // namespace ve
