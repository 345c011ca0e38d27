#pragma once
// Text in one style. The style is the enclosing DefaultTextStyle's merged with the component's
// own; sizes follow the media data's text scaler unless the component gives its own.
#include <optional>
#include <string>

#include "engine/components/default_text_style.h"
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

}  // namespace ve
