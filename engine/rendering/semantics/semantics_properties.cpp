/*
 * Decides when one node's properties can be folded into another's, and does the folding.
 */
#include "engine/rendering/semantics/semantics_properties.h"

namespace ve {

namespace {
void join(std::string& into, const std::string& more) {
  if (more.empty()) return;
  if (!into.empty()) into += '\n';
  into += more;
}
}  // namespace

bool SemanticsProperties::isEmpty() const {
  // Tests whether an enabled state is present, so a disabled object with no label still says
  // something.
  return label.empty() && tooltip.empty() && !header && !button && !liveRegion && !enabled;
}

bool SemanticsProperties::conflictsWith(const SemanticsProperties& other) const {
  // Labels are not compared, since two of them can be joined.
  return (header && other.header) || (button && other.button) || (liveRegion && other.liveRegion) ||
         (enabled && other.enabled) || (!tooltip.empty() && !other.tooltip.empty());
}

void SemanticsProperties::merge(const SemanticsProperties& other) {
  join(label, other.label);
  join(tooltip, other.tooltip);
  header = header || other.header;
  button = button || other.button;
  liveRegion = liveRegion || other.liveRegion;
  // An absent state counts as true here: absent with false gives false, and absent with absent
  // stays absent.
  if (other.enabled) enabled = enabled.value_or(true) && *other.enabled;
}

}  // namespace ve
