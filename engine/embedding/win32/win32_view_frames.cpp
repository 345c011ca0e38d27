// The view's frames on the screen: what a present covers, drawn straight into the window.
#include <algorithm>

#include "engine/embedding/view_policy.h"
#include "engine/embedding/win32/win32_view.h"

namespace ve::win32 {

void Win32View::present(const Rect& dirty) {
  if (!window_) return;
  const std::optional<PixelArea> presented = takePresented(frame_, dirty);
  if (!presented) return;
  RECT area{presented->x0, presented->y0, presented->x1, presented->y1};
  // A hidden window draws nothing: showing it asks for a paint of everything (WM_PAINT).
  if (!IsWindowVisible(window_)) return;
  // Drawn at once rather than through WM_PAINT: the frame shows before the loop's next turn.
  if (HDC dc = GetDC(window_)) {
    blit(dc, area);
    ReleaseDC(window_, dc);
  }
  // What was just drawn needs no paint of its own (a resize asked for one): no second copy.
  ValidateRect(window_, &area);
}

void Win32View::blit(HDC dc, const RECT& area) {
  const LONG width = frame_.width(), height = frame_.height();
  RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, width),
         std::min<LONG>(area.bottom, height)};
  if (r.left < r.right && r.top < r.bottom) {
    ++blits_;
    const int rows = r.bottom - r.top;
    // The rows from r.top down as a top-down 32-bit DIB of the buffer's width. Premultiplied
    // ARGB of an opaque frame is the DIB's BGRX byte order as it is.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -rows;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, r.left, r.top, DWORD(r.right - r.left), DWORD(rows), r.left, 0, 0, UINT(rows),
                      frame_.buffer().row(r.top), &bmi, DIB_RGB_COLORS);
  }
  // Beyond a frame smaller than the window (one too large to afford): black.
  auto* black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  if (area.right > width) {
    RECT right{std::max(area.left, width), area.top, area.right, area.bottom};
    FillRect(dc, &right, black);
  }
  if (area.bottom > height && area.left < width) {
    RECT below{area.left, std::max(area.top, height), std::min(area.right, width), area.bottom};
    FillRect(dc, &below, black);
  }
}

}  // namespace ve::win32
