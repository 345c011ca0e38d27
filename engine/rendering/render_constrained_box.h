#pragma once
#include "engine/rendering/render_proxy_box.h"

namespace ve {

// Lays its child out within its own constraints narrowed by `additional` (a fixed-size box
// passes tight constraints for the axes it fixes).
class RenderConstrainedBox : public RenderProxyBox {
 public:
  explicit RenderConstrainedBox(BoxConstraints additional = {}) : additional_(additional) {}
  const BoxConstraints& additionalConstraints() const { return additional_; }
  void setAdditionalConstraints(const BoxConstraints& c);

 protected:
  void performLayout() override;

 private:
  BoxConstraints additional_;
};

}  // namespace ve
