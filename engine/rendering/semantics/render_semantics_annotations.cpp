/*
 * Each setter stores its value and marks the semantics for an update; the next build reads all
 * three values back through describeSemanticsConfiguration.
 */
#include "engine/rendering/semantics/render_semantics_annotations.h"

namespace ve {

void RenderSemanticsAnnotations::setProperties(const SemanticsProperties& properties) {
  if (properties == properties_) return;
  properties_ = properties;
  markNeedsSemanticsUpdate();
}

void RenderSemanticsAnnotations::setContainer(bool container) {
  if (container == container_) return;
  container_ = container;
  markNeedsSemanticsUpdate();
}

void RenderSemanticsAnnotations::setOnTap(std::function<void()> onTap) {
  // Only empty to empty is skipped: clearing a set action still marks, so the node loses its tap.
  if (!onTap && !onTap_) return;
  onTap_ = std::move(onTap);
  markNeedsSemanticsUpdate();
}

void RenderSemanticsAnnotations::describeSemanticsConfiguration(SemanticsConfiguration& config) const {
  config.isContainer = container_;
  config.properties = properties_;
  config.onTap = onTap_;
}

}  // namespace ve
