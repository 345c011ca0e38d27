/*
 * Draws an engine pixel buffer into an X11 window by wrapping the buffer's memory in a temporary
 * XImage and sending it with XPutImage. Pixels go out unconverted, so creation refuses a window
 * whose depth, channel masks or byte order differ from the buffer's. What it accepts is kept in
 * one State, which each present reuses.
 */
#include "engine/embedding/sdl/x11_presenter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ve {

// The display connection and the window are SDL's; only `gc` is created here and has to be freed.
struct X11Presenter::State {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
};

X11Presenter::X11Presenter(std::unique_ptr<State> s) : state_(std::move(s)) {}

X11Presenter::~X11Presenter() { XFreeGC(state_->display, state_->gc); }

std::unique_ptr<X11Presenter> X11Presenter::create(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the caller has filled in the version it was built with.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto s = std::make_unique<State>();
  s->display = info.info.x11.display;
  s->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(s->display, s->window, &attributes)) return nullptr;
  const Visual* v = attributes.visual;
  // The buffer's pixels are 0xAARRGGBB words in the machine's order; the server must read
  // them the same way (opaque frames, so alpha is ignored).
  const bool littleEndianHost = [] {
    const uint32_t one = 1;
    return *reinterpret_cast<const uint8_t*>(&one) == 1;
  }();
  if ((attributes.depth != 24 && attributes.depth != 32) || v->red_mask != 0xff0000 || v->green_mask != 0xff00 ||
      v->blue_mask != 0xff || (ImageByteOrder(s->display) == LSBFirst) != littleEndianHost) {
    return nullptr;
  }
  s->visual = attributes.visual;
  s->depth = attributes.depth;
  s->gc = XCreateGC(s->display, s->window, 0, nullptr);
  if (!s->gc) return nullptr;
  return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(s)));
}

void X11Presenter::present(const PixelBuffer& buffer, int x, int y, int w, int h) {
  // A negative size would become a huge one in the unsigned casts below.
  if (w <= 0 || h <= 0) return;
  State& s = *state_;
  // An image header over the buffer's memory; the data is borrowed, never freed by Xlib.
  XImage* image = XCreateImage(s.display, s.visual, unsigned(s.depth), ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<uint32_t*>(buffer.data())),
                               unsigned(buffer.width()), unsigned(buffer.height()), 32, buffer.width() * 4);
  if (!image) return;
  XPutImage(s.display, s.window, s.gc, image, x, y, x, y, unsigned(w), unsigned(h));
  // XDestroyImage also frees the pixels it points to, so the borrowed pointer is taken out first.
  image->data = nullptr;
  XDestroyImage(image);
  XFlush(s.display);
}

}  // namespace ve
