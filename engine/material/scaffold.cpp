/*
 * Stacks an optional app bar over a body that fills the remaining height, on a background colour
 * taken from the argument or else the theme.
 */
#include "engine/material/scaffold.h"

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/media_data.h"
#include "engine/material/preferred_size.h"
#include "engine/material/theme.h"

namespace ve {

ComponentRef Scaffold::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const MediaData& media = MediaScope::of(context);
  std::vector<ComponentRef> children;
  ComponentRef content = body;
  if (appBar) {
    ComponentRef bar = appBar;
    // A bar that states its height gets the top inset on top of it: 56 with an inset of 24 makes a
    // slot of 80.
    if (auto* sized = dynamic_cast<const PreferredSizeComponent*>(appBar.get()))
      bar = make<SizedBox>(std::nullopt, sized->preferredSize().height + media.padding.top, appBar);
    children.push_back(bar);
    // The bar already covers the inset, so the body must not pad for it again.
    MediaData below = media;
    below.padding.top = 0;
    if (content) content = make<MediaScope>(below, content);
  }
  children.push_back(make<Expanded>(content ? content : SizedBox::shrink()));
  return make<ColoredBox>(backgroundColor.value_or(theme.scaffoldBackgroundColor),
                          make<Column>(std::move(children), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch}));
}

}  // namespace ve
