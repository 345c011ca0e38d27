#include "engine/embedding/sdl/sdl_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/embedding/sdl/x11_wakeup_errors.h"
#include "engine/embedding/startup_trace.h"

namespace ve {
namespace {

constexpr double kDefaultDpi = 96.0;
// One wheel notch scrolls as far as on Windows, where a notch is 120 units of delta.
constexpr double kWheelNotchPixels = 120.0;

LogicalKey logicalKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return LogicalKey::escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return LogicalKey::enter;
    case SDLK_SPACE: return LogicalKey::space;
    case SDLK_TAB: return LogicalKey::tab;
    case SDLK_BACKSPACE: return LogicalKey::backspace;
    case SDLK_DELETE: return LogicalKey::del;
    case SDLK_LEFT: return LogicalKey::arrowLeft;
    case SDLK_RIGHT: return LogicalKey::arrowRight;
    case SDLK_UP: return LogicalKey::arrowUp;
    case SDLK_DOWN: return LogicalKey::arrowDown;
    case SDLK_HOME: return LogicalKey::home;
    case SDLK_END: return LogicalKey::end;
    case SDLK_PAGEUP: return LogicalKey::pageUp;
    case SDLK_PAGEDOWN: return LogicalKey::pageDown;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return LogicalKey::shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return LogicalKey::control;
    case SDLK_LALT: case SDLK_RALT: return LogicalKey::alt;
    case SDLK_LGUI: case SDLK_RGUI: return LogicalKey::meta;
    case SDLK_F1: return LogicalKey::f1;
    case SDLK_F10: return LogicalKey::f10;
    default: return LogicalKey::other;
  }
}

uint32_t modifiers(uint16_t mod) {
  uint32_t m = 0;
  if (mod & KMOD_SHIFT) m |= shiftModifier;
  if (mod & KMOD_CTRL) m |= controlModifier;
  if (mod & KMOD_ALT) m |= altModifier;
  if (mod & KMOD_GUI) m |= metaModifier;
  return m;
}

// The printable ASCII a key produces (letters follow shift and caps lock); other keys none.
std::string keyCharacter(const SDL_Keysym& k) {
  if (k.sym < 0x20 || k.sym > 0x7e) return {};
  char c = char(k.sym);
  if (c >= 'a' && c <= 'z' && (bool(k.mod & KMOD_SHIFT) != bool(k.mod & KMOD_CAPS))) c = char(c - 'a' + 'A');
  return std::string(1, c);
}

uint32_t buttonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return primaryButton;
    case SDL_BUTTON_RIGHT: return secondaryButton;
    case SDL_BUTTON_MIDDLE: return middleButton;
    default: return 0;
  }
}

int64_t micros(uint32_t sdlTimestampMs) { return int64_t(sdlTimestampMs) * 1000; }

// Sets an environment variable for the lifetime of the object, unless it is set already.
class ScopedEnvironmentDefault {
 public:
  ScopedEnvironmentDefault(const char* name, const char* value) : name_(name), owned_(std::getenv(name) == nullptr) {
    if (owned_) setenv(name, value, 0);
  }
  ~ScopedEnvironmentDefault() {
    if (owned_) unsetenv(name_);
  }
  ScopedEnvironmentDefault(const ScopedEnvironmentDefault&) = delete;
  ScopedEnvironmentDefault& operator=(const ScopedEnvironmentDefault&) = delete;

 private:
  const char* name_;
  bool owned_;
};

bool sessionBusSocketExists() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Initialises SDL's video, sparing it two costly things the view has no use for. The
// environment is put back before anything else (a browser the URL opener starts, say) could
// inherit the changes, and whatever the user set is left alone.
// - Xlib's input method parses the locale's whole compose table; the view never asks for
//   composed text (keys arrive as key events), so the table is an empty file meanwhile.
// - Where there is no session bus, D-Bus would fork and exec a launcher to start one (for
//   input-method and screen-saver services the view does not use); an address that cannot be
//   reached makes it give up at once instead.
bool initVideo() {
  ScopedEnvironmentDefault compose("XCOMPOSEFILE", "/dev/null");
  std::optional<ScopedEnvironmentDefault> bus;
  if (!sessionBusSocketExists()) bus.emplace("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace

std::unique_ptr<SdlView> SdlView::create(int width, int height, const char* title) {
  // The window surface is a plain shared-memory image: with acceleration SDL would put a GPU
  // renderer (a software one under Xvfb) between the buffer and the window, which costs far
  // more start-up time and memory than the copy it saves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A window showing an app's UI lets the screen saver run (SDL would inhibit it, as for games),
  // and needs no display-mode list from XRandR.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
  // Before SDL starts: it keeps the handler it finds and puts it back when it quits, which is
  // when the late error arrives.
  ignoreMessagesToVanishedWindows();
  if (!initVideo()) return nullptr;
  traceStartup("video initialised");
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  traceStartup("window created");
  uint32_t wake = SDL_RegisterEvents(1);
  std::unique_ptr<SdlView> view(new SdlView(window, wake));
  SDL_StopTextInput();  // keys arrive as key events; no input method in between
  return view;
}

SdlView::SdlView(SDL_Window* window, uint32_t wakeEvent)
    : window_(window), wakeEvent_(wakeEvent), x11_(X11Presenter::create(window)) {
  float hdpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) == 0 && hdpi > 0 && std::isfinite(hdpi)) {
    // Displays that report nonsense (tiny or huge) keep 1: a wrong scale is worse than none.
    double ratio = hdpi / kDefaultDpi;
    metrics_.devicePixelRatio = ratio >= 0.5 && ratio <= 4.0 ? ratio : 1.0;
  }
  updateSize();
}

