#include "app/vorna_suite_remote_control/first_frame.h"

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/theme.h"
#include "engine/text/paragraph.h"

namespace vorna_app {
namespace {

// The top bar's title: 16 logical pixels in from the left, centred in a 64-pixel bar.
constexpr double kTitleLeft = 16;
constexpr double kBarHeight = 64;
constexpr double kTitleFontSize = 22;

ve::TextStyle titleStyle(ve::Color color) {
  ve::TextStyle s;
  s.fontSize = kTitleFontSize;
  s.fontWeight = ve::FontWeight::w400;
  s.color = color;
  return s;
}

}  // namespace

ve::ComponentRef FirstFrame::build(ve::BuildContext& context) const {
  using namespace ve;
  const ColorScheme& scheme = Theme::of(context).colorScheme;
  // The title keeps its size whatever the user's text scale, as the bar it stands in for does.
  auto title = make<Text>(kAppTitle, titleStyle(scheme.onSurface), TextOptions{.textScaler = TextScaler{}});
  auto bar = make<SizedBox>(std::nullopt, kBarHeight,
                            make<Padding>(EdgeInsets(kTitleLeft, 0, 0, 0), make<Align>(Alignment::centerLeft(), title)));
  return make<ColoredBox>(scheme.surface, make<Align>(Alignment::topLeft(), bar));
}

ve::Rect FirstFrame::titleBounds(ve::FontCollection& fonts) const {
  ve::Paragraph title(kAppTitle, titleStyle(kOnSurface), {}, {}, fonts);
  title.layout();
  return ve::Rect::fromLTWH(kTitleLeft, (kBarHeight - title.height()) / 2, title.width(), title.height());
}

}  // namespace vorna_app
