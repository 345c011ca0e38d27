/* Looks at and drives the app's window for the Windows end-to-end test, from inside Wine: the
 * pixels come from the window's own device context, not from the X screen, so another window
 * or the X server's timing cannot stand in for them.
 *
 * Usage: windows_e2e_window.exe TITLE COMMAND ...
 *   client-size                 prints the client area's "WIDTHxHEIGHT"
 *   set-client-size W H         sizes the window so that its client area is W x H
 *   capture FILE.ppm            writes the client area as a binary PPM
 *   probe X Y MS [light|dark]   samples the client pixel (X, Y) every 2 ms and prints
 *                               "<ms> RRGGBB" whenever it changes, for MS ms or until it has
 *                               changed and then held still for 500 ms; with a mode, switches the
 *                               system's app colour mode to it after the first sample and tells
 *                               the window as the system would (WM_SETTINGCHANGE naming
 *                               "ImmersiveColorSet", which Wine does not send by itself)
 *   click X Y                   a left click at the client point (X, Y), the pointer staying there
 *   key tab|enter|escape        one press and release of the key
 *   hold-desktop                holds Wine's desktop until killed (TITLE is not used): Wine
 *                               closes its desktop process a second after the last program using
 *                               it ends and starts it again for the next window, and a program's
 *                               first window waits only so long for that start, which a loaded
 *                               machine can outlast (the window is then not created at all)
 * Clicks and keys are posted to the engine's view (the top-level window's child) as the messages
 * the system queues for them; the program's own loop turns the keys into characters as it does
 * for a keyboard. Posted, they reach the view in order whatever window has the X focus and
 * however late the X server's events arrive; SendInput and X key events depend on which window
 * Wine takes for the foreground one. The system pointer is moved to the click's point first:
 * Wine watches where it is for the view's leave tracking and would otherwise tell the view that
 * the pointer left, which the renderer's pointer, staying where it clicked, never does.
 * Every command first waits up to 30 s for a visible top-level window of that title. Exit code
 * 0 done, 1 failed (one line on stderr), 2 usage. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

static int usage(void) {
  fprintf(stderr,
          "usage: windows_e2e_window TITLE client-size | set-client-size W H | capture FILE.ppm |"
          " probe X Y MS [light|dark] | click X Y | key tab|enter|escape | hold-desktop\n");
  return 2;
}

struct search {
  const wchar_t* title;
  HWND visible;
  int hidden;
};

static BOOL CALLBACK look_at_window(HWND window, LPARAM data) {
  struct search* s = (struct search*)data;
  wchar_t text[256];
  if (GetWindowTextW(window, text, 256) <= 0 || wcscmp(text, s->title) != 0) return TRUE;
  if (!IsWindowVisible(window)) {
    ++s->hidden;
    return TRUE;
  }
  s->visible = window;
  return FALSE;
}

/* Every top-level window of the title is looked at: a hidden one (a window on its way, or one
 * going away) must not hide a visible one behind it, as FindWindow's first match would. */
static HWND wait_for_window(const wchar_t* title) {
  struct search s = {title, NULL, 0};
  for (int i = 0; i < 600 && !s.visible; ++i) {
    if (i > 0) Sleep(50);
    s.hidden = 0;
    EnumWindows(look_at_window, (LPARAM)&s);
  }
  if (!s.visible) fprintf(stderr, "no visible window titled as given (%d hidden ones)\n", s.hidden);
  return s.visible;
}

static int parse_int(const wchar_t* text, int* value) {
  wchar_t* end = NULL;
  long v = wcstol(text, &end, 10);
  if (!end || *end || end == text || v < 0 || v > 100000) return 0;
  *value = (int)v;
  return 1;
}

