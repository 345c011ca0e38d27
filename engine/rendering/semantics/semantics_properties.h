#pragma once
// What one semantics node says to assistive technology: its label, its tooltip, its role
// (header, button) and its state (live region, enabled).
//
// Empty strings mean "none". `enabled` is absent for things that cannot be disabled.
// Merging (a button taking in the text inside it) joins labels and tooltips with a newline,
// own text first, and ors the flags; a merged node is enabled only when every part that has an
// enabled state is enabled.
#include <optional>
#include <string>

namespace ve {

struct SemanticsProperties {
  std::string label{};
  std::string tooltip{};
  bool header = false;
  bool button = false;
  // Assistive technology announces changes of this node without the user going to it.
  bool liveRegion = false;
  std::optional<bool> enabled{};

  bool operator==(const SemanticsProperties&) const = default;
  // True when nothing is said: such an object forms no node of its own.
  bool isEmpty() const;
  // True when both set the same role or state, or both have a tooltip: folding one into the
  // other would lose what one of them says (two buttons are two controls).
  bool conflictsWith(const SemanticsProperties& other) const;
  // Takes in what `other` (a descendant) says.
  void merge(const SemanticsProperties& other);
};

}  // namespace ve
