// A picture of the buttons in every state, light above dark for the app's seed: filled,
// outlined, text and icon buttons enabled, hovered, focused (from the keyboard), pressed and
// disabled. Regenerate on purpose with scripts/update_goldens.sh (VE_UPDATE_GOLDENS=1) and look
// at it before committing.
#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/buttons.h"
#include "engine/material/icon_button.h"
#include "engine/material/theme.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace buttons_golden_test {

// Cells have a fixed size, so buttons of different widths line up under column titles of the same
// width.
constexpr double kCellWidth = 120, kCellHeight = 56;

// One column of the picture. The states reach the button through ButtonOptions::states, so no
// pointer or keyboard has to be simulated.
struct Column_ {
  const char* title;
  bool enabled;
  ControlStates states;
};
const Column_ kColumns[] = {
    {"Enabled", true, {}},
    {"Hovered", true, {ControlState::hovered}},
    {"Focused", true, {ControlState::focused}},
    {"Pressed", true, {ControlState::pressed}},
    {"Disabled", false, {}},
};

ComponentRef cell(ComponentRef child) { return make<SizedBox>(kCellWidth, kCellHeight, make<Center>(std::move(child))); }

// Draws one theme's half of the picture: a title, a row of column titles, then a row for each kind
// of button with a cell for each column.
ComponentRef panel(const ThemeRef& theme, const char* title) {
  const ColorScheme& s = theme->colorScheme;
  const TextStyle caption = theme->textTheme.labelLarge.merge({.color = s.onSurfaceVariant});
  std::vector<ComponentRef> rows;
  rows.push_back(make<Padding>(EdgeInsets(0, 0, 0, 4), make<Text>(title, theme->textTheme.titleSmall.merge({.color = s.onSurface}))));
  std::vector<ComponentRef> header;
  for (const Column_& c : kColumns) header.push_back(make<SizedBox>(kCellWidth, 20.0, make<Center>(make<Text>(c.title, caption))));
  rows.push_back(make<Row>(std::move(header)));
  using Make = std::function<ComponentRef(std::function<void()>, ButtonOptions)>;
  // Each entry wraps one constructor in the same signature, so the loop below can treat them
  // alike. The icon button differs in taking an icon name first and no label.
  const Make kinds[] = {
      [](auto on, ButtonOptions o) { return make<FilledButton>(std::move(on), make<Text>("Filled"), std::move(o)); },
      [](auto on, ButtonOptions o) { return make<OutlinedButton>(std::move(on), make<Text>("Outlined"), std::move(o)); },
      [](auto on, ButtonOptions o) { return make<TextButton>(std::move(on), make<Text>("Text"), std::move(o)); },
      [](auto on, ButtonOptions o) {
        // A filled button again, this time with an icon before its label, to show the gap and the
        // icon's colour.
        o.icon = "add";
        return make<FilledButton>(std::move(on), make<Text>("Icon"), std::move(o));
      },
      [](auto on, ButtonOptions o) { return make<IconButton>("favorite_border", std::move(on), std::move(o)); },
  };
  for (const Make& kind : kinds) {
    std::vector<ComponentRef> cells;
    // An enabled column passes a callback that does nothing: it only has to be non-empty, as a
    // button counts as enabled when it has one.
    for (const Column_& c : kColumns)
      cells.push_back(cell(kind(c.enabled ? std::function<void()>([] {}) : nullptr, ButtonOptions{.states = c.states})));
    rows.push_back(make<Row>(std::move(cells)));
  }
  // The theme must wrap the buttons because they look up their styles from it; the surface colour
  // is painted behind them since several kinds have no container of their own.
  return make<Theme>(theme, make<ColoredBox>(s.surface, make<Padding>(EdgeInsets::all(12),
                                                                        make<Column>(std::move(rows), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}))));
}

TEST(ButtonsGolden, EveryKindInEveryStateLightAndDark) {
  const Color seed(0xff3d5afe);
  const auto light = std::make_shared<const ThemeData>(ThemeData::fromSeed(seed, Brightness::light));
  const auto dark = std::make_shared<const ThemeData>(ThemeData::fromSeed(seed, Brightness::dark));
  // The padding takes 2 x 12 = 24, the column titles 20 and the five kinds 5 x 56 = 280, which
  // leaves 24 for the panel's title and its gap: 348 in all. The 5 here counts kinds, so a new
  // kind needs it raised.
  const double panelHeight = 24 + 20 + 5 * kCellHeight + 24;
  // The 5 here counts columns: 5 x 120 + 24 gives a width of 624, and two panels give a height of
  // 696.
  ComponentTester t({5 * kCellWidth + 24, 2 * panelHeight}, 1.0);
  t.pumpComponent(make<Column>(std::vector<ComponentRef>{make<SizedBox>(std::nullopt, panelHeight, panel(light, "Light")),
                                                         make<SizedBox>(std::nullopt, panelHeight, panel(dark, "Dark"))},
                               FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch}));
  GoldenResult r = t.compareWithGolden("material_buttons.png", 2);
  // A run that rewrites the stored picture passes as well, so it proves nothing about the drawing
  // until someone has looked at the new image.
  EXPECT_TRUE(r.matches || r.updated) << r.message;
}

}  // namespace buttons_golden_test
}  // namespace ve
