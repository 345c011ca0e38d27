// The X11 half of the C interface.
#include "engine/embedding/embedder_handles.h"
#include "engine/embedding/linux/x11/x11_view.h"

using namespace ve;

namespace {

// Null for a null handle or a view of another kind, so the functions below do nothing or return a
// failure value.
X11View* x11View(VeViewRef view) { return view ? dynamic_cast<X11View*>(fromHandle(view)) : nullptr; }

X11View* x11View(VeViewControllerRef controller) {
  return controller ? dynamic_cast<X11View*>(&fromHandle(controller)->view()) : nullptr;
}

}  // namespace

unsigned long VeViewGetX11Window(VeViewRef view) {
  X11View* v = x11View(view);
  return v ? v->window() : 0;
}

void VeViewSetTitle(VeViewRef view, const char* title) {
  if (X11View* v = x11View(view)) v->setTitle(title);
}

void VeViewShow(VeViewRef view) {
  if (X11View* v = x11View(view)) v->show();
}

// Without an X11 view the result is -1 and `quit` is left unwritten.
int VeViewControllerPump(VeViewControllerRef controller, bool* quit) {
  X11View* v = x11View(controller);
  return v ? v->pump(quit) : -1;
}

// Without an X11 view this returns at once, not after `timeout_ms`.
void VeViewControllerWait(VeViewControllerRef controller, int timeout_ms) {
  if (X11View* v = x11View(controller)) v->wait(timeout_ms);
}
