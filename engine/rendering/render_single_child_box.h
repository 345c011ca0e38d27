#pragma once
// A box with at most one child box, which it owns.
#include "engine/rendering/box_child_slot.h"
#include "engine/rendering/render_box.h"

namespace ve {

class RenderSingleChildBox : public BoxChildSlot<RenderBox> {};

}  // namespace ve
