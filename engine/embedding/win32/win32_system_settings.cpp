/*
 * Reads the display settings a view follows: DPI, app brightness, text size and animations. Each
 * call asks Windows afresh and only the looked-up DPI function is kept, so a caller sees a change
 * by calling again. A failed query gives a default, not an error.
 */
#include "engine/embedding/win32/win32_system_settings.h"

#include <shellscalingapi.h>

#include <optional>

namespace ve::win32 {
namespace {

constexpr UINT kDefaultDpi = 96;

// Empty when the value is missing or not a DWORD, since the type flag makes the call fail.
std::optional<DWORD> readUserDword(const wchar_t* subKey, const wchar_t* value) {
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (RegGetValueW(HKEY_CURRENT_USER, subKey, value, RRF_RT_REG_DWORD, nullptr, &data, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return data;
}

}  // namespace

UINT monitorDpi(HMONITOR monitor) {
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
  // shcore exists from Windows 8.1 on; it stays loaded for the life of the process.
  static const GetDpiForMonitorFn getDpiForMonitor = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  if (getDpiForMonitor && monitor) {
    UINT x = 0, y = 0;
    if (SUCCEEDED(getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) && x > 0) return x;
  }
  // Also reached when the monitor is null or its query fails.
  UINT dpi = kDefaultDpi;
  if (HDC screen = GetDC(nullptr)) {
    int logPixels = GetDeviceCaps(screen, LOGPIXELSX);
    if (logPixels > 0) dpi = UINT(logPixels);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

Brightness appBrightness() {
  auto light = readUserDword(L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                             L"AppsUseLightTheme");
  return light && *light == 0 ? Brightness::dark : Brightness::light;
}

double textScaleFactor() {
  auto percent = readUserDword(L"Software\\Microsoft\\Accessibility", L"TextScaleFactor");
  // Out-of-range values are dropped, not clamped: 150 gives 1.5, but 300 gives 1.0.
  if (!percent || *percent < 100 || *percent > 225) return 1.0;
  return *percent / 100.0;
}

bool animationsDisabled() {
  BOOL animate = TRUE;
  // A failed query counts as animations on.
  if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0)) return false;
  return !animate;
}

}  // namespace ve::win32
