#pragma once
// The interaction states a control can be in at once (a pressed, focused, selected button),
// as a small set. Component themes resolve their state-dependent values from it.
#include <cstdint>
#include <initializer_list>

namespace ve {

enum class ControlState : uint8_t { hovered, focused, pressed, dragged, selected, disabled, error };

class ControlStates {
 public:
  constexpr ControlStates() = default;
  constexpr ControlStates(std::initializer_list<ControlState> states) {
    for (ControlState s : states) bits_ |= bit(s);
  }
  constexpr bool has(ControlState s) const { return bits_ & bit(s); }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr ControlStates with(ControlState s) const { return fromBits(bits_ | bit(s)); }
  constexpr ControlStates without(ControlState s) const { return fromBits(bits_ & ~bit(s)); }
  constexpr bool operator==(const ControlStates&) const = default;

 private:
  static constexpr uint8_t bit(ControlState s) { return uint8_t(1u << unsigned(s)); }
  static constexpr ControlStates fromBits(unsigned bits) {
    ControlStates r;
    r.bits_ = uint8_t(bits);
    return r;
  }
  uint8_t bits_ = 0;
};

}  // namespace ve
