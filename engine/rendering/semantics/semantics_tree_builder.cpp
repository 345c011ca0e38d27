#include "engine/rendering/semantics/semantics_tree_builder.h"

#include <utility>

#include "engine/rendering/render_object.h"
#include "engine/rendering/semantics/semantics_configuration.h"

namespace ve {

namespace {

// What a subtree hands to its parent: parts that become nodes, or fold into an annotation or a
// merging node above.
struct Piece {
  const RenderObject* source = nullptr;  // whose id and rect the node takes
  Rect rect;
  SemanticsProperties properties;
  std::function<void()> onTap;
  std::vector<Piece> children;
  bool isNode = false;  // formed by a boundary: never taken into an annotation above
};

struct Collected {
  std::vector<Piece> pieces;
  // Something in the subtree hides what was painted before it, up to the nearest boundary.
  bool blocksEarlier = false;
};

Collected collect(const RenderObject& object, const Matrix4& toRoot, bool formsNode);

Collected collectChildren(const RenderObject& object, const Matrix4& toRoot) {
  Collected out;
  object.visitChildrenForSemantics([&](RenderObject& child) {
    Matrix4 childToRoot = toRoot;
    object.applyPaintTransform(child, childToRoot);
    Collected c = collect(child, childToRoot, false);
    if (c.blocksEarlier) {
      out.pieces.clear();
      out.blocksEarlier = true;
    }
    for (Piece& piece : c.pieces) out.pieces.push_back(std::move(piece));
  });
  return out;
}

// Takes in what `piece` says, and its action when `into` has none.
void foldInto(Piece& into, const Piece& piece) {
  into.properties.merge(piece.properties);
  if (!into.onTap && piece.onTap) into.onTap = piece.onTap;
  for (const Piece& child : piece.children) foldInto(into, child);
}

Collected collect(const RenderObject& object, const Matrix4& toRoot, bool formsNode) {
  SemanticsConfiguration config;
  object.describeSemanticsConfiguration(config);
  Collected below = collectChildren(object, toRoot);
  Collected out;
  Piece own{&object, toRoot.transformRect(object.semanticBounds()), config.properties, config.onTap, {}, false};

  if (formsNode || config.isBoundary()) {
    // Blocking stops at a node; only this object's own blocking reaches further up.
    out.blocksEarlier = config.blocksEarlierSiblings;
    own.isNode = true;
    if (config.mergesDescendants) {
      for (const Piece& piece : below.pieces) foldInto(own, piece);
    } else {
      own.children = std::move(below.pieces);
    }
    out.pieces.push_back(std::move(own));
    return out;
  }

  out.blocksEarlier = below.blocksEarlier || config.blocksEarlierSiblings;
  if (config.properties.isEmpty()) {
    out.pieces = std::move(below.pieces);
    return out;
  }
  // Fold what lies below into this annotation when nothing in it conflicts; otherwise this
  // becomes a node whose children are the parts, so that no part's role is lost.
  SemanticsProperties folded = own.properties;
  std::function<void()> foldedTap = own.onTap;
  bool conflict = false;
  for (const Piece& piece : below.pieces) {
    if (piece.isNode) continue;
    conflict = folded.conflictsWith(piece.properties);
    if (conflict) break;
    folded.merge(piece.properties);
    if (!foldedTap && piece.onTap) foldedTap = piece.onTap;
  }
  if (conflict) {
    own.children = std::move(below.pieces);
  } else {
    own.properties = std::move(folded);
    own.onTap = std::move(foldedTap);
    for (Piece& piece : below.pieces) {
      if (piece.isNode) {
        own.children.push_back(std::move(piece));
      } else {
        for (Piece& child : piece.children) own.children.push_back(std::move(child));
      }
    }
  }
  out.pieces.push_back(std::move(own));
  return out;
}

void emit(Piece& piece, SemanticsId parent, std::vector<SemanticsNode>& out,
          std::vector<std::function<void()>>* taps) {
  if (taps) taps->push_back(piece.onTap);
  SemanticsNode& node = out.emplace_back();
  node.id = piece.source->semanticsId();
  node.parent = parent;
  node.rect = piece.rect;
  node.properties = std::move(piece.properties);
  node.canTap = bool(piece.onTap);
  node.children.reserve(piece.children.size());
  for (const Piece& child : piece.children) node.children.push_back(child.source->semanticsId());
  SemanticsId id = node.id;  // `node` moves when `out` grows
  for (Piece& child : piece.children) emit(child, id, out, taps);
}

}  // namespace

std::vector<SemanticsNode> buildSemanticsNodes(const RenderObject& boundary,
                                               std::vector<std::function<void()>>* taps) {
  Collected collected = collect(boundary, boundary.transformTo(nullptr), true);
  std::vector<SemanticsNode> nodes;
  emit(collected.pieces.front(), kNoSemanticsId, nodes, taps);
  return nodes;
}

}  // namespace ve
