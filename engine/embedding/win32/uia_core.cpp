#include "engine/embedding/win32/uia_core.h"

namespace ve::win32::uia {
namespace {

template <typename F>
void lookUp(HMODULE library, const char* name, F& function) {
  function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Wine says who it is through an export of its ntdll.
bool underWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

Core load() {
  Core c;
  // Both are kept for the life of the process: providers handed to clients may call into them
  // at any time.
  if (HMODULE ole = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    lookUp(ole, "SysAllocStringLen", c.sysAllocStringLen);
    lookUp(ole, "SafeArrayCreateVector", c.safeArrayCreateVector);
    lookUp(ole, "SafeArrayPutElement", c.safeArrayPutElement);
  }
  HMODULE library = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!library) return c;
  lookUp(library, "UiaReturnRawElementProvider", c.returnRawElementProvider);
  lookUp(library, "UiaHostProviderFromHwnd", c.hostProviderFromHwnd);
  lookUp(library, "UiaRaiseAutomationEvent", c.raiseAutomationEvent);
  // Wine's core (8.0) exports this one as an unimplemented stub that ends the process when
  // called; there the event is left out, and clients read the children again when they look.
  if (!underWine()) lookUp(library, "UiaRaiseStructureChangedEvent", c.raiseStructureChangedEvent);
  lookUp(library, "UiaDisconnectProvider", c.disconnectProvider);
  return c;
}

}  // namespace

const Core& core() {
  static const Core c = load();
  return c;
}

}  // namespace ve::win32::uia
