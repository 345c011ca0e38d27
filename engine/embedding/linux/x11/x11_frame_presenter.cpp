#include "engine/embedding/linux/x11/x11_frame_presenter.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "engine/embedding/frame_memory.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace ve {
namespace {

// Xlib reports errors to one handler for the whole process: while a request that may fail is
// checked, this one records the error instead.
int g_trappedError = 0;
int trapError(Display*, XErrorEvent* e) {
  g_trappedError = e->error_code;
  return 0;
}

int hostByteOrder() {
  const uint32_t one = 1;
  return *reinterpret_cast<const uint8_t*>(&one) == 1 ? LSBFirst : MSBFirst;
}

// Puts an 8-bit channel where a visual's mask wants it, at the mask's width.
struct ChannelPlacement {
  int shift = 0;
  int bits = 0;
  explicit ChannelPlacement(unsigned long mask)
      : shift(mask ? std::countr_zero(mask) : 0), bits(std::popcount(mask)) {}
  unsigned long place(uint32_t value8) const {
    if (bits == 0) return 0;
    unsigned long v = bits >= 8 ? (value8 << (bits - 8)) : (value8 >> (8 - bits));
    return v << shift;
  }
};

}  // namespace

struct X11FramePresenter::State {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  // The visual stores pixels as the buffer does: 32-bit words with red, green and blue in
  // bits 16, 8 and 0 (in whatever byte order; Xlib swaps for a server of the other order).
  bool sameLayout = false;
  size_t maxRequestBytes = 0;

  bool shareMemory = false;
  int completionType = -1;
  XShmSegmentInfo segment{};
  size_t segmentCapacity = 0;  // pixels
  XImage* sharedImage = nullptr;  // a header over the segment at the frame's size
  int putsInFlight = 0;

  FrameMemory privateMemory;

  bool attachSegment(size_t capacity);
  void releaseSegment();
  uint32_t* sharedFrame(int width, int height);
  void putInBands(const PixelBuffer& frame, int x, int y, int w, int h);
};

X11FramePresenter::X11FramePresenter(Display* display, Window window, Visual* visual, int depth, bool shareMemory)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.display = display;
  s.window = window;
  s.visual = visual;
  s.depth = depth;
  XGCValues values{};
  values.graphics_exposures = False;
  values.foreground = 0;  // black in a true-colour visual: what fillOutside() paints
  s.gc = XCreateGC(display, window, GCGraphicsExposures | GCForeground, &values);

  int bitsPerPixel = 0;
  int formats = 0;
  if (XPixmapFormatValues* f = XListPixmapFormats(display, &formats)) {
    for (int i = 0; i < formats; ++i) {
      if (f[i].depth == depth) bitsPerPixel = f[i].bits_per_pixel;
    }
    XFree(f);
  }
  s.sameLayout = bitsPerPixel == 32 && visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
                 visual->blue_mask == 0xff;
  long maxRequest = XExtendedMaxRequestSize(display);
  if (maxRequest <= 0) maxRequest = XMaxRequestSize(display);
  s.maxRequestBytes = size_t(maxRequest) * 4;

  // The server reads the frame from our memory only where it stores pixels alike, in the same
  // byte order, and can map the memory (a server on another machine cannot: the check in
  // attachSegment() finds out).
  if (shareMemory && s.sameLayout && ImageByteOrder(display) == hostByteOrder() && XShmQueryExtension(display)) {
    s.shareMemory = true;
    s.completionType = XShmGetEventBase(display) + ShmCompletion;
  }
}

X11FramePresenter::~X11FramePresenter() {
  State& s = *state_;
  s.releaseSegment();
  if (s.gc) XFreeGC(s.display, s.gc);
}

bool X11FramePresenter::sharesMemory() const { return state_->segment.shmaddr != nullptr; }

int X11FramePresenter::unfinishedPuts() const { return state_->putsInFlight; }

bool X11FramePresenter::State::attachSegment(size_t capacity) {
  const size_t bytes = capacity * sizeof(uint32_t);
  int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
#ifdef MADV_HUGEPAGE
  madvise(address, bytes, MADV_HUGEPAGE);  // honoured where the system gives shared memory large pages
#endif
  segment = XShmSegmentInfo{};
  segment.shmid = id;
  segment.shmaddr = static_cast<char*>(address);
  segment.readOnly = True;  // the server only reads frames

  g_trappedError = 0;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(trapError);
  XShmAttach(display, &segment);
  XSync(display, False);
  XSetErrorHandler(previous);
  // Removed now, so it goes when both sides have detached, even if this process dies.
  shmctl(id, IPC_RMID, nullptr);
  if (g_trappedError) {
    shmdt(address);
    segment = XShmSegmentInfo{};
    shareMemory = false;  // the server cannot map our memory: it will not later either
    return false;
  }
  segmentCapacity = capacity;
  return true;
}

void X11FramePresenter::State::releaseSegment() {
  if (sharedImage) {
    sharedImage->data = nullptr;  // the segment is not the image's to free
    XDestroyImage(sharedImage);
    sharedImage = nullptr;
  }
  if (!segment.shmaddr) return;
  // The server keeps its own mapping until it handles the detach, after every put before it.
  XShmDetach(display, &segment);
  shmdt(segment.shmaddr);
  segment = XShmSegmentInfo{};
  segmentCapacity = 0;
  putsInFlight = 0;
}

