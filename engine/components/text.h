#pragma once
// Text in one style. The style is the enclosing DefaultTextStyle's merged with the component's
// own; sizes follow the media data's text scaler unless the component gives its own.
#include <optional>
#include <string>

#include "engine/components/inherited.h"
#include "engine/components/render_object_component.h"
#include "engine/rendering/render_paragraph.h"

namespace ve {

struct TextOptions {
  TextAlign textAlign = TextAlign::start;
  std::optional<int> maxLines;
  std::string ellipsis;  // shown at the end of the last line when text is cut; empty: none
  std::optional<TextScaler> textScaler;
};

class Text : public LeafRenderObjectComponent {
 public:
  explicit Text(std::string text, TextStyle style = {}, TextOptions options = {}, Key key = {})
      : LeafRenderObjectComponent(std::move(key)), text(std::move(text)), style(std::move(style)), options(std::move(options)) {}
  const std::string text;
  const TextStyle style;
  const TextOptions options;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

 private:
  TextLayoutStyle resolve(BuildContext& context) const;
};

// The text style that Text components below take as their base.
class DefaultTextStyle : public InheritedComponent {
 public:
  DefaultTextStyle(TextStyle style, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), style(std::move(style)) {}
  const TextStyle style;

  // The nearest default style (an empty style when there is none).
  static TextStyle of(BuildContext& context);
  bool updateShouldNotify(const InheritedComponent& old) const override {
    return !(static_cast<const DefaultTextStyle&>(old).style == style);
  }
};

}  // namespace ve
