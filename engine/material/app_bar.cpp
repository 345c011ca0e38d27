/*
 * Builds a screen's top bar as a row of leading control, title and actions, where the title area
 * takes the width left over. Colours, toolbar height and title settings come from the options if
 * set, otherwise from the app bar theme. The row sits below the top media padding, and an elevated
 * surface is wrapped around both. A back button is supplied when no leading control is given and
 * the navigator has something to pop.
 */
#include "engine/material/app_bar.h"

#include "engine/components/basic/align.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/merge_semantics.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/media_data.h"
#include "engine/components/navigation/navigator.h"
#include "engine/material/elevated_surface_p.h"
#include "engine/material/icon_button.h"
#include "engine/material/material_localizations.h"
#include "engine/material/theme.h"

namespace ve {

// Returns null when there is no navigator or nothing to pop, and AppBar::build then leaves out the
// leading slot altogether.
ComponentRef appBarImpliedLeading(BuildContext& context, Color color) {
  NavigatorState* navigator = Navigator::of(context);
  if (!navigator || !navigator->canPop()) return nullptr;
  // The control may be asked to pop after its navigator is gone: it then does nothing.
  std::weak_ptr<NavigatorState> weak = std::static_pointer_cast<NavigatorState>(navigator->shared_from_this());
  auto pop = [weak]() {
    // A successful lock only proves that the state object still exists; mounted() also rules out
    // one that has left the tree.
    if (auto n = weak.lock(); n && n->mounted()) n->maybePop();
  };
  ButtonStyle style;
  style.foregroundColor = color;
  return make<IconButton>("arrow_back", std::move(pop),
                          ButtonOptions{.style = style, .tooltip = MaterialLocalizations::of(context).backButtonTooltip});
}

ComponentRef AppBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const AppBarTheme& t = theme.appBar;
  // The argument of value_or is evaluated even when the option is set, so the theme must supply a
  // value for each entry dereferenced in this method.
  const Color foreground = options.foregroundColor.value_or(*t.foregroundColor);
  const double height = options.toolbarHeight.value_or(*t.toolbarHeight);
  const double spacing = options.titleSpacing.value_or(*t.titleSpacing);

  ComponentRef leading = options.leading;
  if (!leading && options.automaticallyImplyLeading) leading = appBarImpliedLeading(context, foreground);

  std::vector<ComponentRef> row;
  if (leading) row.push_back(make<SizedBox>(options.leadingWidth, height, make<Center>(leading)));
  // Added with or without a leading control: given a leadingWidth of 56 and a spacing of 16, the
  // title area starts at 72, or at 16 when nothing leads.
  row.push_back(make<SizedBox>(spacing, std::nullopt));
  if (options.title) {
    // The theme's style when it gives a colour, the foreground otherwise.
    TextStyle style = options.titleTextStyle.value_or(*t.titleTextStyle);
    // A foregroundColor option replaces even the colour of a titleTextStyle option, while the
    // theme's foreground only fills in a missing colour.
    if (!style.color || options.foregroundColor) style = style.merge({.color = foreground});
    const bool centre = options.centerTitle.value_or(*t.centerTitle);
    ComponentRef title =
        make<MergeSemantics>(make<Semantics>(SemanticsProperties{.header = true}, make<DefaultTextStyle>(style, options.title)));
    row.push_back(make<Expanded>(make<Align>(centre ? Alignment::center() : Alignment::centerLeft(), title)));
  } else {
    // An empty filler takes the title's place, so the actions stay at the far end.
    row.push_back(make<Expanded>(SizedBox::shrink()));
  }
  row.push_back(make<SizedBox>(spacing, std::nullopt));
  if (!options.actions.empty())
    row.push_back(make<Row>(options.actions, FlexOptions{.mainAxisSize = MainAxisSize::min}));

  // The padding is added to the toolbar height, not taken from it: 24 above a height of 56 makes
  // 80, and the surface's background covers it all.
  const double top = MediaScope::of(context).padding.top;
  ComponentRef toolbar = make<Padding>(
      EdgeInsets(0, top, 0, 0),
      make<SizedBox>(std::nullopt, height,
                     make<DefaultTextStyle>(t.toolbarTextStyle->merge({.color = foreground}), make<Row>(std::move(row)))));
  const SurfaceLook look{
      .color = options.backgroundColor.value_or(*t.backgroundColor),
      .surfaceTint = options.surfaceTintColor.value_or(*t.surfaceTintColor),
      .elevation = options.elevation.value_or(*t.elevation),
      .shadowColor = options.shadowColor.value_or(*t.shadowColor),
      .shape = OutlinedShape::rectangle(),
      .clipChild = false,
  };
  return elevatedSurface(look, std::move(toolbar));
}

}  // namespace ve
