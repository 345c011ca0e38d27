#pragma once
// The view content of a component tree: the engine shows a binding through it. The program
// entry creates one and shows its app in that binding; nothing else finds the binding:
//   auto content = std::make_unique<ve::BindingContent>(engine->loop(), engine->textResources(),
//                                                       engine->viewMetrics());
//   ve::Binding& binding = content->binding();
//   engine->setContent(std::move(content));  // the engine owns it from here
//   binding.attachRootComponent(ve::make<MyApp>());
// With VE_DEBUG_LIFECYCLE=1 in the environment it writes each lifecycle change to stderr.
#include <memory>

#include "engine/components/binding/binding.h"
#include "engine/embedding/lifecycle_debug_log.h"
#include "engine/embedding/view_content.h"

namespace ve {

class BindingContent : public ViewContent {
 public:
  BindingContent(EventLoop& loop, TextResources& text, const ViewMetrics& metrics = Binding::defaultMetrics())
      : binding_(loop, text, metrics) {
    if (lifecycleDebugLogEnabled()) log_ = std::make_unique<LifecycleDebugLog>(binding_.lifecycle());
  }
  Binding& binding() { return binding_; }
  void setMetrics(const ViewMetrics& metrics) override { binding_.setMetrics(metrics); }
  void handlePointer(const PointerEvent& event) override { binding_.handlePointer(event); }
  void handleKey(const KeyEvent& event) override { binding_.handleKey(event); }
  bool paint(PixelBuffer& target, Rect* dirty) override { return binding_.paint(target, dirty); }
  void setLifecycleState(AppLifecycleState state) override { binding_.lifecycle().setState(state); }
  void setViewServices(ViewServices* services) override { binding_.setViewServices(services); }

  bool hasSemantics() const override { return true; }
  SemanticsHandle ensureSemantics(SemanticsListener listener) override {
    SemanticsHandle handle = binding_.pipelineOwner().ensureSemantics(std::move(listener));
    binding_.scheduleFrame();
    return handle;
  }
  const SemanticsTree* semanticsTree() const override { return binding_.pipelineOwner().semanticsTree(); }
  SemanticsId focusedSemanticsNode() const override { return binding_.focusedSemanticsNode(); }
  bool performSemanticsTap(SemanticsId id) override { return binding_.pipelineOwner().performSemanticsTap(id); }
  Listenable* focusChanges() override { return &binding_.focusManager(); }

 private:
  Binding binding_;
  std::unique_ptr<LifecycleDebugLog> log_;  // after the binding: it leaves the binding's observers first
};

}  // namespace ve
