/*
 * Collects tooltip texts from the laid-out element tree and hands them, with their screen
 * rectangles, to an overlay route. A search walks elements parent first, turns each tooltip into a
 * candidate through checks on size, visibility and hit testing, drops near-identical ones and
 * sorts the rest. Showing runs that search, shifts the rectangles into the overlay's coordinates
 * and pushes the route. The one piece of shared state is a replaceable hook, consulted before any
 * other step of showing.
 */
#include "packages/vorna_ui/src/vorna_hints.h"

#include <cmath>
#include <unordered_set>
#include <utility>

#include "engine/components/core/media_data.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/navigation/modal_route.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/tooltip.h"
#include "engine/rendering/render_animated_opacity.h"
#include "engine/rendering/render_box.h"
#include "engine/rendering/render_offstage.h"
#include "engine/text/utf8.h"
#include "engine/rendering/render_opacity.h"
#include "engine/rendering/render_view.h"
#include "engine/runtime/event_loop.h"
#include "packages/vorna_ui/src/notification_bar.h"
#include "packages/vorna_ui/src/vorna_hints_route.h"

namespace vorna_ui {
namespace {

constexpr double kDuplicateDistance = 4;
constexpr double kRowTolerance = 8;
// Must equal the number of points in onTop's 3 x 3 grid, because the early exit there counts the
// probes still to come.
constexpr int kProbes = 9;
constexpr int kHitsNeeded = 6;

bool isDuplicate(const std::vector<Hint>& found, const Hint& h) {
  const ve::Offset c = h.centre();
  for (const Hint& other : found) {
    if (other.message != h.message) continue;
    const ve::Offset o = other.centre();
    // Strictly less: centres 2 across and 3 down apart (about 3.6) are duplicates, 3 and 3 apart
    // (about 4.2) are not.
    if (std::hypot(o.dx - c.dx, o.dy - c.dy) < kDuplicateDistance) return true;
  }
  return false;
}

// -1 when a reads before b, +1 after, 0 when neither.
int readingOrder(const Hint& a, const Hint& b) {
  const double dy = a.centre().dy - b.centre().dy;
  if (std::abs(dy) > kRowTolerance) return dy < 0 ? -1 : 1;
  const double ax = a.centre().dx, bx = b.centre().dx;
  return ax < bx ? -1 : ax > bx ? 1 : 0;
}

// Visits a parent before its descendants, so of two duplicate hints on nested elements the outer
// one is kept.
void visit(ve::Element& element, const std::function<void(ve::Element&)>& onElement) {
  onElement(element);
  element.visitChildren([&](ve::Element& child) { visit(child, onElement); });
}

}  // namespace

VornaHints::ShowHook& VornaHints::showHook() {
  // Built on first use and returned by reference, so the setter and show() work on the same
  // object.
  static ShowHook hook;
  return hook;
}

VornaHints::ShowHook VornaHints::setShowHookForTesting(ShowHook hook) { return std::exchange(showHook(), std::move(hook)); }

void VornaHints::sortInReadingOrder(std::vector<Hint>& hints) {
  for (size_t i = 1; i < hints.size(); ++i) {
    Hint moving = std::move(hints[i]);
    size_t j = i;
    // Moves left only past strictly later hints, so ties keep their order, and j falls on each
    // pass, so the loop ends even when the order is circular. Centres A (30, 0), B (20, 5), C (10,
    // 10) give B before A, C before B, yet A before C; from A, B, C the result is B, A, C, since C
    // stops at A.
    while (j > 0 && readingOrder(hints[j - 1], moving) > 0) {
      hints[j] = std::move(hints[j - 1]);
      --j;
    }
    hints[j] = std::move(moving);
  }
}

std::vector<Hint> VornaHints::find(ve::BuildContext& context) {
  ve::TreeServices* tree = context.services();
  if (!tree || !context.mounted()) return {};
  const ve::RenderView& renderView = tree->view.renderView();
  // Converts physical pixels to logical ones: 1600 wide at ratio 2 gives 800. A ratio of zero or
  // less counts as 1, which avoids dividing by zero.
  const double ratio = renderView.devicePixelRatio() > 0 ? renderView.devicePixelRatio() : 1.0;
  const ve::Rect viewRect(0, 0, renderView.physicalWidth() / ratio, renderView.physicalHeight() / ratio);
  const int64_t viewId = tree->view.viewId();

  ve::Element* root = nullptr;
  if (ve::ModalRoute* route = ve::ModalRoute::of(context)) root = route->subtreeRoot();
  if (!root) root = tree->view.rootElement();
  if (!root) return {};

  std::vector<Hint> found;
  visit(*root, [&](ve::Element& e) {
    // The exact type match is what makes the static_cast below valid.
    if (!e.component().isExactly<ve::Tooltip>()) return;
    std::optional<Hint> h = hint(e, static_cast<const ve::Tooltip&>(e.component()), viewRect, viewId, tree->view);
    if (h && !isDuplicate(found, *h)) found.push_back(std::move(*h));
  });
  sortInReadingOrder(found);
  return found;
}

// Runs the cheap checks first and leaves the hit tests, up to nine per control, for last. Any
// failed check yields nullopt.
std::optional<Hint> VornaHints::hint(ve::BuildContext& element, const ve::Tooltip& tooltip, const ve::Rect& viewRect,
                                     int64_t viewId, ve::TreeView& view) {
  std::string message(ve::trimWhiteSpace(tooltip.message()));
  if (message.empty()) return std::nullopt;
  const ve::RenderBox* box = element.renderBox();
  if (!box || !box->attached() || !box->hasSize() || box->size().isEmpty()) return std::nullopt;
  const ve::Rect local = ve::Rect::fromOffsetSize({}, box->size());
  const ve::Rect onScreen = box->transformTo(nullptr).transformRect(local);
  const ve::Rect clipped(std::max(onScreen.left, viewRect.left), std::max(onScreen.top, viewRect.top),
                         std::min(onScreen.right, viewRect.right), std::min(onScreen.bottom, viewRect.bottom));
  // The negated comparisons also reject NaN edges, which a plain "left >= right" would let
  // through.
  if (!(clipped.left < clipped.right) || !(clipped.top < clipped.bottom) || clipped.width() < 2 || clipped.height() < 2)
    return std::nullopt;
  if (invisible(*box)) return std::nullopt;
  if (!onTop(*box, clipped, viewId, view)) return std::nullopt;
  // Keeps the visible part, not the whole box: a control from 790 to 838 in a view 800 wide
  // becomes 790 to 800, so its centre for sorting and duplicates is 795.
  return Hint{std::move(message), clipped};
}

// Climbs to the root because an ancestor can hide the box as well. Only an opacity of exactly zero
// hides; a faint control still counts.
bool VornaHints::invisible(const ve::RenderBox& box) {
  for (const ve::RenderObject* o = &box; o; o = o->parent()) {
    if (const auto* off = dynamic_cast<const ve::RenderOffstage*>(o); off && off->offstage()) return true;
    if (const auto* op = dynamic_cast<const ve::RenderOpacity*>(o); op && op->opacity() == 0.0) return true;
    if (const auto* an = dynamic_cast<const ve::RenderAnimatedOpacity*>(o);
        an && an->opacity() && an->opacity()->value() == 0.0)
      return true;
  }
  return false;
}

// Probes a grid over the visible part and asks which render object is front-most at each point.
// The point counts when that object is the box, one of its ancestors or one of its descendants;
// anything else, such as a card from a sibling subtree, is covering it.
bool VornaHints::onTop(const ve::RenderBox& box, const ve::Rect& clipped, int64_t viewId, ve::TreeView& view) {
  std::unordered_set<const ve::RenderObject*> lineage;
  for (const ve::RenderObject* o = &box; o; o = o->parent()) lineage.insert(o);
  // The centres of three equal thirds: across a width of 60 the probes fall at 10, 30 and 50, away
  // from the edges.
  static constexpr double kFractions[3] = {0.16666666666666666, 0.5, 0.8333333333333334};
  int hits = 0, probes = 0;
  for (double fy : kFractions) {
    for (double fx : kFractions) {
      const ve::Offset point(clipped.left + fx * clipped.width(), clipped.top + fy * clipped.height());
      bool hit = false;
      // A view of another number is not this tree's: its path holds no render object.
      if (viewId == view.viewId()) {
        const ve::HitTestResult result = view.hitTest(point);
        for (const ve::HitTestEntry& entry : result.path()) {
          if (!entry.isAlive()) continue;
          const auto* front = dynamic_cast<const ve::RenderObject*>(entry.target);
          if (!front) continue;
          if (lineage.count(front)) {
            hit = true;
          } else {
            // Not in the lineage, so it still counts if climbing from it reaches the box, as with
            // an icon inside a button.
            for (const ve::RenderObject* a = front->parent(); a && !hit; a = a->parent()) hit = a == &box;
          }
          // The first live render object decides the point; entries after it are ignored.
          break;
        }
      }
      hits += hit ? 1 : 0;
      ++probes;
      if (hits >= kHitsNeeded) return true;
      // Stops once the remaining probes cannot reach the threshold: after four misses and no hit,
      // 0 + 5 is below 6.
      if (hits + (kProbes - probes) < kHitsNeeded) return false;
    }
  }
  return hits >= kHitsNeeded;
}

ve::Future<void> VornaHints::show(ve::BuildContext& context) {
  ve::TreeServices* tree = context.services();
  ve::Completer<void> done(tree ? tree->loop.ref() : ve::LoopRef{});
  // Gives each early return an already completed future.
  auto finished = [&done] {
    done.complete();
    return done.future();
  };
  // Comes before the mounted check, so a hook runs even for a context without tree services.
  if (const ShowHook& hook = showHook()) {
    hook(context);
    return finished();
  }
  if (!tree || !context.mounted()) return finished();
  // The overlay covers every control that can ask for it. A burst of key presses can still reach
  // the asking control before the overlay has taken the focus: that must not stack a second one.
  if (ve::NavigatorState* root = ve::Navigator::rootOf(context);
      root && dynamic_cast<const detail::HintsRoute*>(root->currentRoute()))
    return finished();
  std::vector<Hint> hints = find(context);
  if (!context.mounted()) return finished();
  if (hints.empty()) {
    NotificationBar::show(context, "No hints on this screen.");
    return finished();
  }
  ve::NavigatorState* navigator = ve::Navigator::rootOf(context);
  if (!navigator) return finished();

  ve::Offset origin;
  // Without a mounted, laid-out overlay the origin stays (0, 0) and the rectangles keep their view
  // coordinates.
  if (ve::OverlayState* overlay = navigator->overlay(); overlay && overlay->mounted()) {
    if (const ve::RenderBox* box = overlay->context().renderBox(); box && box->hasSize())
      origin = box->transformTo(nullptr).transformPoint({0, 0});
  }
  const ve::MediaData* media = ve::MediaScope::maybeOf(context);
  const bool reduceMotion = media && media->disableAnimations;
  // With the overlay's corner at (0, 20), a hint whose top is 120 moves to 100.
  for (Hint& h : hints) h.rect = h.rect.translate(-origin.dx, -origin.dy);
  // The empty continuation discards the route's result, turning the push future into a
  // Future<void>.
  return navigator->push(std::make_shared<detail::HintsRoute>(std::move(hints), reduceMotion)).then([](const std::any&) {});
}

}  // namespace vorna_ui
