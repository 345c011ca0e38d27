/*
 * Builds a sheet of Material components twice, once from a light theme and once from a dark one,
 * and sets the halves side by side. build asks panel for each half; panel makes the theme and text
 * styles, and a Builder body then calls the helpers that each return one titled section's content.
 * The helpers keep no state and take colours and styles as arguments, so both halves run the same
 * code and differ by theme and by which one takes the focus. Callbacks on the sheet do nothing.
 */
#include "tools/material_gallery/material_gallery.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/material/app_bar.h"
#include "engine/material/buttons.h"
#include "engine/material/card.h"
#include "engine/material/circular_progress_indicator.h"
#include "engine/material/icon_button.h"
#include "engine/material/list_tile.h"
#include "engine/material/magnifier.h"
#include "engine/material/material.h"
#include "engine/material/popup_menu_button.h"
#include "engine/material/popup_menu_item.h"
#include "engine/material/scrollbar.h"
#include "engine/material/theme.h"
#include "engine/material/theme_data.h"
#include "engine/material/tooltip_theme.h"

namespace ve {
namespace {

// Shared by the header and all button rows, which are separate Row components: equal cell widths
// are what line the columns up.
constexpr double kLabelWidth = 88, kCellWidth = 112, kCellHeight = 48;

// Being enabled is held apart from the states because it is expressed through the button's
// callback, not through a ControlState.
struct StateColumn {
  const char* title;
  bool enabled;
  ControlStates states;
};
// The header and every button row loop over this table, so a column added here appears in both. It
// also makes each row kCellWidth wider.
const StateColumn kStates[] = {
    {"Enabled", true, {}},
    {"Hovered", true, {ControlState::hovered}},
    {"Focused", true, {ControlState::focused}},
    {"Pressed", true, {ControlState::pressed}},
    {"Disabled", false, {}},
    {"Selected", true, {ControlState::selected}},
};

using Children = std::vector<ComponentRef>;

ComponentRef row(Children children) { return make<Row>(std::move(children)); }
// Takes just the height its children need and aligns them at the start, so sections can be nested
// and stacked without stretching.
ComponentRef column(Children children) {
  return make<Column>(std::move(children), FlexOptions{.mainAxisSize = MainAxisSize::min, .crossAxisAlignment = CrossAxisAlignment::start});
}
ComponentRef gap(double width, double height) { return make<SizedBox>(width, height); }

// Made once per panel from that panel's theme, then handed to the helpers, so headings and
// captions look alike in all sections of a half.
struct Styles {
  TextStyle section;
  TextStyle caption;
};

ComponentRef section(const Styles& st, const char* title, ComponentRef content) {
  return column({make<Padding>(EdgeInsets(0, 10, 0, 4), make<Text>(title, st.section)), std::move(content)});
}

// What a button of one kind looks like in one state; empty where the state does not apply.
using ButtonMaker = std::function<ComponentRef(std::function<void()> onPressed, ButtonOptions options)>;
// selectable says whether the Selected column has a meaning for this kind; where it is false, that
// cell stays empty. make is called once for each cell that is shown.
struct ButtonKind {
  const char* name;
  bool selectable;
  ButtonMaker make;
};

// Makes a header row and then one row per kind. Six kinds by six states give 36 cells; the four
// kinds that can't be selected leave one empty each, so 32 buttons are built.
ComponentRef buttonGrid(const Styles& st) {
  const ButtonKind kinds[] = {
      {"Filled", false, [](auto on, ButtonOptions o) { return make<FilledButton>(std::move(on), make<Text>("Filled"), std::move(o)); }},
      {"Outlined", false,
       [](auto on, ButtonOptions o) { return make<OutlinedButton>(std::move(on), make<Text>("Outlined"), std::move(o)); }},
      {"Text", false, [](auto on, ButtonOptions o) { return make<TextButton>(std::move(on), make<Text>("Text"), std::move(o)); }},
      {"With icon", false,
       [](auto on, ButtonOptions o) {
         // The options arrive by value, so adding the icon keeps the tooltip and states the grid
         // set and touches no other cell.
         o.icon = "add";
         return make<FilledButton>(std::move(on), make<Text>("Add"), std::move(o));
       }},
      {"Icon", true, [](auto on, ButtonOptions o) { return make<IconButton>("favorite_border", std::move(on), std::move(o)); }},
      {"Icon compact", true,
       [](auto on, ButtonOptions o) {
         o.visualDensity = VisualDensity::compact();
         return make<IconButton>("favorite_border", std::move(on), std::move(o));
       }},
  };
  Children rows;
  // An empty corner as wide as the row labels, so that each title stands over its own column.
  Children header{gap(kLabelWidth, 18)};
  for (const StateColumn& c : kStates)
    header.push_back(make<SizedBox>(kCellWidth, 18.0, make<Center>(make<Text>(c.title, st.caption))));
  rows.push_back(row(std::move(header)));
  for (const ButtonKind& kind : kinds) {
    Children cells{make<SizedBox>(kLabelWidth, kCellHeight, make<Align>(Alignment::centerLeft(), make<Text>(kind.name, st.caption)))};
    for (const StateColumn& c : kStates) {
      // False just for the Selected column of a kind that isn't selectable: for "Filled" it is
      // !true || false, while "Icon" gives !true || true and is shown.
      const bool shown = !c.states.has(ControlState::selected) || kind.selectable;
      // The Disabled column has the same empty state set as Enabled, so the null callback is the
      // whole difference between them. Enabled buttons need a callback even though it does
      // nothing.
      ComponentRef button = shown ? kind.make(c.enabled ? std::function<void()>([] {}) : nullptr,
                                              ButtonOptions{.tooltip = std::string(kind.name) + " button", .states = c.states})
                                  : nullptr;
      // An empty cell still gets its box, which keeps this row as wide as the others.
      cells.push_back(make<SizedBox>(kCellWidth, kCellHeight, button ? make<Center>(std::move(button)) : nullptr));
    }
    rows.push_back(row(std::move(cells)));
  }
  return column(std::move(rows));
}

// One focus and one pointer: the light half's rows take them (the focused row asks for focus when
// it appears; hovering and pressing are the pointer's), the dark half's rows stay at rest.
ComponentRef listRows(const ColorScheme& s, bool takesFocus) {
  // The icon's colour is chosen here, so its disabled look, 38 % opacity, has to be chosen here
  // too. onTap is set even for the disabled row, which leaves the enabled flag to turn it off.
  auto tile = [&](const char* icon, const char* title, const char* subtitle, bool enabled, bool selected, bool autofocus = false) {
    return make<ListTile>(ListTileOptions{.leading = make<Icon>(icon, 24.0, enabled ? s.onSurfaceVariant : s.onSurface.withOpacity(0.38)),
                                          .title = make<Text>(title),
                                          .subtitle = subtitle ? make<Text>(subtitle) : nullptr,
                                          .onTap = [] {},
                                          .enabled = enabled,
                                          .selected = selected,
                                          .autofocus = autofocus});
  };
  // Width is fixed and height left open for the five rows to fill. "Hovered row" gets the same
  // flags as a plain enabled row: its title invites the pointer, and nothing here forces the look.
  // The focused row asks for focus when takesFocus is true.
  return make<SizedBox>(280.0, std::nullopt,
                        make<Column>(Children{tile("wifi", "Enabled row", "Hover or press it", true, false),
                                              tile("bluetooth", "Hovered row", nullptr, true, false),
                                              tile("keyboard", "Focused row", nullptr, true, false, takesFocus),
                                              tile("check", "Selected row", nullptr, true, true),
                                              tile("block", "Disabled row", nullptr, false, false)},
                                     FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch}));
}

ComponentRef card(const ColorScheme& s) {
  return make<SizedBox>(
      300.0, std::nullopt,
      make<Card>(make<ListTile>(ListTileOptions{.leading = make<Icon>("phone_android", 24.0, s.onSurfaceVariant),
                                                .title = make<Text>("A card"),
                                                .subtitle = make<Text>("Holding a list row")})));
}

// Serves both as the builder behind the app bar's menu button and as the source of rows for
// menuSurface, so the menu that opens and the one drawn on the sheet hold the same items. The
// context is unused but is part of the builder's signature.
std::vector<PopupMenuItemRef> menuItems(BuildContext&) {
  std::vector<PopupMenuItemRef> items;
  int value = 0;
  // The counter gives the three labels the values 0, 1 and 2 and is left at 3, which the disabled
  // "Sign out" item below takes. A label added here keeps all values distinct.
  for (const char* label : {"Refresh", "Sort by name", "Settings"}) items.push_back(make<PopupMenuItem>(value++, make<Text>(label)));
  items.push_back(make<PopupMenuItem>(value, make<Text>("Sign out"), PopupMenuItemOptions{.height = 48, .enabled = false}));
  return items;
}

// The fixed size keeps the bar a sample within the sheet instead of a bar across it. Its "More"
// button has a real popup menu, which needs an overlay above the gallery to open.
ComponentRef appBar(const ColorScheme& s) {
  return make<SizedBox>(
      400.0, 64.0,
      make<AppBar>(AppBarOptions{
          .leading = make<IconButton>("menu", [] {}, ButtonOptions{.tooltip = "Menu"}),
          .title = make<Text>("App bar"),
          .actions = {make<IconButton>("search", [] {}, ButtonOptions{.tooltip = "Search"}),
                      make<PopupMenuButton>(menuItems, PopupMenuButtonOptions{.tooltip = "More"})},
          .backgroundColor = s.surfaceContainer,
      }));
}

// The rows of an open menu on the menu's surface, as the theme draws it, without a route.
ComponentRef menuSurface(BuildContext& context, const ThemeData& theme) {
  // The fields dereferenced below (minWidth, elevation, shape and menuPadding) must have a value
  // after this merge, from the theme or from the defaults. A default dropped there would leave an
  // empty optional to be read here.
  const PopupMenuTheme m = theme.popupMenu.withDefaults(PopupMenuTheme::material3Defaults(theme.colorScheme, theme.textTheme));
  Children rows;
  // The items are copied into a list of plain components because Column takes that type, not a
  // list of menu items.
  for (const PopupMenuItemRef& item : menuItems(context)) rows.push_back(item);
  return make<SizedBox>(*m.minWidth + 40, std::nullopt,
                        make<Material>(MaterialStyle{.color = m.color,
                                                     .elevation = *m.elevation,
                                                     .shadowColor = m.shadowColor,
                                                     .surfaceTintColor = m.surfaceTintColor,
                                                     .shape = *m.shape,
                                                     .textStyle = m.textStyle},
                                       make<Padding>(*m.menuPadding, make<Column>(std::move(rows), FlexOptions{
                                                                                                      .mainAxisSize = MainAxisSize::min,
                                                                                                      .crossAxisAlignment = CrossAxisAlignment::stretch}))));
}

// A tooltip's label as the theme draws it while it shows.
ComponentRef tooltipLabel(const ThemeData& theme) {
  // As with the menu, shape, padding and textStyle are dereferenced below, so the theme or the
  // defaults must supply them.
  const TooltipTheme t = theme.tooltip.withDefaults(TooltipTheme::material3Defaults(theme.colorScheme, theme.textTheme));
  return make<Material>(MaterialStyle{.color = t.backgroundColor, .shape = *t.shape, .textStyle = t.textStyle},
                        make<Padding>(*t.padding, make<Text>("Tooltip label", *t.textStyle)));
}

ComponentRef progress(const Styles& st) {
  // Both indicators sit centred in a box of the same 48 by 48 size, so their captions start at the
  // same height whatever size the indicator itself has.
  auto labelled = [&](const char* label, ComponentRef indicator) {
    return make<Padding>(EdgeInsets(0, 0, 16, 0),
                         make<Column>(Children{make<SizedBox>(48.0, 48.0, make<Center>(std::move(indicator))), make<Text>(label, st.caption)}));
  };
  // The caption is plain text, so it has to be changed together with the value of 0.65. The second
  // indicator gets no value, which makes it the spinning kind.
  return row({labelled("65 %", make<CircularProgressIndicator>(CircularProgressIndicatorOptions{.value = 0.65})),
              labelled("Spinning", make<CircularProgressIndicator>())});
}

ComponentRef scrollbar(const ColorScheme& s) {
  Children rows;
  // Twelve lines in a box 96 high would have 8 each, less than a line of ordinary text needs with
  // its padding. The list therefore overflows, and the scrollbar has something to show.
  for (int i = 1; i <= 12; ++i) rows.push_back(make<Padding>(EdgeInsets(8, 2, 16, 2), make<Text>("Line " + std::to_string(i))));
  return make<SizedBox>(120.0, 96.0,
                        make<ColoredBox>(s.surfaceContainerLow,
                                         make<Scrollbar>(ListView::of(std::move(rows)),
                                                         ScrollbarOptions{.thumbVisibility = true, .trackVisibility = true})));
}

// A lens over a line of text, showing the word beneath its centre enlarged.
ComponentRef magnifier(const ThemeData& theme) {
  const Size box{150, 84};
  // The lens covers x 20 to 120 and y 34 to 78, inside the 150 by 84 box, with its centre at (70,
  // 56). The focal point (70, 10) lies 46 above that centre, on the text at the top, so the lens
  // enlarges the line without covering the spot it shows. Moving the lens keeps the focal point,
  // since the offset is worked out from this rectangle.
  const Rect lens = Rect::fromLTWH(20, 34, 100, 44);
  return make<SizedBox>(
      box.width, box.height,
      make<Stack>(Children{make<Align>(Alignment::topLeft(), make<Text>("Magnifier lens", theme.textTheme.bodyLarge)),
                           Positioned::fromRect(lens, make<Magnifier>(MagnifierOptions{
                                                          .size = lens.size(),
                                                          .magnification = 1.5,
                                                          .focalPointOffset = Magnifier::focalOffsetFor(lens, {70, 10}),
                                                      }))}));
}

}  // namespace

