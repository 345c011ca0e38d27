/*
 * Draws a button by resolving its style with the current states and nesting the layers from the
 * label outwards: text style, padding, ink well, Material surface, focus ring, size limits,
 * semantics and tooltip. The ink well reports hover, focus and press back to the state object,
 * which stores them and rebuilds, so the colours and elevation follow the interaction. The
 * caller's own states are merged in on each build.
 */
#include "engine/material/button_style_button.h"

#include <algorithm>

#include "engine/components/basic/align.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/material/focus_ring.h"
#include "engine/material/ink_well.h"
#include "engine/material/material.h"
#include "engine/material/theme.h"
#include "engine/material/tooltip.h"

namespace ve {

// The theme entry is chosen by the member pointer each kind passes to its constructor. That entry
// must have every field set, since build() dereferences the result without checks.
ButtonStyle ButtonStyleButton::effectiveStyle(const ThemeData& theme) const {
  return options.style.withDefaults(theme.*themeEntry);
}

namespace {

constexpr double kIconLabelGap = 8;

// Keeps only the ink well's last report between builds; everything else is worked out afresh from
// the component and the theme.
class ButtonStyleButtonState final : public State<ButtonStyleButton> {
 protected:
  ComponentRef build(BuildContext& context) override {
    const ButtonStyleButton& b = component();
    const ThemeData& theme = Theme::of(context);
    const ButtonStyle style = b.effectiveStyle(theme);
    // A disabled button is only that: it cannot be pressed or focused, and shows no hover.
    // The caller's states; a disabled button keeps only those that are not interaction.
    ControlStates held;
    for (ControlState s : {ControlState::hovered, ControlState::focused, ControlState::pressed, ControlState::dragged,
                           ControlState::selected, ControlState::error})
      if (b.options.states.has(s) && (b.enabled() || s == ControlState::selected || s == ControlState::error)) held = held.with(s);
    // Whether the button is enabled is decided by onPressed alone, so a disabled flag from the ink
    // well is dropped. When disabled, the stored report is ignored altogether, as it may still say
    // hovered or pressed. With a report of hovered and a caller's selected, an enabled button
    // resolves with both, a disabled one with disabled and selected.
    ControlStates st = b.enabled() ? inkStates_.without(ControlState::disabled) : ControlStates{ControlState::disabled};
    for (ControlState s : {ControlState::hovered, ControlState::focused, ControlState::pressed, ControlState::dragged,
                           ControlState::selected, ControlState::error})
      if (held.has(s)) st = st.with(s);
    const Color foreground = style.foregroundColor->resolve(st);
    const BorderSide side = style.side->resolve(st);
    // The resolved side becomes part of the shape, so the ink, the surface and the focus ring
    // below all use the same outline.
    const OutlinedShape shape = style.shape->withSide(side);

    // The label and icon in the foreground colour.
    ComponentRef label = b.child;
    // With both parts the row is icon, gap of 8, label, and takes only the width they need; with
    // no label the icon stands alone, without the gap.
    if (!b.options.icon.empty()) {
      ComponentRef icon = make<Icon>(b.options.icon, *style.iconSize, foreground);
      label = label ? make<Row>(std::vector<ComponentRef>{icon, make<SizedBox>(kIconLabelGap, std::nullopt), label},
                                FlexOptions{.mainAxisSize = MainAxisSize::min})
                    : icon;
    }
    // With neither label nor icon an empty box stands in, so the button still draws at its minimum
    // size.
    ComponentRef content = make<Align>(Alignment::center(), label ? label : SizedBox::shrink(), 1.0, 1.0);
    content = make<DefaultTextStyle>(style.textStyle->resolve(st).merge({.color = foreground}), std::move(content));
    // Density moves the padding with the minimum size: half a step's 4 on each side.
    const VisualDensity density = b.options.visualDensity.value_or(theme.visualDensity);
    const Offset grow = density.baseSizeAdjustment();
    const EdgeInsets& p = *style.padding;
    // At density -1 `grow` is -4 on each axis, so a side padding of 24 becomes 22. A top padding
    // of 0 would become -2, hence the clamp at 0.
    const EdgeInsets padding(std::max(0.0, p.left + grow.dx / 2), std::max(0.0, p.top + grow.dy / 2),
                             std::max(0.0, p.right + grow.dx / 2), std::max(0.0, p.bottom + grow.dy / 2));
    content = make<Padding>(padding, std::move(content));

    InkWellOptions ink;
    ink.onTap = b.onPressed;
    // A long press alone does not enable a button: without onPressed its handler is withheld too.
    ink.onLongPress = b.enabled() ? b.options.onLongPress : nullptr;
    ink.onStatesChanged = bindWeak<ButtonStyleButtonState>([](ButtonStyleButtonState& s, ControlStates now) {
      // Storing the report inside setState causes the rebuild that resolves the style with the new
      // states.
      s.setState([&] { s.inkStates_ = now; });
    });
    ink.overlayColor = *style.overlayColor;
    ink.shape = shape;
    ink.focusNode = b.options.focusNode;
    ink.autofocus = b.options.autofocus;
    ink.drawFocusRing = false;  // the surface clips: the ring goes around it
    // The filtered set, not the caller's original, so a disabled button hands on no hover, focus
    // or press.
    ink.extraStates = held;
    content = make<InkWell>(std::move(ink), std::move(content));

    MaterialStyle surface;
    surface.color = style.backgroundColor->resolve(st);
    surface.elevation = style.elevation->resolve(st);
    surface.shadowColor = style.shadowColor->resolve(st);
    surface.surfaceTintColor = style.surfaceTintColor->resolve(st);
    surface.shape = shape;
    surface.inheritTextStyle = false;
    content = make<Material>(std::move(surface), std::move(content));
    // `st` includes the caller's states, so an enabled button held as focused shows the ring
    // without having the focus.
    content = make<FocusRing>(st.has(ControlState::focused), shape, std::move(content));

    const Size minimum{std::max(0.0, style.minimumSize->width + grow.dx), std::max(0.0, style.minimumSize->height + grow.dy)};
    const Size maximum = *style.maximumSize;
    // The maximum is raised to the minimum where it is smaller, since a box cannot have limits
    // that cross: a minimum of 64 with a maximum of 50 gives exactly 64. The limits wrap the
    // surface, so the drawn button grows and not just the space around it.
    content = make<ConstrainedBox>(
        BoxConstraints(minimum.width, std::max(minimum.width, maximum.width), minimum.height, std::max(minimum.height, maximum.height)),
        std::move(content));
    content = make<Semantics>(SemanticsProperties{.button = true, .enabled = b.enabled()},
                              b.enabled() ? b.onPressed : std::function<void()>{}, std::move(content));
    if (!b.options.tooltip.empty()) content = make<Tooltip>(b.options.tooltip, std::move(content));
    return content;
  }

 private:
  // What the ink well last reported (hovered, focused from the keyboard, pressed).
  ControlStates inkStates_;
};

}  // namespace

std::shared_ptr<StateBase> ButtonStyleButton::createState() const { return std::make_shared<ButtonStyleButtonState>(); }

}  // namespace ve
