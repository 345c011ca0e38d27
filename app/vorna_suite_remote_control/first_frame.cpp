#include "app/vorna_suite_remote_control/first_frame.h"

#include "engine/components/basic/align.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/text/paragraph.h"

namespace vorna_app {
namespace {

// The top bar's title: 16 logical pixels in from the left, centred in a 64-pixel bar.
constexpr double kTitleLeft = 16;
constexpr double kBarHeight = 64;
constexpr double kTitleFontSize = 22;

ve::TextStyle titleStyle() {
  ve::TextStyle s;
  s.fontSize = kTitleFontSize;
  s.fontWeight = ve::FontWeight::w400;
  s.color = kOnSurface;
  return s;
}

}  // namespace

ve::ComponentRef FirstFrame::build(ve::BuildContext&) const {
  using namespace ve;
  // The title keeps its size whatever the user's text scale, as the bar it stands in for does.
  auto title = make<Text>(kAppTitle, titleStyle(), TextOptions{.textScaler = TextScaler{}});
  auto bar = make<SizedBox>(std::nullopt, kBarHeight,
                            make<Padding>(EdgeInsets(kTitleLeft, 0, 0, 0), make<Align>(Alignment::centerLeft(), title)));
  return make<ColoredBox>(kSurface, make<Align>(Alignment::topLeft(), bar));
}

ve::Rect FirstFrame::titleBounds(ve::FontCollection& fonts) const {
  ve::Paragraph title(kAppTitle, titleStyle(), {}, {}, fonts);
  title.layout();
  return ve::Rect::fromLTWH(kTitleLeft, (kBarHeight - title.height()) / 2, title.width(), title.height());
}

}  // namespace vorna_app
