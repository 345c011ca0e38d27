/*
 * Chooses the bar's trailing components during layout, once the width is known. Inside build()'s
 * LayoutBuilder, withHints() completes the caller's list, fit() splits it into shown and hidden,
 * and withMenu() puts a menu button in for the hidden ones. fit() and withMenu() must get the same
 * complete list, because the menu's place is found by counting from its end. No result is kept
 * between passes: each one starts again from the caller's actions.
 */
#include "packages/vorna_ui/src/vorna_app_bar.h"

#include <any>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/components/basic/exclude_semantics.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/layout_builder.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/components/core/media_data.h"
#include "engine/material/app_bar.h"
#include "engine/material/popup_menu_button.h"
#include "engine/material/theme.h"
#include "packages/vorna_ui/src/vorna_hints.h"

namespace vorna_ui {
namespace {

// Null for any other component. An action wrapped in something else is not recognised either, so
// it counts as a component that has to stay in the bar.
const BarAction* asAction(const ve::ComponentRef& c) { return dynamic_cast<const BarAction*>(c.get()); }

// The index after the last BarAction of `list`, 0 when there is none.
size_t afterLastAction(const std::vector<ve::ComponentRef>& list) {
  // Counting from size() down to 1 keeps the unsigned index from passing below zero. For an
  // action, an icon, an action and an icon the result is 3.
  for (size_t i = list.size(); i > 0; --i)
    if (asAction(list[i - 1])) return i;
  return 0;
}

}  // namespace

// Judged from the type alone, as nothing has been laid out when fit() asks. A component of another
// type counts as 48 whatever it really takes.
double VornaAppBar::widthOf(const ve::Component& component) {
  if (dynamic_cast<const BarAction*>(&component)) return kActionWidth;
  if (const auto* box = dynamic_cast<const ve::SizedBox*>(&component)) return box->width.value_or(0);
  return kActionWidth;
}

VornaAppBar::Split VornaAppBar::fit(const std::vector<ve::ComponentRef>& all, double width) {
  double need = 0;
  for (const auto& c : all) need += widthOf(*c);
  double room = width - kTitleReserve;
  // With a NaN width this comparison is false, and so is the one in the loop below, which sends
  // every action to the menu.
  if (need <= room) return {all, {}};

  // The menu button and everything that cannot move into the menu take their room first.
  room -= kActionWidth;
  // The room may drop below zero: two actions and an icon at width 50 leave 26 - 48 - 48 = -70.
  // Then no action is shown, but the icon still is.
  for (const auto& c : all)
    if (!asAction(c)) room -= widthOf(*c);
  Split split;
  // Five actions at 248 need 240 but have 224. The menu takes 48, and the remaining 176 holds
  // three actions with 32 to spare, so the fourth and fifth move. Once one is hidden, no later one
  // is shown, which keeps the order intact.
  for (const auto& c : all) {
    if (!asAction(c)) {
      split.shown.push_back(c);
    } else if (split.hidden.empty() && room >= kActionWidth) {
      split.shown.push_back(c);
      room -= kActionWidth;
    } else {
      split.hidden.push_back(c);
    }
  }
  return split;
}

std::vector<ve::ComponentRef> VornaAppBar::withMenu(const std::vector<ve::ComponentRef>& all,
                                                    const std::vector<ve::ComponentRef>& shown,
                                                    const std::vector<ve::ComponentRef>& hidden) {
  if (hidden.empty()) return shown;
  // What followed the last action stays after the menu; those components are always shown.
  const size_t after = all.size() - afterLastAction(all);
  // For A, B, hints and an icon with A and the icon shown, one component follows the last action,
  // so the menu goes in at index 1. The check keeps the unsigned subtraction from wrapping round.
  const size_t at = shown.size() >= after ? shown.size() - after : 0;
  std::vector<ve::ComponentRef> result(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(at));
  result.push_back(menu(hidden));
  result.insert(result.end(), shown.begin() + static_cast<std::ptrdiff_t>(at), shown.end());
  return result;
}

std::vector<ve::ComponentRef> VornaAppBar::withHints(const std::vector<ve::ComponentRef>& actions, ve::BuildContext& context) {
  // The label is compared as text and must match exactly, case included, for the caller's action
  // to replace the built-in one.
  for (const auto& c : actions)
    if (const BarAction* a = asAction(c); a && a->label == kHintsLabel) return actions;
  // The bar's own context. A choice in the More menu arrives after the menu has closed, when the
  // bar may have gone: then there is nothing to show hints for.
  auto hints = ve::make<BarAction>(kHintsIcon, kHintsLabel, [bar = context.weak()] {
    if (ve::BuildContext* context = bar.get()) VornaHints::show(*context);
  });
  const size_t at = afterLastAction(actions);
  std::vector<ve::ComponentRef> all(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(at));
  all.push_back(std::move(hints));
  all.insert(all.end(), actions.begin() + static_cast<std::ptrdiff_t>(at), actions.end());
  return all;
}

ve::ComponentRef VornaAppBar::menu(const std::vector<ve::ComponentRef>& hidden) {
  // Shared ownership keeps the actions alive for the callbacks, since an open menu can outlast the
  // bar. A row's value is its index in this list.
  std::vector<std::shared_ptr<const BarAction>> items;
  for (const auto& c : hidden)
    if (auto a = std::dynamic_pointer_cast<const BarAction>(c)) items.push_back(std::move(a));

  ve::PopupMenuButtonOptions options;
  options.icon = "more_vert";
  options.tooltip = kMoreTooltip;
  options.padding = ve::EdgeInsets::all(8);
  options.onSelected = [items](const std::any& value) {
    // The cast gives null unless the value holds exactly an int, so the rows below must store
    // their index as int, not size_t.
    const int* i = std::any_cast<int>(&value);
    if (!i || *i < 0 || static_cast<size_t>(*i) >= items.size()) return;
    // An action may come without a callback, and calling an empty std::function would throw.
    if (const auto& onTap = items[static_cast<size_t>(*i)]->onTap) onTap();
  };
  // Rows are made anew each time the menu opens, in the colours of that moment.
  auto rows = [items](ve::BuildContext& context) {
    const ve::Color primary = ve::Theme::of(context).colorScheme.primary;
    std::vector<ve::PopupMenuItemRef> rows;
    for (size_t i = 0; i < items.size(); ++i)
      rows.push_back(vornaIconMenuItem(static_cast<int>(i), items[i]->icon, primary, items[i]->label));
    return rows;
  };
  return barActionSlot(ve::make<ve::PopupMenuButton>(std::move(rows), std::move(options)));
}

ve::ComponentRef VornaAppBar::titleRow(ve::BuildContext& context, const std::string& title) {
  ve::ComponentRef text = ve::make<ve::Text>(title, ve::Theme::of(context).textTheme.titleSmall,
                                             ve::TextOptions{.maxLines = 1, .ellipsis = "\u2026"});
  // The 16 spacer and the 8 after the text make up kTitleReserve, so they must change together.
  // The loose fit lets a short title take only the width it needs.
  ve::ComponentRef row = ve::make<ve::Row>(std::vector<ve::ComponentRef>{
      ve::make<ve::SizedBox>(16.0, std::nullopt),
      ve::make<ve::Flexible>(ve::make<ve::Padding>(ve::EdgeInsets(4, 0, 8, 0), ve::make<ve::ExcludeSemantics>(std::move(text))),
                             1, ve::FlexFit::loose),
  });
  return ve::Semantics::container({.label = title, .header = true}, std::move(row));
}

ve::ComponentRef VornaAppBar::build(ve::BuildContext&) const {
  // Built while being laid out, so the actions are fitted again whenever the width changes.
  return ve::make<ve::LayoutBuilder>([title = title, actions = actions](ve::BuildContext& context,
                                                                        const ve::BoxConstraints& constraints) {
    double width = constraints.maxWidth;
    // Left infinite, the width would pass the first test in fit() and no action would ever move
    // into the menu.
    if (!std::isfinite(width)) width = ve::MediaScope::of(context).size.width;
    const std::vector<ve::ComponentRef> all = withHints(actions, context);
    const Split split = fit(all, width);
    ve::AppBarOptions options;
    // fit() sets no room aside for a leading button, so none may be added. The title spacing is 0
    // because titleRow() brings its own.
    options.automaticallyImplyLeading = false;
    options.titleSpacing = 0;
    options.toolbarHeight = kHeight;
    options.title = titleRow(context, title);
    options.actions = withMenu(all, split.shown, split.hidden);
    return ve::make<ve::AppBar>(std::move(options));
  });
}

}  // namespace vorna_ui
