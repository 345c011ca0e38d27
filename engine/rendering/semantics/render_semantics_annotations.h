#pragma once
// Says something about its subtree to assistive technology: a label, a tooltip, a role, a state.
// As a container it forms a node of its own; otherwise it takes in what its subtree says (see
// semantics_configuration.h). Layout, paint and hit testing are its child's.
#include "engine/rendering/render_proxy_box.h"
#include "engine/rendering/semantics/semantics_configuration.h"

namespace ve {

class RenderSemanticsAnnotations : public RenderProxyBox {
 public:
  // Paints only its child.
  OwnPaint ownPaint() const override { return OwnPaint::nothing; }
  explicit RenderSemanticsAnnotations(SemanticsProperties properties = {}, bool container = false,
                                      std::function<void()> onTap = {})
      : properties_(std::move(properties)), container_(container), onTap_(std::move(onTap)) {}
  const SemanticsProperties& properties() const { return properties_; }
  bool container() const { return container_; }
  void setProperties(const SemanticsProperties& properties);
  void setContainer(bool container);
  // What activating the node does (a button's press); empty for nothing. Every new action
  // rebuilds the semantics here, since actions cannot be compared.
  void setOnTap(std::function<void()> onTap);

  void describeSemanticsConfiguration(SemanticsConfiguration& config) const override;

 private:
  SemanticsProperties properties_;
  bool container_;
  std::function<void()> onTap_;
};

}  // namespace ve
