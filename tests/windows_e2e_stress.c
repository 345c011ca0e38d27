/* Stress for the Windows end-to-end test, run under Wine while the app shows its window:
 * a storm of window sizes (minimized, 0 x 0, 1 x 1, larger than the screen), then bursts of
 * mouse moves, clicks, wheel turns and keys to the engine's view. Exits 0 when the window is
 * still there and answering afterwards, with its first size restored.
 * Usage: windows_e2e_stress.exe TITLE */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static unsigned next_random(unsigned* state) {
  *state = *state * 1103515245u + 12345u;
  return (*state >> 16) & 0x7FFF;
}

static int answers(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HWND top = FindWindowW(NULL, argv[1]);
  if (!top) {
    fprintf(stderr, "no window titled as given\n");
    return 1;
  }
  HWND view = GetWindow(top, GW_CHILD);
  if (!view) view = top;
  RECT first;
  GetWindowRect(top, &first);
  const int sizes[][2] = {{0, 0}, {1, 1}, {12000, 9000}, {1, 1}, {2, 1500}, {1500, 2}, {640, 480}, {0, 0}};
  for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
    SetWindowPos(top, NULL, 0, 0, sizes[i][0], sizes[i][1], SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (i % 3 == 2) {
      ShowWindow(top, SW_MINIMIZE);
      ShowWindow(top, SW_RESTORE);
    }
  }
  SetWindowPos(top, NULL, first.left, first.top, first.right - first.left, first.bottom - first.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (!answers(top)) {
    fprintf(stderr, "the window stopped answering after the resize storm\n");
    return 1;
  }

  unsigned state = 42;
  RECT client;
  GetClientRect(view, &client);
  const int w = client.right > 0 ? client.right : 1, h = client.bottom > 0 ? client.bottom : 1;
  for (int i = 0; i < 400; ++i) {
    const LPARAM at = MAKELPARAM(next_random(&state) % (unsigned)w, next_random(&state) % (unsigned)h);
    PostMessageW(view, WM_MOUSEMOVE, 0, at);
    switch (i % 8) {
      case 0: PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at); PostMessageW(view, WM_LBUTTONUP, 0, at); break;
      case 1: PostMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, (i & 16) ? WHEEL_DELTA : -WHEEL_DELTA), at); break;
      case 2: PostMessageW(view, WM_RBUTTONDOWN, MK_RBUTTON, at); PostMessageW(view, WM_RBUTTONUP, 0, at); break;
      default: {
        // No Enter or Space: they would press whatever the Tabs focused.
        const WPARAM keys[] = {'A', VK_TAB, VK_ESCAPE, VK_LEFT, VK_DOWN, VK_BACK};
        const WPARAM key = keys[next_random(&state) % 6];
        PostMessageW(view, WM_KEYDOWN, key, 1);
        if (key == 'A') PostMessageW(view, WM_CHAR, 'a', 1);
        PostMessageW(view, WM_KEYUP, key, (LPARAM)0xC0000001u);
      }
    }
  }
  // The bursts may have left a control focused, hovered or pressed, or a menu or overlay open:
  // close what is open and click the page's empty part, which takes the focus and the pointer away.
  // A few rounds, as an overlay opened by the last keys may still be fading in at the first.
  const LPARAM page = MAKELPARAM(w / 2, h * 5 / 6);
  for (int i = 0; i < 4; ++i) {
    PostMessageW(view, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(view, WM_KEYUP, VK_ESCAPE, (LPARAM)0xC0000001u);
    Sleep(300);
    PostMessageW(view, WM_MOUSEMOVE, 0, page);
    PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, page);
    PostMessageW(view, WM_LBUTTONUP, 0, page);
    Sleep(300);
  }
  if (!answers(top) || !IsWindow(top)) {
    fprintf(stderr, "the window stopped answering after the input bursts\n");
    return 1;
  }
  RECT now;
  GetWindowRect(top, &now);
  printf("resize storm and %d input messages survived; window %ldx%ld\n", 400, now.right - now.left,
         now.bottom - now.top);
  return 0;
}
