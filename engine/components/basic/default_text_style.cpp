/*
 * Looks up an inherited text style and returns a copy that outlives its component.
 */
#include "engine/components/basic/default_text_style.h"

namespace ve {

TextStyle DefaultTextStyle::of(BuildContext& context) {
  const DefaultTextStyle* d = context.dependOn<DefaultTextStyle>();
  return d ? d->style : TextStyle{};
}

}  // namespace ve
