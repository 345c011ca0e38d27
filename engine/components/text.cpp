/*
 * Shows a string through a RenderParagraph; creating and updating share one style resolution, so
 * both give the same result for the same context.
 */
#include "engine/components/text.h"

#include "engine/components/media_data.h"

namespace ve {

TextLayoutStyle Text::resolve(BuildContext& context) const {
  TextLayoutStyle s;
  s.style = DefaultTextStyle::of(context).merge(style);
  s.paragraph.textAlign = options.textAlign;
  s.paragraph.maxLines = options.maxLines;
  s.paragraph.ellipsis = options.ellipsis;
  // The component's own scaler wins, then the media data's; with neither, the default in
  // TextLayoutStyle stays.
  if (options.textScaler) {
    s.scaler = *options.textScaler;
  } else if (const MediaData* media = MediaScope::maybeOf(context)) {
    s.scaler = media->textScaler;
  }
  return s;
}

std::unique_ptr<RenderObject> Text::createRenderObject(BuildContext& context) const {
  return std::make_unique<RenderParagraph>(text, resolve(context));
}

void Text::updateRenderObject(BuildContext& context, RenderObject& renderObject) const {
  auto& p = static_cast<RenderParagraph&>(renderObject);
  p.setText(text);
  p.setStyle(resolve(context));
}

}  // namespace ve
