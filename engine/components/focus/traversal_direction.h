#pragma once
namespace ve {

// Tab moves forward through the controls in reading order, Shift+Tab backward.
enum class TraversalDirection { forward, backward };

}  // namespace ve