SdlView::~SdlView() {
  x11_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlView::updateSize() {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (Size(w, h) == metrics_.physicalSize && !buffer_.isEmpty()) return;
  metrics_.physicalSize = Size(w, h);
  buffer_.resize(w, h);
}

void SdlView::present(const Rect& dirty) {
  Rect r = dirty.intersect(Rect(0, 0, buffer_.width(), buffer_.height()));
  if (r.isEmpty()) return;
  SDL_Rect area{int(std::floor(r.left)), int(std::floor(r.top)), 0, 0};
  area.w = int(std::ceil(r.right)) - area.x;
  area.h = int(std::ceil(r.bottom)) - area.y;
  copyToWindow(area);
}

void SdlView::copyToWindow(const SDL_Rect& area) {
  if (x11_) {
    SDL_Rect clipped;
    SDL_Rect bounds{0, 0, buffer_.width(), buffer_.height()};
    if (SDL_IntersectRect(&area, &bounds, &clipped)) x11_->present(buffer_, clipped.x, clipped.y, clipped.w, clipped.h);
    return;
  }
  copyToSurface(area);
}

void SdlView::copyToSurface(const SDL_Rect& area) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || buffer_.isEmpty()) return;
  SDL_Rect clipped;
  SDL_Rect bounds{0, 0, std::min(surface->w, buffer_.width()), std::min(surface->h, buffer_.height())};
  if (!SDL_IntersectRect(&area, &bounds, &clipped)) return;
  const uint32_t* src = buffer_.row(clipped.y) + clipped.x;
  const int srcPitch = buffer_.width() * 4;
  // The frame is opaque, so premultiplied ARGB is plain XRGB: copied as is when the window
  // uses 32-bit XRGB or ARGB, converted by SDL otherwise.
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* dst = static_cast<uint8_t*>(surface->pixels) + clipped.y * surface->pitch + clipped.x * 4;
    for (int y = 0; y < clipped.h; ++y) {
      std::memcpy(dst + y * surface->pitch, reinterpret_cast<const uint8_t*>(src) + y * srcPitch, size_t(clipped.w) * 4);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* dst = static_cast<uint8_t*>(surface->pixels) + clipped.y * surface->pitch +
                clipped.x * surface->format->BytesPerPixel;
    SDL_ConvertPixels(clipped.w, clipped.h, SDL_PIXELFORMAT_ARGB8888, src, srcPitch, surface->format->format, dst,
                      surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  }
  SDL_UpdateWindowSurfaceRects(window_, &clipped, 1);
}

void SdlView::requestWake() {
  if (wakePending_ || wakeEvent_ == uint32_t(-1)) return;
  SDL_Event e{};
  e.type = wakeEvent_;
  wakePending_ = SDL_PushEvent(&e) == 1;
}

int64_t SdlView::fingerPointerId(SDL_FingerID finger, bool release) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) it = fingers_.emplace(finger, nextFingerId_++).first;
  int64_t id = it->second;
  if (release) fingers_.erase(it);
  return id;
}

