#pragma once
// The standard Material 3 icon button: an icon (24) in a 40 x 40 circle, styled by the theme
// record's icon button entry; a compact visual density makes it 32 across. Its tooltip shows on
// hover and long press and is what assistive technology says for it.
//
//   make<IconButton>("pause", [&] { toggle(); }, ButtonOptions{.tooltip = "Pause the countdown"})
#include <string>

#include "engine/material/button_style_button.h"
#include "engine/material/theme_data.h"

namespace ve {

class IconButton final : public ButtonStyleButton {
 public:
  // The icon by Material icon name; a null onPressed disables the button.
  IconButton(std::string icon, std::function<void()> onPressed, ButtonOptions options = {}, Key key = {})
      : ButtonStyleButton(&ThemeData::iconButton, std::move(onPressed), nullptr, withIcon(std::move(options), std::move(icon)),
                          std::move(key)) {}

 private:
  static ButtonOptions withIcon(ButtonOptions o, std::string icon) {
    o.icon = std::move(icon);
    return o;
  }
};

}  // namespace ve
