#include "engine/testing/semantics_finder.h"

namespace ve {

bool SemanticsFinder::matches(const SemanticsNode& node) const {
  const SemanticsProperties& p = node.properties;
  if (label && p.label != *label) return false;
  if (labelContaining && p.label.find(*labelContaining) == std::string::npos) return false;
  if (tooltip && p.tooltip != *tooltip) return false;
  if (header && p.header != *header) return false;
  if (button && p.button != *button) return false;
  if (liveRegion && p.liveRegion != *liveRegion) return false;
  if (enabled && p.enabled != *enabled) return false;
  return true;
}

std::string SemanticsFinder::description() const {
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
  auto flag = [&](const char* name, const std::optional<bool>& v) {
    if (v) add(std::string(*v ? "" : "not ") + name);
  };
  if (label) add("label \"" + *label + "\"");
  if (labelContaining) add("label containing \"" + *labelContaining + "\"");
  if (tooltip) add("tooltip \"" + *tooltip + "\"");
  flag("header", header);
  flag("button", button);
  flag("live region", liveRegion);
  flag("enabled", enabled);
  return out.empty() ? "any semantics node" : "semantics node with " + out;
}

std::vector<const SemanticsNode*> SemanticsFinder::evaluate(const SemanticsTree& tree) const {
  std::vector<const SemanticsNode*> out;
  tree.visitDepthFirst([&](const SemanticsNode& node, int) {
    if (matches(node)) out.push_back(&node);
  });
  return out;
}

}  // namespace ve
