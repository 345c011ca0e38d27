#pragma once
// The kit's top bar: the title at the leading edge and the actions at the trailing edge, with
// a "Show hints" action of its own, fitted to the width the bar gets. What does not fit moves
// into a "More" menu.
//
// The hints action asks VornaHints::show with the bar's context. It goes right after the
// caller's last BarAction (first when there is none); a caller whose actions hold a BarAction
// labelled "Show hints" keeps that one instead.
//
// Fitting (fit), with widthOf counting 48 for a BarAction and for any other component, and
// its width (0 when unset) for a SizedBox spacer:
// - Everything is shown when the widths add up to at most width − 24 (the title's 16 and 8).
// - Otherwise the menu button's 48 and the widths of the components that are not BarActions
//   are set aside, and the BarActions are shown in order while 48 is left for each. From the
//   first one that does not fit on, every BarAction goes into the menu: the hidden ones are
//   always a tail of the actions, in their order. Other components are never hidden.
// - A width that is NaN fits nothing; the bar itself measures an infinite or NaN width as the
//   screen's.
// The menu button stands right after the last shown action, before the components that
// followed the last action.
//
// The title is one line, cut with an ellipsis. Assistive technology meets it once: the title
// row is one header node labelled with the title.
#include <string>
#include <vector>

#include "engine/components/core/stateless.h"
#include "engine/material/preferred_size.h"
#include "engine/rendering/box_constraints.h"
#include "packages/vorna_ui/src/vorna_actions.h"

namespace vorna_ui {

class VornaAppBar final : public ve::StatelessComponent, public ve::PreferredSizeComponent {
 public:
  explicit VornaAppBar(std::string title, std::vector<ve::ComponentRef> actions = {}, ve::Key key = {})
      : StatelessComponent(std::move(key)), title(std::move(title)), actions(std::move(actions)) {}
  const std::string title;
  // The caller's trailing components; the BarActions among them may move into the menu.
  const std::vector<ve::ComponentRef> actions;

  static constexpr double kHeight = 56;
  static constexpr double kActionWidth = kBarActionSlot;
  // The title row's leading spacer and its text's trailing padding, which the actions leave.
  static constexpr double kTitleReserve = 16 + 8;
  static constexpr const char* kHintsLabel = "Show hints";
  static constexpr const char* kHintsIcon = "help_outline_rounded";
  static constexpr const char* kMoreTooltip = "More";

  ve::Size preferredSize() const override { return {ve::kInfinity, kHeight}; }
  ve::ComponentRef build(ve::BuildContext& context) const override;

  struct Split {
    std::vector<ve::ComponentRef> shown;
    std::vector<ve::ComponentRef> hidden;  // BarActions only
  };
  static double widthOf(const ve::Component& component);
  static Split fit(const std::vector<ve::ComponentRef>& all, double width);
  // `shown` with the menu of `hidden` put in its place (shown as it is when hidden is empty).
  static std::vector<ve::ComponentRef> withMenu(const std::vector<ve::ComponentRef>& all,
                                                const std::vector<ve::ComponentRef>& shown,
                                                const std::vector<ve::ComponentRef>& hidden);

 private:
  // `actions` with the hints action after the last BarAction, unless one is there already.
  static std::vector<ve::ComponentRef> withHints(const std::vector<ve::ComponentRef>& actions, ve::BuildContext& context);
  static ve::ComponentRef menu(const std::vector<ve::ComponentRef>& hidden);
  static ve::ComponentRef titleRow(ve::BuildContext& context, const std::string& title);
};

}  // namespace vorna_ui
