/*
 * Collects the nodes below a scope depth first together with their boxes, then lets the geometry
 * decide the order, so tree order matters only between boxes that compare equal.
 */
#include "engine/components/focus/focus_traversal.h"

#include "engine/components/focus/reading_order.h"

namespace ve {

namespace {
// The two vectors grow together: rects[i] is the box of stops[i], which lets readingOrder's
// indices pick nodes.
void collectStops(const FocusNode& node, std::vector<FocusNode*>& stops, std::vector<Rect>& rects) {
  for (FocusNode* child : node.children()) {
    if (!child->asScope() && !child->skipTraversal() && child->isFocusable()) {
      Rect r = child->rect();
      if (!r.isEmpty()) {
        stops.push_back(child);
        rects.push_back(r);
      }
    }
    // Descends even when the child is no stop itself: a node that cannot take focus may still hold
    // boxes that can.
    if (child->descendantsAreFocusable()) collectStops(*child, stops, rects);
  }
}
}  // namespace

std::vector<FocusNode*> traversalOrder(FocusScopeNode& scope) {
  std::vector<FocusNode*> stops;
  std::vector<Rect> rects;
  if (scope.descendantsAreFocusable()) collectStops(scope, stops, rects);
  std::vector<FocusNode*> ordered;
  ordered.reserve(stops.size());
  for (size_t i : readingOrder(rects, scope.textDirection())) ordered.push_back(stops[i]);
  return ordered;
}

}  // namespace ve
