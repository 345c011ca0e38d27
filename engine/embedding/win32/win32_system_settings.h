#pragma once
// The system settings a view follows, read from the places Windows keeps them.
#include <windows.h>

#include "engine/base/view_metrics.h"

namespace ve::win32 {

// The monitor's effective DPI (96 means 100 %): GetDpiForMonitor from shcore where the system
// has it, otherwise the screen's LOGPIXELSX.
UINT monitorDpi(HMONITOR monitor);

// Light or dark app mode (HKCU ...\Themes\Personalize AppsUseLightTheme; light when missing).
Brightness appBrightness();
// The user's text size (HKCU Software\Microsoft\Accessibility TextScaleFactor, in percent);
// 1 when unset or out of the system's 100-225 % range.
double textScaleFactor();
// True when the user turned off animations ("Show animations in Windows").
bool animationsDisabled();

}  // namespace ve::win32