static int set_client_size(HWND top, int width, int height) {
  const DWORD style = (DWORD)GetWindowLongPtrW(top, GWL_STYLE), ex_style = (DWORD)GetWindowLongPtrW(top, GWL_EXSTYLE);
  RECT r = {0, 0, width, height};
  if (!AdjustWindowRectEx(&r, style, FALSE, ex_style)) return 0;
  if (!SetWindowPos(top, NULL, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
    return 0;
  /* The window has handled the size once a message sent after it comes back. */
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

static int capture(HWND top, const wchar_t* path) {
  RECT client;
  GetClientRect(top, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) {
    fprintf(stderr, "the client area is empty\n");
    return 1;
  }
  BITMAPINFO bmi;
  ZeroMemory(&bmi, sizeof bmi);
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height; /* top-down */
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HDC window_dc = GetDC(top);
  HDC memory_dc = CreateCompatibleDC(window_dc);
  HBITMAP bitmap = CreateDIBSection(window_dc, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
  int ok = window_dc && memory_dc && bitmap && bits;
  if (ok) {
    HGDIOBJ before = SelectObject(memory_dc, bitmap);
    ok = BitBlt(memory_dc, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
    GdiFlush();
    SelectObject(memory_dc, before);
  }
  if (ok) {
    FILE* f = _wfopen(path, L"wb");
    ok = f != NULL;
    if (f) {
      fprintf(f, "P6\n%d %d\n255\n", width, height);
      const unsigned char* p = (const unsigned char*)bits;
      for (int i = 0; i < width * height && ok; ++i, p += 4) {
        const unsigned char rgb[3] = {p[2], p[1], p[0]};
        ok = fwrite(rgb, 1, 3, f) == 3;
      }
      ok = fclose(f) == 0 && ok;
    }
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory_dc) DeleteDC(memory_dc);
  if (window_dc) ReleaseDC(top, window_dc);
  if (!ok) {
    fprintf(stderr, "cannot capture the client area into the file\n");
    return 1;
  }
  printf("%dx%d\n", width, height);
  return 0;
}

static int switch_app_mode(HWND top, const wchar_t* mode) {
  DWORD light = wcscmp(mode, L"light") == 0;
  LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                   L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
  if (status != ERROR_SUCCESS) {
    fprintf(stderr, "cannot write AppsUseLightTheme: %ld\n", (long)status);
    return 0;
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(top, WM_SETTINGCHANGE, 0, (LPARAM)L"ImmersiveColorSet", SMTO_ABORTIFHUNG, 10000, &result)) {
    fprintf(stderr, "the window did not take the setting change\n");
    return 0;
  }
  return 1;
}

static int probe(HWND top, int x, int y, int ms, const wchar_t* mode) {
  HDC dc = GetDC(top);
  if (!dc) {
    fprintf(stderr, "no device context for the window\n");
    return 1;
  }
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  COLORREF last = CLR_INVALID;
  long changed_at = -1;
  int switched = mode == NULL, ok = 1;
  for (;;) {
    QueryPerformanceCounter(&now);
    const long elapsed = (long)((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
    const COLORREF c = GetPixel(dc, x, y);
    if (c != last) {
      printf("%ld %02X%02X%02X\n", elapsed, GetRValue(c), GetGValue(c), GetBValue(c));
      fflush(stdout);
      if (last != CLR_INVALID) changed_at = elapsed;
      last = c;
    }
    if (!switched) {
      switched = 1;
      if (!(ok = switch_app_mode(top, mode))) break;
    }
    if (elapsed >= ms || (changed_at >= 0 && elapsed - changed_at >= 500)) break;
    Sleep(2);
  }
  ReleaseDC(top, dc);
  return ok ? 0 : 1;
}

/* The engine's view: the child that fills the client area. */
static HWND view_of(HWND top) {
  HWND view = GetWindow(top, GW_CHILD);
  if (!view) fprintf(stderr, "the window has no view child\n");
  return view;
}

static int click(HWND top, int x, int y) {
  HWND view = view_of(top);
  if (!view) return 1;
  POINT at = {x, y};
  if (!ClientToScreen(view, &at) || !SetCursorPos(at.x, at.y)) {
    fprintf(stderr, "cannot move the pointer to the click\n");
    return 1;
  }
  const LPARAM point = MAKELPARAM(x, y);
  if (!PostMessageW(view, WM_MOUSEMOVE, 0, point) || !PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, point) ||
      !PostMessageW(view, WM_LBUTTONUP, 0, point)) {
    fprintf(stderr, "cannot post the click\n");
    return 1;
  }
  return 0;
}

static int key(HWND top, const wchar_t* name) {
  const WPARAM vk = wcscmp(name, L"tab") == 0 ? VK_TAB : wcscmp(name, L"enter") == 0 ? VK_RETURN : VK_ESCAPE;
  HWND view = view_of(top);
  if (!view) return 1;
  /* Repeat count 1 and the scan code; a release also has the previous-state and transition bits. */
  const LPARAM down = 1 | (LPARAM)(MapVirtualKeyW((UINT)vk, MAPVK_VK_TO_VSC) << 16);
  const LPARAM up = down | (LPARAM)0xC0000000u;
  if (!PostMessageW(view, WM_KEYDOWN, vk, down) || !PostMessageW(view, WM_KEYUP, vk, up)) {
    fprintf(stderr, "cannot post the key\n");
    return 1;
  }
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return usage();
  const wchar_t* command = argv[2];
  int a = 0, b = 0, c = 0;
  const int is_size = wcscmp(command, L"client-size") == 0 && argc == 3;
  const int is_set = wcscmp(command, L"set-client-size") == 0 && argc == 5 && parse_int(argv[3], &a) &&
                     parse_int(argv[4], &b) && a > 0 && b > 0;
  const int is_capture = wcscmp(command, L"capture") == 0 && argc == 4;
  const wchar_t* mode = argc == 7 ? argv[6] : NULL;
  const int is_probe = wcscmp(command, L"probe") == 0 && (argc == 6 || argc == 7) && parse_int(argv[3], &a) &&
                       parse_int(argv[4], &b) && parse_int(argv[5], &c) &&
                       (!mode || wcscmp(mode, L"light") == 0 || wcscmp(mode, L"dark") == 0);
  const int is_click = wcscmp(command, L"click") == 0 && argc == 5 && parse_int(argv[3], &a) && parse_int(argv[4], &b);
  const int is_key = wcscmp(command, L"key") == 0 && argc == 4 &&
                     (wcscmp(argv[3], L"tab") == 0 || wcscmp(argv[3], L"enter") == 0 || wcscmp(argv[3], L"escape") == 0);
  if (wcscmp(command, L"hold-desktop") == 0 && argc == 3) {
    // A message-only window makes this thread a user of the desktop without showing anything.
    if (!CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL)) {
      fprintf(stderr, "cannot create the holding window\n");
      return 1;
    }
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
  }
  if (!is_size && !is_set && !is_capture && !is_probe && !is_click && !is_key) return usage();

  HWND top = wait_for_window(argv[1]);
  if (!top) return 1;
  if (is_size) {
    RECT client;
    GetClientRect(top, &client);
    printf("%ldx%ld\n", client.right, client.bottom);
    return 0;
  }
  if (is_set) {
    if (!set_client_size(top, a, b)) {
      fprintf(stderr, "cannot size the window\n");
      return 1;
    }
    return 0;
  }
  if (is_capture) return capture(top, argv[3]);
  if (is_click) return click(top, a, b);
  if (is_key) return key(top, argv[3]);
  return probe(top, a, b, c, mode);
}
