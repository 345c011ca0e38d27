#pragma once
// How one semantics node looks as an AT-SPI accessible object: its object path, role, states
// and attributes. Pure mapping, no D-Bus: the bridge (atspi_bridge.h) answers with these.
//
// Paths: the application object is kApplicationPath; a node is kNodePathPrefix followed by its
// id in decimal. Any other path, a malformed number or id 0 names no node.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/rendering/semantics/semantics_node.h"

namespace ve::atspi {

inline constexpr char kApplicationPath[] = "/org/a11y/atspi/accessible/root";
inline constexpr char kNodePathPrefix[] = "/org/a11y/atspi/accessible/";

// The roles this bridge uses, as AT-SPI numbers them.
enum class Role : uint32_t { frame = 23, label = 29, panel = 39, pushButton = 43, application = 75, heading = 83 };
// The states this bridge uses, as AT-SPI numbers them (bits of a 64-bit set).
enum class State : uint32_t {
  active = 1, enabled = 8, focusable = 11, focused = 12, sensitive = 24, showing = 25, visible = 30 };

std::string pathOf(SemanticsId id);
// The node a path names; kNoSemanticsId when it names none (the application path included).
SemanticsId idOfPath(std::string_view path);

Role roleOf(AccessibleRole role);
const char* roleNameOf(Role role);

// Two 32-bit words, low states first, as GetState answers.
struct StateSet {
  uint32_t words[2] = {0, 0};
  void add(State s) { words[uint32_t(s) / 32] |= 1u << (uint32_t(s) % 32); }
  bool has(State s) const { return words[uint32_t(s) / 32] & (1u << (uint32_t(s) % 32)); }
};
// A node that can be tapped can take the keyboard focus; a node without an enabled state is
// enabled. Every node in the tree is on screen (showing, visible).
StateSet statesOf(const SemanticsNode& node, bool isRoot, bool focused);

// What a reader reads besides name and role: a heading's level, a live region's politeness.
std::map<std::string, std::string> attributesOf(const SemanticsNode& node);

}  // namespace ve::atspi
