// Where a node is (Component): extents in screen pixels, window pixels or relative to its
// parent, and hit testing. Focus and scrolling stay with the user's keys and taps.
#include <cmath>

#include "engine/embedding/linux/atspi/atspi_answer.h"
#include "engine/embedding/linux/atspi/atspi_values.h"

namespace ve::atspi {

// Takes the node's rectangle in the view and moves it by one offset chosen from `type`. A node at
// (30, 50) whose parent is at (10, 20) gets a shift of (-10, -20) and so answers (20, 30) for the
// parent type. Any other type, or a parent that is not found, leaves the rectangle in window
// pixels.
Rect Objects::extentsOf(const SemanticsNode& node, CoordType type) const {
  const double r = ratio();
  Rect rect = tree_->rectInView(node, r);
  Offset shift;
  // The origin callback may be unset; screen extents then equal the window ones.
  if (type == CoordType::screen && window_.screenOrigin) shift = window_.screenOrigin();
  if (type == CoordType::parent) {
    if (const SemanticsNode* parent = tree_->find(node.parent)) {
      const Rect p = tree_->rectInView(*parent, r);
      shift = Offset(-p.left, -p.top);
    }
  }
  return Rect(rect.left + shift.dx, rect.top + shift.dy, rect.right + shift.dx, rect.bottom + shift.dy);
}

// Undoes the shifts of extentsOf: the screen origin is subtracted and the parent's corner added,
// so (20, 30) inside a parent at (10, 20) becomes (30, 50) in the view. The two must stay mirror
// images, or a reader that asks for a node's extents and then hits a point in them gets another
// node.
SemanticsId Objects::nodeAt(const SemanticsNode& node, int x, int y, CoordType type) const {
  const double r = ratio();
  Offset view(x, y);
  if (type == CoordType::screen && window_.screenOrigin) view = view - window_.screenOrigin();
  if (type == CoordType::parent) {
    if (const SemanticsNode* parent = tree_->find(node.parent)) {
      const Rect p = tree_->rectInView(*parent, r);
      view = view + Offset(p.left, p.top);
    }
  }
  // The tree's hit test works in units before the pixel ratio, so with a ratio of 2 the pixel (30,
  // 50) is looked up as (15, 25).
  SemanticsId at = tree_->nodeAt(view / r);
  // Only what is inside this node.
  for (SemanticsId up = at; up != kNoSemanticsId;) {
    // The hit test covers the whole tree, so the hit counts only if climbing its parents reaches
    // this node. What is returned is the hit itself, not the ancestor that matched; the node may
    // also be its own hit.
    if (up == node.id) return at;
    const SemanticsNode* n = tree_->find(up);
    up = n ? n->parent : kNoSemanticsId;
  }
  return kNoSemanticsId;
}

namespace {

constexpr uint32_t kLayerWidget = 3;

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t componentPixels(double v) { return int32_t(std::lround(v)); }

// The extents (GetExtents) or the top-left corner (GetPosition) in the pixels `type` names.
Answered answerExtents(const Call& c, bool whole) {
  uint32_t type = 0;
  if (!c.args(DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID)) return Answered::invalidArgs;
  const Rect r = c.objects.extentsOf(*c.node, CoordType(type));
  if (whole) {
    // Width and height are rounded from the exact difference, not from rounded edges: left 0.5 and
    // right 2.4 give x 1 and width 2, though the right edge alone would round to 2.
    putInts(c.out, {componentPixels(r.left), componentPixels(r.top), componentPixels(r.right - r.left),
                    componentPixels(r.bottom - r.top)});
  } else {
    putInt(c.out, componentPixels(r.left));
    putInt(c.out, componentPixels(r.top));
  }
  return Answered::yes;
}

// Whether the node holds a point (Contains), or the deepest node there (GetAccessibleAtPoint).
Answered answerHit(const Call& c, bool contains) {
  uint32_t type = 0;
  int32_t x = 0, y = 0;
  if (!c.args(DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID)) {
    return Answered::invalidArgs;
  }
  const SemanticsId at = c.objects.nodeAt(*c.node, x, y, CoordType(type));
  if (contains) {
    // True for a hit on the node or anything below it; a point within its bounds where the hit
    // test finds a node of another branch gives false.
    putBool(c.out, at != kNoSemanticsId);
  } else if (at == kNoSemanticsId) {
    // Hitting nothing is a valid answer, so it is a null reference and not an error.
    c.objects.putNull(c.out);
  } else {
    c.objects.putRefTo(c.out, pathOf(at));
  }
  return Answered::yes;
}

// The engine moves its focus only by the user's keys and taps.
Answered answerRefused(const Call& c) {
  // The call itself succeeds and its result is false, so a reader sees a refusal rather than an
  // unknown method. The arguments are not read.
  putBool(c.out, false);
  return Answered::yes;
}

const Method kComponentMethods[] = {
    {kComponent, "GetExtents", "u", Target::node, [](const Call& c) { return answerExtents(c, true); }},
    {kComponent, "GetPosition", "u", Target::node, [](const Call& c) { return answerExtents(c, false); }},
    {kComponent, "GetSize", "", Target::node,
     [](const Call& c) {
       // A shift would cancel out in the subtractions, so window pixels serve and neither the
       // origin nor the parent is looked up.
       const Rect r = c.objects.extentsOf(*c.node, CoordType::window);
       putInt(c.out, componentPixels(r.right - r.left));
       putInt(c.out, componentPixels(r.bottom - r.top));
       return Answered::yes;
     }},
    {kComponent, "Contains", "iiu", Target::node, [](const Call& c) { return answerHit(c, true); }},
    {kComponent, "GetAccessibleAtPoint", "iiu", Target::node, [](const Call& c) { return answerHit(c, false); }},
    {kComponent, "GetLayer", "", Target::node,
     [](const Call& c) {
       putUint(c.out, kLayerWidget);
       return Answered::yes;
     }},
    {kComponent, "GetMDIZOrder", "", Target::node,
     [](const Call& c) {
       // libdbus reads the value through the pointer by its type code, so the variable must be
       // exactly 16 bits wide here.
       const dbus_int16_t order = 0;
       dbus_message_iter_append_basic(c.out, DBUS_TYPE_INT16, &order);
       return Answered::yes;
     }},
    {kComponent, "GetAlpha", "", Target::node,
     [](const Call& c) {
       const double alpha = 1.0;
       dbus_message_iter_append_basic(c.out, DBUS_TYPE_DOUBLE, &alpha);
       return Answered::yes;
     }},
    {kComponent, "GrabFocus", "", Target::node, &answerRefused},
    {kComponent, "ScrollTo", "u", Target::node, &answerRefused},
    {kComponent, "ScrollToPoint", "uii", Target::node, &answerRefused},
};

}  // namespace

std::span<const Method> componentMethods() { return kComponentMethods; }

}  // namespace ve::atspi
