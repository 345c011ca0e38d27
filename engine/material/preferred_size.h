#pragma once
// A component that says how big it would like to be before it is laid out: an app bar's
// height, which the scaffold gives its bar slot.
#include "engine/base/geometry.h"
#include "engine/components/core/component.h"

namespace ve {

class PreferredSizeComponent {
 public:
  virtual ~PreferredSizeComponent() = default;
  virtual Size preferredSize() const = 0;
};

}  // namespace ve
