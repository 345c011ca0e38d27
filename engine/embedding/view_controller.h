#pragma once
// Owns an engine and the view it draws into, and connects the two. Destroying the controller
// disconnects them, destroys the view and then ends the engine.
#include <memory>

#include "engine/embedding/engine.h"
#include "engine/embedding/platform_view.h"

namespace ve {

class ViewController {
 public:
  // Attaches `view` to `engine` and runs the program. Null when either is missing (whatever
  // was passed is destroyed then).
  [[nodiscard]] static std::unique_ptr<ViewController> create(std::unique_ptr<Engine> engine,
                                                              std::unique_ptr<PlatformView> view);
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  Engine& engine() const { return *engine_; }
  PlatformView& view() const { return *view_; }
  void forceRedraw() { engine_->forceRedraw(); }

 private:
  ViewController(std::unique_ptr<Engine> engine, std::unique_ptr<PlatformView> view)
      : engine_(std::move(engine)), view_(std::move(view)) {}
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PlatformView> view_;
};

}  // namespace ve
