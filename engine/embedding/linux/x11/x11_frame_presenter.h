#pragma once
// Shows frames in an X11 window straight from the memory they are painted in.
//
// Where the X server can map it (a local server with MIT-SHM), that memory is a shared segment
// and showing a part of the frame is one small request: the server copies the pixels itself.
// Elsewhere the frame lives in the process's memory and goes through the connection in bands of
// rows, each of which fits one request (one image of more than 2 GiB would overflow the X
// library's sizes). A window whose visual does not store pixels as the buffer does (32-bit xRGB
// words in the machine's order) gets each band converted.
//
// Every call comes from the view's thread; the presenter reads no events itself: the view hands
// over the server's reports that it finished reading shared memory (handleEvent()).
//
// Internal to the X11 view: this header brings in Xlib, whose macros (None, Bool, Status...)
// must not reach the engine's headers; include it after them.
#include <cstdint>
#include <memory>

#include "engine/graphics/pixel_buffer.h"

#include <X11/Xlib.h>

namespace ve {

class X11FramePresenter {
 public:
  // `window` on `display`, of `visual` and `depth`. Shared memory is tried when `shareMemory`.
  X11FramePresenter(Display* display, Window window, Visual* visual, int depth, bool shareMemory);
  ~X11FramePresenter();
  X11FramePresenter(const X11FramePresenter&) = delete;
  X11FramePresenter& operator=(const X11FramePresenter&) = delete;

  // Memory for a width x height frame, contents undefined; null when none can be had at that
  // size. Valid until the next call.
  uint32_t* frameMemory(int width, int height);

  // Copies the part (x, y, w, h) of `frame` to the same place in the window, in one request
  // when the frame is in shared memory; the caller has clipped it to the frame.
  void present(const PixelBuffer& frame, int x, int y, int w, int h);

  // Returns once the server has read every frame shown so far, so the memory can be painted
  // again. Usually the server has long finished and this costs nothing.
  void finishReading();

  // True when `event` was a report that the server finished reading (then consumed); one that
  // another client sent counts for nothing.
  bool handleEvent(const XEvent& event);

  // Fills the part (x, y, w, h) of the window with black: the part a frame smaller than its
  // window does not cover.
  void fillOutside(int x, int y, int w, int h);

  bool sharesMemory() const;
  // Frames put from shared memory whose reading the server has not reported finished.
  int unfinishedPuts() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ve
