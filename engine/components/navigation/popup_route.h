#pragma once
// A route that floats above the current screen (a menu, a dialog, an overlay of hints): not
// opaque, so the screen below stays painted, with a barrier that keeps pointers from it.
// Subclasses give the page, the transition and the barrier's label and look.
#include "engine/components/navigation/modal_route.h"

namespace ve {

class PopupRoute : public ModalRoute {
 public:
  using ModalRoute::ModalRoute;
  bool opaque() const override { return false; }
  bool hasBarrier() const override { return true; }
};

}  // namespace ve
