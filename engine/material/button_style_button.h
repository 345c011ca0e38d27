#pragma once
// What the Material buttons share: a button resolves its ButtonStyle (the caller's entries over
// its kind's entry of the theme record, which holds the Material 3 defaults of button_defaults.h
// under the app's overrides) with its current states, and draws a Material surface of the
// resolved colour, elevation and shape with an InkWell on it, the focus ring outside it, and the
// label (and icon) in the resolved foreground colour and text style.
//
// Without onPressed a button is disabled: it shows the disabled colours, ignores pointer and
// keys, cannot take focus, and says so to assistive technology. The visual density (the
// theme's when unset) adds 4 per step to the minimum size on each axis.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/components/core/stateful.h"
#include "engine/components/focus/focus_node.h"
#include "engine/material/button_style.h"
#include "engine/material/control_state.h"
#include "engine/material/visual_density.h"

namespace ve {

struct ThemeData;

struct ButtonOptions {
  std::function<void()> onLongPress = {};
  // Entries set here win over the theme's.
  ButtonStyle style = {};
  // A Material icon name, shown before the label (alone when there is no label).
  std::string icon = {};
  // Shown on hover and long press, and said by assistive technology (see Tooltip).
  std::string tooltip = {};
  std::optional<VisualDensity> visualDensity = std::nullopt;
  std::shared_ptr<FocusNode> focusNode = nullptr;
  bool autofocus = false;
  // States the caller holds the button in besides those it tracks (selected, say).
  ControlStates states = {};
};

class ButtonStyleButton : public StatefulComponent {
 public:
  using ThemeEntry = ButtonStyle ThemeData::*;

  std::shared_ptr<StateBase> createState() const override;

  const ThemeEntry themeEntry;
  const std::function<void()> onPressed;
  const ComponentRef child;
  const ButtonOptions options;

  bool enabled() const { return static_cast<bool>(onPressed); }
  // The style this button resolves under `theme`: its own entries over the theme's.
  ButtonStyle effectiveStyle(const ThemeData& theme) const;

 protected:
  ButtonStyleButton(ThemeEntry themeEntry, std::function<void()> onPressed, ComponentRef child, ButtonOptions options,
                    Key key)
      : StatefulComponent(std::move(key)),
        themeEntry(themeEntry),
        onPressed(std::move(onPressed)),
        child(std::move(child)),
        options(std::move(options)) {}
};

}  // namespace ve
