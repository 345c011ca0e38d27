#pragma once
// The kit's mark for a field that takes text input. The loupe looks for one around the focused
// component to offer a hint about it; this program shows no text field, so none is ever found.
// The field's editing behaviour is not built: the type exists so that the look-up has
// something real to search for.
#include "engine/components/core/stateful.h"

namespace vorna_ui {

class VornaEditableText final : public ve::StatefulComponent {
 public:
  explicit VornaEditableText(ve::ComponentRef child, ve::Key key = {})
      : StatefulComponent(std::move(key)), child(std::move(child)) {}
  const ve::ComponentRef child;

  std::shared_ptr<ve::StateBase> createState() const override;
};

class VornaEditableTextState final : public ve::State<VornaEditableText> {
 public:
  // The field that encloses `context` (or is it), or null.
  static VornaEditableTextState* enclosing(ve::BuildContext& context);

 protected:
  ve::ComponentRef build(ve::BuildContext&) override { return component().child; }
};

inline std::shared_ptr<ve::StateBase> VornaEditableText::createState() const {
  return std::make_shared<VornaEditableTextState>();
}

inline VornaEditableTextState* VornaEditableTextState::enclosing(ve::BuildContext& context) {
  if (auto* self = dynamic_cast<VornaEditableTextState*>(context.state())) return self;
  return context.findAncestorState<VornaEditableTextState>();
}

}  // namespace vorna_ui
