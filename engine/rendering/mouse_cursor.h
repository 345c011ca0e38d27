#pragma once
// The shapes of the mouse cursor that content can ask for. Each platform view maps them to
// its system's standard cursors.
namespace ve {

enum class MouseCursor {
  defer,      // asks for nothing: the region below decides (the arrow where none does)
  basic,      // the arrow
  click,      // the hand over something that can be clicked
  text,       // the text beam over selectable or editable text
  forbidden,  // the action here is not allowed
  none,       // no cursor is shown
};

}  // namespace ve
