#pragma once
// Text in one style. The style is the enclosing DefaultTextStyle's merged with the component's
// own; sizes follow the media data's text scaler unless the component gives its own.
#include <optional>
#include <string>

#include "engine/components/basic/default_text_style.h"
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_paragraph.h"

namespace ve {

struct TextOptions {
  TextAlign textAlign = TextAlign::start;
  std::optional<int> maxLines = std::nullopt;
  std::string ellipsis = {};  // shown at the end of the last line when text is cut; empty: none
  std::optional<TextScaler> textScaler = std::nullopt;
};

class Text : public LeafRenderObjectComponentOf<RenderParagraph> {
 public:
  explicit Text(std::string text, TextStyle style = {}, TextOptions options = {}, Key key = {})
      : RenderObjectComponentOf(std::move(key)), text(std::move(text)), style(std::move(style)), options(std::move(options)) {}
  const std::string text;
  const TextStyle style;
  const TextOptions options;

  std::unique_ptr<RenderParagraph> makeRenderObject(BuildContext& context) const override;
  void configureRenderObject(BuildContext& context, RenderParagraph& paragraph) const override;

 private:
  TextLayoutStyle resolve(BuildContext& context) const;
};

}  // namespace ve
