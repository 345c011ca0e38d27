#ifndef VORNA_ENGINE_ENGINE_WRAPPERS_H_
#define VORNA_ENGINE_ENGINE_WRAPPERS_H_
// Thin RAII wrappers over the C interface for hosts written in C++. Each owns its handle the
// way a unique_ptr does: move-only, destroyed with the wrapper, empty after a move.
//
//   ve::host::Engine engine(properties);            // may be empty: check with operator bool
//   ve::host::ViewController controller(1280, 720, std::move(engine));
//   if (!controller) return false;                  // the engine is gone either way
#include <optional>
#include <utility>

#include "vorna_engine/embedder.h"

namespace ve::host {

class Engine {
 public:
  Engine() = default;
  explicit Engine(const VeEngineProperties& properties) : ref_(VeEngineCreate(&properties)) {}
  ~Engine() { reset(); }
  Engine(Engine&& o) noexcept : ref_(std::exchange(o.ref_, nullptr)) {}
  Engine& operator=(Engine&& o) noexcept {
    if (this != &o) {
      reset();
      ref_ = std::exchange(o.ref_, nullptr);
    }
    return *this;
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  explicit operator bool() const { return ref_ != nullptr; }
  VeEngineRef get() const { return ref_; }
  // Gives up ownership, as when a view controller takes the engine over.
  VeEngineRef release() { return std::exchange(ref_, nullptr); }
  void reset() {
    if (ref_) VeEngineDestroy(std::exchange(ref_, nullptr));
  }

  VePluginRegistrarRef registrar(const char* pluginName) const { return VeEngineGetPluginRegistrar(ref_, pluginName); }
  void setNextFrameCallback(VeVoidCallback callback, void* userData) const {
    VeEngineSetNextFrameCallback(ref_, callback, userData);
  }
  void reloadSystemFonts() const { VeEngineReloadSystemFonts(ref_); }

 private:
  VeEngineRef ref_ = nullptr;
};

class ViewController {
 public:
  ViewController() = default;
  // Takes the engine over, also when the controller cannot be created (the engine ends then).
  ViewController(int width, int height, Engine&& engine)
      : ref_(engine ? VeViewControllerCreate(width, height, engine.release()) : nullptr) {}
  ~ViewController() { reset(); }
  ViewController(ViewController&& o) noexcept : ref_(std::exchange(o.ref_, nullptr)) {}
  ViewController& operator=(ViewController&& o) noexcept {
    if (this != &o) {
      reset();
      ref_ = std::exchange(o.ref_, nullptr);
    }
    return *this;
  }
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  explicit operator bool() const { return ref_ != nullptr; }
  VeViewControllerRef get() const { return ref_; }
  void reset() {
    if (ref_) VeViewControllerDestroy(std::exchange(ref_, nullptr));
  }

  // The engine and view stay owned by the controller.
  VeEngineRef engine() const { return VeViewControllerGetEngine(ref_); }
  VeViewRef view() const { return VeViewControllerGetView(ref_); }
  void forceRedraw() const { VeViewControllerForceRedraw(ref_); }

#ifdef _WIN32
  HWND nativeWindow() const { return VeViewGetHWND(view()); }
  // The LRESULT when the engine consumed the message, none when the host should handle it.
  std::optional<LRESULT> handleTopLevelWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) const {
    LRESULT result = 0;
    if (VeViewControllerHandleTopLevelWindowProc(ref_, hwnd, message, wparam, lparam, &result)) return result;
    return std::nullopt;
  }
#else
  unsigned long x11Window() const { return VeViewGetX11Window(view()); }
  void setTitle(const char* title) const { VeViewSetTitle(view(), title); }
  void show() const { VeViewShow(view()); }
  // Runs what is due; see VeViewControllerPump.
  int pump(bool* quit) const { return VeViewControllerPump(ref_, quit); }
  // Sleeps until there is something to do; see VeViewControllerWait.
  void wait(int timeoutMs) const { VeViewControllerWait(ref_, timeoutMs); }
#endif

 private:
  VeViewControllerRef ref_ = nullptr;
};

}  // namespace ve::host

#endif  // VORNA_ENGINE_ENGINE_WRAPPERS_H_
