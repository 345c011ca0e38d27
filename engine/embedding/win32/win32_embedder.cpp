// The Windows half of the C interface, and the platform's window view.
#include "engine/embedding/embedder_handles.h"
#include "engine/embedding/win32/win32_system_settings.h"
#include "engine/embedding/win32/win32_view.h"

using namespace ve;

namespace {

// Null comes back both for a null view and for a view that is some other PlatformView, so the
// result must be tested before use.
win32::Win32View* win32View(PlatformView* view) { return dynamic_cast<win32::Win32View*>(view); }

}  // namespace

HWND VeViewGetHWND(VeViewRef view) { return view ? static_cast<HWND>(fromHandle(view)->nativeWindow()) : nullptr; }

bool VeViewControllerHandleTopLevelWindowProc(VeViewControllerRef controller, HWND hwnd, UINT message, WPARAM wparam,
                                              LPARAM lparam, LRESULT* result) {
  // A null controller counts as "not handled", so the caller goes on with its own processing.
  if (!controller) return false;
  win32::Win32View* view = win32View(&fromHandle(controller)->view());
  // Callers may pass no result pointer; the view still gets a valid place to write its answer,
  // which is then dropped.
  LRESULT ignored = 0;
  return view && view->handleTopLevelMessage(hwnd, message, wparam, lparam, result ? result : &ignored);
}

UINT VeGetDpiForMonitor(HMONITOR monitor) { return win32::monitorDpi(monitor); }

namespace ve {

std::unique_ptr<PlatformView> createNativePlatformView(int width, int height) {
  return win32::Win32View::create(width, height);
}

}  // namespace ve