uint32_t* X11FramePresenter::State::sharedFrame(int width, int height) {
  const size_t capacity = frameCapacityFor(size_t(width) * size_t(height), segmentCapacity);
  if (!segment.shmaddr || capacity != segmentCapacity) {
    releaseSegment();
    if (!attachSegment(capacity)) return nullptr;
  }
  if (!sharedImage || sharedImage->width != width || sharedImage->height != height) {
    if (sharedImage) {
      sharedImage->data = nullptr;
      XDestroyImage(sharedImage);
    }
    sharedImage = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, segment.shmaddr, &segment,
                                  unsigned(width), unsigned(height));
    if (sharedImage && sharedImage->bytes_per_line != width * 4) {
      sharedImage->data = nullptr;
      XDestroyImage(sharedImage);
      sharedImage = nullptr;
    }
    if (!sharedImage) return nullptr;
  }
  return reinterpret_cast<uint32_t*>(segment.shmaddr);
}

uint32_t* X11FramePresenter::frameMemory(int width, int height) {
  State& s = *state_;
  if (width <= 0 || height <= 0) return nullptr;
  if (s.shareMemory) {
    // Painting may begin as soon as this returns: the server must be done with the old frame.
    finishReading();
    if (uint32_t* shared = s.sharedFrame(width, height)) {
      s.privateMemory.release();
      return shared;
    }
    s.releaseSegment();  // too large for a segment, say: this frame goes through the connection
  }
  return s.privateMemory.reserve(size_t(width) * size_t(height));
}

void X11FramePresenter::present(const PixelBuffer& frame, int x, int y, int w, int h) {
  State& s = *state_;
  if (w <= 0 || h <= 0) return;
  if (s.sharedImage && frame.data() == reinterpret_cast<const uint32_t*>(s.segment.shmaddr) &&
      frame.width() == s.sharedImage->width && frame.height() == s.sharedImage->height) {
    XShmPutImage(s.display, s.window, s.gc, s.sharedImage, x, y, x, y, unsigned(w), unsigned(h), True);
    ++s.putsInFlight;
    return;
  }
  s.putInBands(frame, x, y, w, h);
}

void X11FramePresenter::State::putInBands(const PixelBuffer& frame, int x, int y, int w, int h) {
  // Rows per request: the request's data stays under the server's limit (a header spare).
  const size_t rowBytes = size_t(w) * 4;
  const int bandRows = int(std::clamp<size_t>((maxRequestBytes - 256) / rowBytes, 1, size_t(h)));
  const ChannelPlacement red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
  for (int top = y; top < y + h; top += bandRows) {
    const int rows = std::min(bandRows, y + h - top);
    if (sameLayout) {
      // An image header over the frame's own rows; the data is borrowed, never freed by Xlib.
      XImage* image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0,
                                   reinterpret_cast<char*>(const_cast<uint32_t*>(frame.row(top))),
                                   unsigned(frame.width()), unsigned(rows), 32, frame.width() * 4);
      if (!image) return;
      image->byte_order = hostByteOrder();  // Xlib swaps for a server of the other order
      XPutImage(display, window, gc, image, x, 0, x, top, unsigned(w), unsigned(rows));
      image->data = nullptr;
      XDestroyImage(image);
      continue;
    }
    XImage* image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(w), unsigned(rows),
                                 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * size_t(rows)));
    if (!image->data) {
      XDestroyImage(image);
      return;
    }
    for (int row = 0; row < rows; ++row) {
      const uint32_t* src = frame.row(top + row) + x;
      for (int col = 0; col < w; ++col) {
        const uint32_t p = src[col];
        XPutPixel(image, col, row, red.place((p >> 16) & 0xff) | green.place((p >> 8) & 0xff) | blue.place(p & 0xff));
      }
    }
    XPutImage(display, window, gc, image, 0, 0, x, top, unsigned(w), unsigned(rows));
    XDestroyImage(image);  // frees the converted rows too
  }
}

void X11FramePresenter::finishReading() {
  State& s = *state_;
  if (s.putsInFlight <= 0) return;
  XEvent e;
  while (s.putsInFlight > 0 && XCheckTypedEvent(s.display, s.completionType, &e)) {
    if (!e.xany.send_event) --s.putsInFlight;
  }
  if (s.putsInFlight <= 0) return;
  // Once the server has answered, it has handled every put before: each completion is queued.
  XSync(s.display, False);
  while (XCheckTypedEvent(s.display, s.completionType, &e)) {
  }
  s.putsInFlight = 0;
}

bool X11FramePresenter::handleEvent(const XEvent& event) {
  State& s = *state_;
  if (s.completionType < 0 || event.type != s.completionType) return false;
  // Any client can send an event of this type: only the server's says it finished reading.
  if (!event.xany.send_event && s.putsInFlight > 0) --s.putsInFlight;
  return true;
}

void X11FramePresenter::fillOutside(int x, int y, int w, int h) {
  if (w > 0 && h > 0) XFillRectangle(state_->display, state_->window, state_->gc, x, y, unsigned(w), unsigned(h));
}

}  // namespace ve
