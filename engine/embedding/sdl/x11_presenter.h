#pragma once
// Shows a pixel buffer in an SDL window that lives on X11, straight from the buffer's own
// memory (XPutImage). SDL's window surface would keep a second full-size copy of every frame
// in shared memory; this keeps none.
#include <SDL.h>

#include <memory>

#include "engine/graphics/pixel_buffer.h"

namespace ve {

class X11Presenter {
 public:
  // Null when the window is not an X11 window, or its visual is not 32-bit-pixel true colour
  // with 8-bit channels in xRGB order, the buffer's own layout.
  [[nodiscard]] static std::unique_ptr<X11Presenter> create(SDL_Window* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Copies the part (x, y, w, h) of `buffer` to the same place in the window; the caller has
  // clipped it to the buffer.
  void present(const PixelBuffer& buffer, int x, int y, int w, int h);

 private:
  struct State;
  explicit X11Presenter(std::unique_ptr<State> s);
  std::unique_ptr<State> state_;
};

}  // namespace ve
