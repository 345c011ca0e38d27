#pragma once
// The view content of a component tree: the engine shows a binding through it. The program
// entry creates one before the program's code runs, so runApp() finds its binding:
//   engine->setContent(std::make_unique<ve::BindingContent>(engine->loop(), engine->textResources(),
//                                                           engine->viewMetrics()));
#include "engine/components/core/binding.h"
#include "engine/embedding/view_content.h"

namespace ve {

class BindingContent final : public ViewContent {
 public:
  BindingContent(EventLoop& loop, TextResources& text, const ViewMetrics& metrics = Binding::defaultMetrics())
      : binding_(loop, text, metrics) {}
  Binding& binding() { return binding_; }
  void setMetrics(const ViewMetrics& metrics) override { binding_.setMetrics(metrics); }
  void handlePointer(const PointerEvent& event) override { binding_.handlePointer(event); }
  void handleKey(const KeyEvent& event) override { binding_.handleKey(event); }
  bool paint(PixelBuffer& target, Rect* dirty) override { return binding_.paint(target, dirty); }

 private:
  Binding binding_;
};

}  // namespace ve
