/*
 * Builds and updates a RenderParagraph from a Text. Both paths go through resolve(), so the
 * inherited style and scaler are read from the context each time.
 */
#include "engine/components/basic/text.h"

#include "engine/components/core/media_data.h"

namespace ve {

TextLayoutStyle Text::resolve(BuildContext& context) const {
  TextLayoutStyle s;
  s.style = DefaultTextStyle::of(context).merge(style);
  s.paragraph.textAlign = options.textAlign;
  s.paragraph.maxLines = options.maxLines;
  s.paragraph.ellipsis = options.ellipsis;
  // The component's own scaler wins over the media data's; with neither, the TextLayoutStyle
  // default stays.
  if (options.textScaler) {
    s.scaler = *options.textScaler;
  } else if (const MediaData* media = MediaScope::maybeOf(context)) {
    s.scaler = media->textScaler;
  }
  return s;
}

std::unique_ptr<RenderParagraph> Text::makeRenderObject(BuildContext& context) const {
  return std::make_unique<RenderParagraph>(text, resolve(context));
}

void Text::configureRenderObject(BuildContext& context, RenderParagraph& paragraph) const {
  paragraph.setText(text);
  paragraph.setStyle(resolve(context));
}

}  // namespace ve
