/*
 * Translates the Material options into a decoration and hands it, with the lens geometry and
 * child, to RawMagnifier.
 */
#include "engine/material/magnifier.h"

#include "engine/components/basic/raw_magnifier.h"

namespace ve {

std::vector<BoxShadow> Magnifier::defaultShadows() {
  return {BoxShadow{Color(0x29000000), Offset(0, 3), 6, 0}, BoxShadow{Color(0x14000000), Offset(0, 1), 2, 0}};
}

ComponentRef Magnifier::build(BuildContext&) const {
  MagnifierDecoration decoration;
  decoration.shape = options.circle ? BoxShape::circle : BoxShape::rectangle;
  // The corner radius option has no effect on a circle.
  decoration.borderRadius = options.circle ? BorderRadius{} : BorderRadius::circular(options.cornerRadius);
  decoration.border = options.ring;
  // Only an unset list gets the defaults; an empty one means no shadows.
  decoration.shadows = options.shadows.value_or(defaultShadows());
  return make<RawMagnifier>(options.size, options.magnification, options.focalPointOffset, std::move(decoration),
                            options.child);
}

}  // namespace ve
