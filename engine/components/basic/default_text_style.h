#pragma once
#include "engine/components/core/inherited.h"
#include "engine/text/text_style.h"

namespace ve {

// The text style that Text components below take as their base.
class DefaultTextStyle : public InheritedComponent {
 public:
  DefaultTextStyle(TextStyle style, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), style(std::move(style)) {}
  const TextStyle style;

  // The nearest default style (an empty style when there is none).
  static TextStyle of(BuildContext& context);
  bool updateShouldNotify(const InheritedComponent& old) const override {
    return !(static_cast<const DefaultTextStyle&>(old).style == style);
  }
};

}  // namespace ve