void SdlView::handle(const SDL_Event& e, bool* quit) {
  PlatformViewClient* c = client();
  if (e.type == wakeEvent_) {
    wakePending_ = false;
    return;
  }
  switch (e.type) {
    case SDL_QUIT:
      *quit = true;
      return;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          *quit = true;
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          Size before = metrics_.physicalSize;
          updateSize();
          if (metrics_.physicalSize != before && c) c->viewMetricsChanged(metrics_);
          return;
        }
        case SDL_WINDOWEVENT_EXPOSED:
          // The buffer holds the whole last frame: show it again without asking the engine.
          copyToWindow(SDL_Rect{0, 0, buffer_.width(), buffer_.height()});
          return;
        case SDL_WINDOWEVENT_LEAVE:
          if (c) {
            PointerEvent p;
            p.phase = PointerPhase::remove;
            p.timeStampMicros = micros(e.window.timestamp);
            c->viewPointerEvent(p);
          }
          return;
        default:
          return;
      }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID || !c) return;  // touch arrives as finger events
      PointerEvent p;
      p.phase = mouseButtons_ ? PointerPhase::move : PointerPhase::hover;
      p.position = Offset(e.motion.x, e.motion.y);
      p.buttons = mouseButtons_;
      p.timeStampMicros = micros(e.motion.timestamp);
      c->viewPointerEvent(p);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || !c) return;
      uint32_t bit = buttonBit(e.button.button);
      if (!bit) return;
      uint32_t before = mouseButtons_;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseButtons_ |= bit;
      } else {
        mouseButtons_ &= ~bit;
      }
      PointerEvent p;
      p.position = Offset(e.button.x, e.button.y);
      p.buttons = mouseButtons_;
      p.timeStampMicros = micros(e.button.timestamp);
      // Down is the first button pressed, up the last released; others are moves.
      if (!before && mouseButtons_) {
        p.phase = PointerPhase::down;
      } else if (before && !mouseButtons_) {
        p.phase = PointerPhase::up;
      } else {
        p.phase = PointerPhase::move;
      }
      c->viewPointerEvent(p);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || !c) return;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      double sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
      PointerEvent p;
      p.phase = PointerPhase::scroll;
      p.position = Offset(x, y);
      // SDL's positive y is away from the user, which scrolls towards the start.
      p.scrollDelta = Offset(sign * e.wheel.preciseX * kWheelNotchPixels, -sign * e.wheel.preciseY * kWheelNotchPixels);
      p.buttons = mouseButtons_;
      p.timeStampMicros = micros(e.wheel.timestamp);
      c->viewPointerEvent(p);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!c) return;
      bool up = e.type == SDL_FINGERUP;
      if (e.type == SDL_FINGERMOTION && !fingers_.count(e.tfinger.fingerId)) return;
      PointerEvent p;
      p.kind = PointerDeviceKind::touch;
      p.pointerId = fingerPointerId(e.tfinger.fingerId, up);
      p.phase = e.type == SDL_FINGERDOWN ? PointerPhase::down : up ? PointerPhase::up : PointerPhase::move;
      // Finger positions are fractions of the window.
      p.position = Offset(e.tfinger.x * metrics_.physicalSize.width, e.tfinger.y * metrics_.physicalSize.height);
      p.buttons = up ? 0 : primaryButton;
      p.timeStampMicros = micros(e.tfinger.timestamp);
      c->viewPointerEvent(p);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Alt+F4 closes the window as it does on Windows. Under a window manager the manager
      // takes the key itself; without one (a bare X server) it reaches the view.
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT)) {
        *quit = true;
        return;
      }
      if (!c) return;
      KeyEvent k;
      k.phase = e.type == SDL_KEYUP ? KeyPhase::up : e.key.repeat ? KeyPhase::repeat : KeyPhase::down;
      k.key = logicalKey(e.key.keysym.sym);
      if (k.key == LogicalKey::other && k.phase != KeyPhase::up) k.character = keyCharacter(e.key.keysym);
      k.modifiers = modifiers(e.key.keysym.mod);
      k.timeStampMicros = micros(e.key.timestamp);
      c->viewKeyEvent(k);
      return;
    }
    default:
      return;
  }
}

int SdlView::pump(bool* quit) {
  bool ignored = false;
  if (!quit) quit = &ignored;
  SDL_Event e;
  // Every waiting event is taken, even after a close request: SDL marks the end of what it
  // queued for this poll, and stopping short would leave that mark to end the next poll early.
  while (SDL_PollEvent(&e)) handle(e, quit);
  if (*quit || !client()) return -1;
  std::optional<Duration> wait = client()->runDueWork();
  if (!wait) return -1;
  // Round up, so the platform does not wake a moment early and spin.
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
  return int(std::min<int64_t>(ms, INT32_MAX));
}

std::unique_ptr<PlatformView> createNativePlatformView(int width, int height) {
  // The host names the window (SDL_SetWindowTitle on VeViewGetNativeWindow).
  return SdlView::create(width, height, "");
}

}  // namespace ve
