#pragma once
// The functions of the system's automation core (uiautomationcore.dll) the provider calls, and
// the few of OLE automation (oleaut32.dll) its answers are made of. The libraries are loaded the
// first time a client asks for the view's provider, not at start-up (the engine library imports
// neither), and each function is looked up on its own: a system (or Wine) that lacks one leaves
// it null, and the provider does without it.
#include "engine/embedding/win32/uia_definitions.h"

namespace ve::win32::uia {

struct Core {
  LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  HRESULT(WINAPI* raiseStructureChangedEvent)(IRawElementProviderSimple*, int, int*, int) = nullptr;
  HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;

  BSTR(WINAPI* sysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
  SAFEARRAY*(WINAPI* safeArrayCreateVector)(VARTYPE, LONG, ULONG) = nullptr;
  HRESULT(WINAPI* safeArrayPutElement)(SAFEARRAY*, LONG*, void*) = nullptr;
};

// The process's automation core, loaded on the first call (all null when it cannot be loaded).
const Core& core();

}  // namespace ve::win32::uia
