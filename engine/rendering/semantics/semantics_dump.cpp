/*
 * Turns a semantics tree into indented text. The tree walk supplies each node and its depth, and
 * one line is built per node by appending words to a shared string. Numbers and quoted text go
 * straight onto that string, so they follow their key without a space.
 */
#include "engine/rendering/semantics/semantics_dump.h"

#include <cstdio>

namespace ve {

namespace {
// Appends in place rather than joining temporaries: clearer, and GCC 12 at -O3 warns wrongly
// about `"literal" + std::string`.
void appendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      // Quotes and backslashes get a backslash in front, so a quote inside a label cannot be read
      // as its end.
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  out += '"';
}

void appendNumber(std::string& out, double v) {
  char buffer[32];
  // Six significant digits at most: 0.5 prints as 0.5, 1234567 as 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%g", v == 0 ? 0.0 : v);  // no "-0"
  out += buffer;
}
}  // namespace

std::string describeSemanticsNode(const SemanticsNode& node, SemanticsDumpOptions options) {
  std::string line;
  auto word = [&](const char* w) {
    if (!line.empty()) line += ' ';
    line += w;
  };
  const SemanticsProperties& p = node.properties;
  if (options.ids) {
    word("#");
    line += std::to_string(node.id);
  }
  if (node.parent == kNoSemanticsId) word("root");
  if (p.header) word("header");
  if (p.button) word("button");
  // Tests presence first, then the value: an absent state prints neither word.
  if (p.enabled) word(*p.enabled ? "enabled" : "disabled");
  if (p.liveRegion) word("live-region");
  if (!p.label.empty()) {
    word("label=");
    appendQuoted(line, p.label);
  }
  if (!p.tooltip.empty()) {
    word("tooltip=");
    appendQuoted(line, p.tooltip);
  }
  // A root that says nothing already has the word "root", so it needs no placeholder.
  if (node.parent != kNoSemanticsId && p.isEmpty()) word("node");
  if (options.rects) {
    const Rect& r = node.rect;
    word("rect=(");
    appendNumber(line, r.left);
    line += ", ";
    appendNumber(line, r.top);
    line += ", ";
    appendNumber(line, r.right);
    line += ", ";
    appendNumber(line, r.bottom);
    line += ')';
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
