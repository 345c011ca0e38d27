#pragma once
// Data a parent keeps on each child: where it placed the child, and anything the parent's
// layout reads per child (a flex factor, a stack position). The parent creates it when it
// adopts the child; a component may fill parts of it in later (see ParentDataComponent).
#include "engine/base/geometry.h"

namespace ve {

struct ParentData {
  virtual ~ParentData() = default;
};

struct BoxParentData : ParentData {
  Offset offset;  // the child's top-left in the parent's coordinates
};

}  // namespace ve