ComponentRef MaterialGallery::panel(Brightness brightness) {
  // Shared because the Builder's body below runs after this function has returned; its copy of the
  // pointer keeps the theme alive for as long as the body can be called.
  auto theme = std::make_shared<const ThemeData>(ThemeData::fromSeed(kSeed, brightness));
  // A reference into the theme, for use within this function. The body doesn't capture it and
  // takes its own from the theme it holds.
  const ColorScheme& s = theme->colorScheme;
  const Styles st{theme->textTheme.titleSmall.merge({.color = s.primary}),
                  theme->textTheme.labelMedium.merge({.color = s.onSurfaceVariant})};
  // Runs under the Theme and Material returned below, so the context it passes on to menuSurface
  // is one that sits inside this half's theme, not the app's. The styles are captured by value for
  // the same reason as the theme: they must outlive this call.
  auto body = [theme, st](BuildContext& context) -> ComponentRef {
    const ThemeData& t = *theme;
    const ColorScheme& s = t.colorScheme;
    // Stacks the theme's name, the button grid and two mixed rows. The list rows take focus in the
    // light half alone, because two rows asking for it would compete for the single focus.
    return column({
        make<Text>(t.brightness() == Brightness::light ? "Light" : "Dark", t.textTheme.titleLarge.merge({.color = s.onSurface})),
        section(st, "Buttons and icon buttons", buttonGrid(st)),
        row({section(st, "List rows", listRows(s, t.brightness() == Brightness::light)), gap(16, 0),
             column({section(st, "Card", card(s)), section(st, "App bar with actions", appBar(s))})}),
        row({section(st, "Popup menu", menuSurface(context, t)), gap(20, 0),
             column({section(st, "Tooltip", tooltipLabel(t)), section(st, "Progress", progress(st))}), gap(20, 0),
             section(st, "Scrollbar", scrollbar(s)), gap(20, 0), section(st, "Magnifier", magnifier(t))}),
    });
  };
  // A surface, so that plain text below it reads in the theme's colours, not the app's.
  return make<Theme>(theme, make<Material>(MaterialStyle{.color = s.surface}, make<Padding>(EdgeInsets::all(16), make<Builder>(body))));
}

// Two fixed boxes of 760 by 1000 fill the 1520 by 1000 of kSize, so a changed panel size carries
// through both. The keys come from the brightness, which makes them distinct between the two
// siblings and lets a caller find one half through panelKey.
ComponentRef MaterialGallery::build(BuildContext&) const {
  return make<Row>(Children{make<SizedBox>(kPanelWidth, kPanelHeight, panel(Brightness::light), panelKey(Brightness::light)),
                            make<SizedBox>(kPanelWidth, kPanelHeight, panel(Brightness::dark), panelKey(Brightness::dark))},
                   FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start});
}

}  // namespace ve
