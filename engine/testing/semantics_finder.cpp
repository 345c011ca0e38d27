/*
 * Selects semantics nodes by whichever criteria are set, all of which must hold. The same optional
 * fields drive both the matching and the text that describes the finder, so a new criterion has to
 * be added in both places.
 */
#include "engine/testing/semantics_finder.h"

namespace ve {

bool SemanticsFinder::matches(const SemanticsNode& node) const {
  const SemanticsProperties& p = node.properties;
  if (label && p.label != *label) return false;
  if (labelContaining && p.label.find(*labelContaining) == std::string::npos) return false;
  if (tooltip && p.tooltip != *tooltip) return false;
  if (header && p.header != *header) return false;
  // Unset means don't care, while a set false demands a node that isn't a button.
  if (button && p.button != *button) return false;
  if (liveRegion && p.liveRegion != *liveRegion) return false;
  if (enabled && p.enabled != *enabled) return false;
  return true;
}

std::string SemanticsFinder::description() const {
  std::string out;
  // The first criterion gets the prefix and later ones a comma: semantics node with label "Save",
  // not enabled.
  auto next = [&] { out += out.empty() ? "semantics node with " : ", "; };
  auto text = [&](const char* what, const std::optional<std::string>& v) {
    if (!v) return;
    next();
    out += what;
    out += " \"";
    out += *v;
    out += '"';
  };
  auto flag = [&](const char* name, const std::optional<bool>& v) {
    if (!v) return;
    next();
    if (!*v) out += "not ";
    out += name;
  };
  text("label", label);
  text("label containing", labelContaining);
  text("tooltip", tooltip);
  flag("header", header);
  flag("button", button);
  flag("live region", liveRegion);
  flag("enabled", enabled);
  // With no criterion set, matches() accepts every node, hence this wording.
  return out.empty() ? "any semantics node" : out;
}

std::vector<const SemanticsNode*> SemanticsFinder::evaluate(const SemanticsTree& tree) const {
  std::vector<const SemanticsNode*> out;
  tree.visitDepthFirst([&](const SemanticsNode& node, int) {
    if (matches(node)) out.push_back(&node);
  });
  return out;
}

}  // namespace ve
