#pragma once
// Paints its child faded by the current value of an opacity animation (any listenable value
// from 0 to 1) and repaints whenever it changes. currentOpacity() reads the value now. While
// the value is 0 the child says nothing to assistive technology.
#include <memory>

#include "engine/base/change_notifier.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderAnimatedOpacity : public RenderProxyBox {
 public:
  explicit RenderAnimatedOpacity(std::shared_ptr<ValueListenable<double>> opacity);
  ~RenderAnimatedOpacity() override;

  const std::shared_ptr<ValueListenable<double>>& opacity() const { return opacity_; }
  void setOpacity(std::shared_ptr<ValueListenable<double>> opacity);
  // The animation's value now, clamped to [0, 1]; 1 without an animation.
  double currentOpacity() const;

  void paint(PaintingContext& context, Offset offset) override;
  void visitChildrenForSemantics(const std::function<void(RenderObject&)>& visitor) const override {
    if (currentOpacity() > 0) RenderProxyBox::visitChildrenForSemantics(visitor);
  }

 private:
  void listen();
  void changed();
  void unlisten();
  std::shared_ptr<ValueListenable<double>> opacity_;
  ListenerId listener_ = 0;
  bool visibleToSemantics_ = true;
};

}  // namespace ve
