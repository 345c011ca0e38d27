#pragma once
// How the user last drove the interface, which decides whether focus is drawn: a focus ring
// helps someone moving with the keyboard and only distracts someone who points and taps.
namespace ve {

enum class FocusHighlightMode {
  pointer,   // the last input was a pointer press: focus is not highlighted
  keyboard,  // the last input was a key: the focused control shows it has focus
};

}  // namespace ve
