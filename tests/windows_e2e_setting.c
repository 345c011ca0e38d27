/* Switches the system's app colour mode for the Windows end-to-end test, run under Wine while the
 * app shows its window: writes AppsUseLightTheme and tells the window as the system would, with
 * WM_SETTINGCHANGE naming "ImmersiveColorSet" (Wine does not send it by itself).
 * Usage: windows_e2e_setting.exe TITLE light|dark */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3 || (wcscmp(argv[2], L"light") != 0 && wcscmp(argv[2], L"dark") != 0)) {
    fprintf(stderr, "usage: windows_e2e_setting TITLE light|dark\n");
    return 2;
  }
  /* The window may still be on its way while the X server already shows another of the title. */
  HWND top = NULL;
  for (int i = 0; i < 100 && !(top = FindWindowW(NULL, argv[1])); ++i) Sleep(50);
  if (!top) {
    fprintf(stderr, "no window titled as given\n");
    return 1;
  }
  DWORD light = wcscmp(argv[2], L"light") == 0;
  LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                   L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
  if (status != ERROR_SUCCESS) {
    fprintf(stderr, "cannot write AppsUseLightTheme: %ld\n", (long)status);
    return 1;
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(top, WM_SETTINGCHANGE, 0, (LPARAM)L"ImmersiveColorSet", SMTO_ABORTIFHUNG, 10000, &result)) {
    fprintf(stderr, "the window did not take the setting change\n");
    return 1;
  }
  return 0;
}
