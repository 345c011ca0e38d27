#pragma once
// The UI Automation identifiers and the one interface the provider uses that mingw-w64's headers
// do not give us (checked against mingw-w64 12: uiautomationclient.h has the property ids but no
// control type, event, heading-level or live-setting ids, and no IInvokeProvider;
// uiautomationcoreapi.h names a parameter `new` and so cannot be compiled as C++). The values
// are the published ones of the automation API. Only the automation files include this.
#include <windows.h>
#include <ole2.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>

namespace ve::win32::uia {

// What WM_GETOBJECT asks for when a client wants the window's automation root.
inline constexpr LONG kRootObjectId = -25;
// The first part of a runtime id the core completes with the window's own.
inline constexpr int kAppendRuntimeId = 3;

// Errors.
inline constexpr HRESULT kElementNotEnabled = HRESULT(0x80040200);
inline constexpr HRESULT kElementNotAvailable = HRESULT(0x80040201);
inline constexpr HRESULT kInvalidOperation = HRESULT(0x80131509);

// Control types.
inline constexpr int kButtonControlType = 50000;
inline constexpr int kTextControlType = 50020;
inline constexpr int kGroupControlType = 50026;
inline constexpr int kWindowControlType = 50032;

// Events.
inline constexpr int kStructureChangedEvent = 20002;
inline constexpr int kFocusChangedEvent = 20005;
inline constexpr int kLiveRegionChangedEvent = 20024;

// Values of UIA_HeadingLevelPropertyId.
inline constexpr int kHeadingLevelNone = 80050;
inline constexpr int kHeadingLevel1 = 80051;

// Values of UIA_LiveSettingPropertyId.
enum LiveSettingValue : int { kLiveOff = 0, kLivePolite = 1, kLiveAssertive = 2 };

// The kinds of a structure-changed event.
enum StructureChange : int { kChildAdded = 0, kChildRemoved = 1, kChildrenInvalidated = 2 };

}  // namespace ve::win32::uia

// The invoke pattern's interface, declared as the automation API publishes it.
MIDL_INTERFACE("54fcb24b-e18e-47a2-b4d3-eccbe77599a2")
IInvokeProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2)
