#pragma once
// Data a parent keeps on each child: where it placed the child, and anything the parent's
// layout reads per child (a flex factor, a stack position). The parent creates it when it
// adopts the child; a component may fill parts of it in later (see ParentDataComponent).
#include "engine/base/geometry.h"

namespace ve {

struct BoxParentData;

struct ParentData {
  virtual ~ParentData() = default;
  // The box part, found without a cast's search of the type: a parent asks for each child's
  // offset on every paint and every hit test.
  virtual BoxParentData* asBox() { return nullptr; }
  virtual const BoxParentData* asBox() const { return nullptr; }
};

struct BoxParentData : ParentData {
  Offset offset;  // the child's top-left in the parent's coordinates

  BoxParentData* asBox() override { return this; }
  const BoxParentData* asBox() const override { return this; }
};

}  // namespace ve
