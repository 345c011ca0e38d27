#pragma once
// The Linux platform view: an SDL window, created hidden (the host shows it once the first
// frame is ready), that presents the engine's pixel buffer (on X11 straight from the buffer,
// elsewhere through the window surface) and turns SDL's mouse, touch and keyboard events into
// the engine's.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

#include "engine/embedding/platform_view.h"
#include "engine/embedding/sdl/x11_presenter.h"

namespace ve {

class SdlView final : public PlatformView {
 public:
  // Null when SDL or the window cannot be set up.
  [[nodiscard]] static std::unique_ptr<SdlView> create(int width, int height, const char* title);
  ~SdlView() override;

  ViewMetrics metrics() const override { return metrics_; }
  PixelBuffer& buffer() override { return buffer_; }
  void present(const Rect& dirty) override;
  void requestWake() override;
  void* nativeWindow() const override { return window_; }

  // Handles every waiting SDL event, then runs the engine's due work. Returns the milliseconds
  // the platform may sleep (SDL_WaitEventTimeout) before calling again, -1 for "until an event".
  // Sets *quit when the window was asked to close.
  int pump(bool* quit);

 private:
  SdlView(SDL_Window* window, uint32_t wakeEvent);
  void handle(const SDL_Event& event, bool* quit);
  void updateSize();
  // Shows `area` of the buffer: through X11 directly where possible, else the window surface.
  void copyToWindow(const SDL_Rect& area);
  void copyToSurface(const SDL_Rect& area);
  int64_t fingerPointerId(SDL_FingerID finger, bool release);

  SDL_Window* window_;
  uint32_t wakeEvent_;
  std::unique_ptr<X11Presenter> x11_;
  bool wakePending_ = false;
  ViewMetrics metrics_;
  PixelBuffer buffer_;
  uint32_t mouseButtons_ = 0;
  std::map<SDL_FingerID, int64_t> fingers_;
  int64_t nextFingerId_ = 1;  // the mouse is pointer 0
};

}  // namespace ve
