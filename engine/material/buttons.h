#pragma once
// The Material 3 buttons by emphasis, each styled by its own entry of the theme record:
// FilledButton (a primary container, the highest emphasis), OutlinedButton (an outline, no
// container) and TextButton (no container, the lowest). See button_style_button.h.
//
//   make<FilledButton>([&] { save(); }, make<Text>("Save"))
//   make<TextButton>(nullptr, make<Text>("Undo"))  // disabled
#include "engine/material/button_style_button.h"
#include "engine/material/theme_data.h"

namespace ve {

class FilledButton final : public ButtonStyleButton {
 public:
  FilledButton(std::function<void()> onPressed, ComponentRef child, ButtonOptions options = {}, Key key = {})
      : ButtonStyleButton(&ThemeData::filledButton, std::move(onPressed), std::move(child), std::move(options), std::move(key)) {}
};

class OutlinedButton final : public ButtonStyleButton {
 public:
  OutlinedButton(std::function<void()> onPressed, ComponentRef child, ButtonOptions options = {}, Key key = {})
      : ButtonStyleButton(&ThemeData::outlinedButton, std::move(onPressed), std::move(child), std::move(options), std::move(key)) {}
};

class TextButton final : public ButtonStyleButton {
 public:
  TextButton(std::function<void()> onPressed, ComponentRef child, ButtonOptions options = {}, Key key = {})
      : ButtonStyleButton(&ThemeData::textButton, std::move(onPressed), std::move(child), std::move(options), std::move(key)) {}
};

}  // namespace ve
