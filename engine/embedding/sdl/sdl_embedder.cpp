// The SDL half of the C interface.
#include "engine/embedding/embedder_handles.h"
#include "engine/embedding/sdl/sdl_view.h"

using namespace ve;

void* VeViewGetNativeWindow(VeViewRef view) { return view ? fromHandle(view)->nativeWindow() : nullptr; }

int VeViewControllerPump(VeViewControllerRef controller, bool* quit) {
  if (!controller) return -1;
  // A view of another kind makes the cast null, and the caller then gets -1, the same answer as
  // for a null controller.
  auto* view = dynamic_cast<SdlView*>(&fromHandle(controller)->view());
  return view ? view->pump(quit) : -1;
}
