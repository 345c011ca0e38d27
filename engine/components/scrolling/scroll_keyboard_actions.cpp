/*
 * Turns a key event and the current scroll metrics into a target offset, then animates the
 * position to it. targetFor() holds all the decisions and changes nothing; handle() acts only when
 * it yields a target.
 */
#include "engine/components/scrolling/scroll_keyboard_actions.h"

#include <algorithm>
#include <chrono>

#include "engine/components/scrolling/scroll_position.h"

namespace ve {

std::optional<double> ScrollKeyboardActions::targetFor(const KeyEvent& event, const ScrollMetrics& m) {
  if (event.phase == KeyPhase::up || !m.hasDimensions) return std::nullopt;
  if (event.modifiers & (controlModifier | altModifier | metaModifier)) return std::nullopt;
  const bool vertical = m.axis() == Axis::vertical;
  // +1 shows what lies further down (or right) on screen; reversed content runs the other way.
  double screenSteps = 0;
  // Set directly only by Home and End, which name an extent and so ignore the content's direction;
  // the other keys go through screenSteps.
  std::optional<double> target;
  switch (event.key) {
    case LogicalKey::arrowDown: if (vertical) screenSteps = kArrowStep; break;
    case LogicalKey::arrowUp: if (vertical) screenSteps = -kArrowStep; break;
    case LogicalKey::arrowRight: if (!vertical) screenSteps = kArrowStep; break;
    case LogicalKey::arrowLeft: if (!vertical) screenSteps = -kArrowStep; break;
    case LogicalKey::pageDown: screenSteps = kPageFraction * m.viewportDimension; break;
    case LogicalKey::pageUp: screenSteps = -kPageFraction * m.viewportDimension; break;
    case LogicalKey::home: target = m.minScrollExtent; break;
    case LogicalKey::end: target = m.maxScrollExtent; break;
    default: break;
  }
  if (!target) {
    if (screenSteps == 0) return std::nullopt;
    // With pixels at 100, arrow down gives 150 in normal content and 50 in reversed content.
    target = m.pixels + (isReversed(m.axisDirection) ? -screenSteps : screenSteps);
  }
  // std::clamp requires its lower bound not to exceed the upper one, so the maximum is raised to
  // the minimum if it lies below.
  const double clamped = std::clamp(*target, m.minScrollExtent, std::max(m.minScrollExtent, m.maxScrollExtent));
  // At an end already, the key counts as unused and handle() returns false.
  if (clamped == m.pixels) return std::nullopt;
  return clamped;
}

bool ScrollKeyboardActions::handle(const KeyEvent& event, ScrollPosition& position) {
  std::optional<double> target = targetFor(event, position.metrics());
  if (!target) return false;
  (void)position.animateTo(*target, std::chrono::milliseconds(100), curves::standard());
  return true;
}

}  // namespace ve
