#pragma once
// The functions of the system's automation core (uiautomationcore.dll) the provider calls. The
// library is loaded the first time a client asks for the view's provider, not at start-up, and
// each function is looked up on its own: a system (or Wine) that lacks one leaves it null, and
// the provider does without it.
#include "engine/embedding/win32/uia_definitions.h"

namespace ve::win32::uia {

struct Core {
  LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
  HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
  HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
  HRESULT(WINAPI* raiseStructureChangedEvent)(IRawElementProviderSimple*, int, int*, int) = nullptr;
  HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;
};

// The process's automation core, loaded on the first call (all null when it cannot be loaded).
const Core& core();

}  // namespace ve::win32::uia
