#include "engine/rendering/semantics/semantics_dump.h"

#include <cstdio>

namespace ve {

namespace {
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v == 0 ? 0.0 : v);  // no "-0"
  return buffer;
}
}  // namespace

std::string describeSemanticsNode(const SemanticsNode& node, SemanticsDumpOptions options) {
  std::string line;
  auto word = [&](const std::string& w) {
    if (!line.empty()) line += ' ';
    line += w;
  };
  if (options.ids) word("#" + std::to_string(node.id));
  const SemanticsProperties& p = node.properties;
  if (node.parent == kNoSemanticsId) word("root");
  if (p.header) word("header");
  if (p.button) word("button");
  if (p.enabled) word(*p.enabled ? "enabled" : "disabled");
  if (p.liveRegion) word("live-region");
  if (!p.label.empty()) word("label=" + quoted(p.label));
  if (!p.tooltip.empty()) word("tooltip=" + quoted(p.tooltip));
  bool saysNothing = node.parent != kNoSemanticsId && p.isEmpty();
  if (saysNothing) word("node");
  if (options.rects) {
    const Rect& r = node.rect;
    word("rect=(" + number(r.left) + ", " + number(r.top) + ", " + number(r.right) + ", " + number(r.bottom) + ")");
  }
  return line;
}

std::string dumpSemanticsTree(const SemanticsTree& tree, SemanticsDumpOptions options) {
  std::string out;
  tree.visitDepthFirst([&](const SemanticsNode& node, int depth) {
    out.append(size_t(depth) * 2, ' ');
    out += describeSemanticsNode(node, options);
    out += '\n';
  });
  return out;
}

}  // namespace ve
