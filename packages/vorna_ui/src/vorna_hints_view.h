#pragma once
// The hints overlay's page. From the outside in: Escape closes it (the page takes the focus as
// it is shown, so no click is needed first); a tap anywhere closes it; inside, a builder lays the
// badges out for the page's size at every build, so window resizes, theme and text-size
// changes re-place them.
//
// Layers, bottom first: the painter (scrim, outlines, connectors); the text badges, the selected
// one last so it lies on top, with a white border; a numbered circle on each leftover's control;
// the leftovers panel ("1 · message", at most 8 lines and "and N more"); the close pill "Tap
// anywhere to close hints", a live region and a button for assistive technology. A tap on a text
// badge selects it and keeps the overlay open; every other tap closes it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/components/core/stateful.h"
#include "engine/components/core/stateless.h"
#include "engine/material/theme_data.h"
#include "engine/text/text_style.h"
#include "packages/vorna_ui/src/vorna_hints_hint.h"

namespace vorna_ui::detail {

// The styles the badges and the panel are measured and drawn with, over the ambient default
// text style: the tooltip theme's text style (the text theme's titleMedium when it sets none)
// in the on-badge colour at weight 700, and bodyMedium at weight 600. A style that sets no font
// size of its own takes the layout's base size (16 for badges, 14 for the panel), never the
// ambient one; line height and letter spacing come from the ambient style, as for any text.
struct HintTextStyles {
  ve::TextStyle badge;
  ve::TextStyle panel;
};
HintTextStyles hintTextStyles(const ve::ThemeData& theme, const ve::TextStyle& ambient);

class HintsView final : public ve::StatefulComponent {
 public:
  explicit HintsView(std::shared_ptr<const std::vector<Hint>> hints, ve::Key key = {})
      : StatefulComponent(std::move(key)), hints(std::move(hints)) {}
  const std::shared_ptr<const std::vector<Hint>> hints;

  std::shared_ptr<ve::StateBase> createState() const override;
};

class HintsViewState final : public ve::State<HintsView> {
 public:
  // The index of the text badge tapped last, or none.
  std::optional<size_t> selected() const { return selected_; }

 protected:
  ve::ComponentRef build(ve::BuildContext& context) override;

 private:
  ve::ComponentRef content(ve::BuildContext& context, ve::Size size);
  void close();
  void select(size_t index);

  std::optional<size_t> selected_;
};

// The numbered circle of a leftover: 20 x 20, white-rimmed, the number not scaled with the
// user's text size.
class Badge final : public ve::StatelessComponent {
 public:
  Badge(int number, ve::Color background, ve::Color foreground)
      : number(number), background(background), foreground(foreground) {}
  const int number;
  const ve::Color background;
  const ve::Color foreground;

  ve::ComponentRef build(ve::BuildContext& context) const override;
};

}  // namespace vorna_ui::detail
