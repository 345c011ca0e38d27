/*
 * Maps node ids to object paths and back, and derives role, states and attributes from a single
 * node. idOfPath accepts just the spelling that pathOf writes, so the two are inverses for valid
 * ids. Nothing is kept between calls: whether a node is the root or has the focus is not worked
 * out here, so the caller must pass it to statesOf.
 */
#include "engine/embedding/linux/atspi/atspi_object.h"

#include <charconv>

namespace ve::atspi {

std::string pathOf(SemanticsId id) { return kNodePathPrefix + std::to_string(id); }

SemanticsId idOfPath(std::string_view path) {
  const std::string_view prefix = kNodePathPrefix;
  // A path shorter than the prefix is no problem: substr then gives a shorter view, which does not
  // match.
  if (path.substr(0, prefix.size()) != prefix) return kNoSemanticsId;
  const std::string_view digits = path.substr(prefix.size());
  // Refuses "0", "042" and "-4" before parsing, since from_chars alone would accept leading zeros.
  if (digits.empty() || digits.front() < '1' || digits.front() > '9') return kNoSemanticsId;
  SemanticsId id = kNoSemanticsId;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // The error catches a number too large for the id; the end check catches trailing characters, as
  // in "42x", where parsing stops at the x without an error.
  if (error != std::errc() || end != digits.data() + digits.size()) return kNoSemanticsId;
  return id;
}

Role roleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::window: return Role::frame;
    case AccessibleRole::button: return Role::pushButton;
    case AccessibleRole::heading: return Role::heading;
    case AccessibleRole::text: return Role::label;
    case AccessibleRole::group: return Role::panel;
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn when
  // a new role is not handled.
  return Role::panel;
}

const char* roleNameOf(Role role) {
  switch (role) {
    case Role::frame: return "frame";
    case Role::label: return "label";
    case Role::panel: return "panel";
    case Role::pushButton: return "push button";
    case Role::application: return "application";
    case Role::heading: return "heading";
  }
  return "unknown";
}

StateSet statesOf(const SemanticsNode& node, bool isRoot, bool focused) {
  StateSet s;
  s.add(State::showing);
  s.add(State::visible);
  // Enabled and sensitive are set or left out together, and a node that says nothing about it
  // counts as enabled.
  if (node.properties.enabled.value_or(true)) {
    s.add(State::enabled);
    s.add(State::sensitive);
  }
  if (node.canTap) s.add(State::focusable);
  if (focused) s.add(State::focused);
  if (isRoot) s.add(State::active);
  return s;
}

std::map<std::string, std::string> attributesOf(const SemanticsNode& node) {
  std::map<std::string, std::string> attributes;
  // The engine has one level of headers: the title of what follows.
  if (node.properties.header) attributes["level"] = "1";
  if (node.properties.liveRegion) {
    attributes["live"] = "polite";
    attributes["container-live"] = "polite";
  }
  return attributes;
}

}  // namespace ve::atspi
