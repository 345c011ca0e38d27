#pragma once
// What a key handler did with a key event: handled stops the event where it is; ignored lets
// it go on to the next handler up the focus tree.
namespace ve {

enum class KeyEventResult { ignored, handled };

}  // namespace ve
