/*
 * Checks the tints against the same formulas worked out from the colour scheme, in light and in
 * dark, and then checks the icon circle by its laid-out rectangles and its painted pixels.
 */
#include "packages/vorna_ui/src/vorna_tokens.h"

#include <gtest/gtest.h>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/icon.h"
#include "engine/material/theme.h"
#include "engine/rendering/render_icon.h"
#include "engine/testing/component_tester.h"
#include "engine/testing/finder.h"
#include "packages/vorna_ui/src/theme.h"

namespace vorna_ui {
namespace vorna_tokens_test {

// Puts the child below a theme, so that a context inside it finds the kit's light or dark colours.
ve::ComponentRef themed(ve::Brightness b, ve::ComponentRef child) {
  return ve::make<ve::Theme>(std::make_shared<const ve::ThemeData>(b == ve::Brightness::dark ? AppTheme::dark() : AppTheme::light()),
                             std::move(child));
}

TEST(VornaTint, InkMovesTowardsOnSurfaceOnlyInLightAndFillIsAlwaysOpaque) {
  for (ve::Brightness b : {ve::Brightness::light, ve::Brightness::dark}) {
    ve::ComponentTester tester;
    const ve::ColorScheme s = (b == ve::Brightness::dark ? AppTheme::dark() : AppTheme::light()).colorScheme;
    // The half and fully transparent bases show that the fill stays opaque whatever the base's own
    // alpha is.
    const ve::Color bases[] = {s.primary, ve::Color(0xffe53935), ve::Color(0x80ff0000), ve::colors::transparent};
    // The expectations run inside a builder because the tokens need a context that lies below the
    // theme. The icon it returns only gives the builder something to show.
    tester.pumpComponent(themed(b, ve::make<ve::Builder>([&](ve::BuildContext& context) {
      for (ve::Color base : bases) {
        const ve::Color ink = VornaTint::inkOn(context, base);
        if (b == ve::Brightness::dark) {
          EXPECT_EQ(ink, base);
        } else {
          EXPECT_EQ(ink, ve::Color::lerp(base, s.onSurface, 0.15));
        }
        const ve::Color fill = VornaTint::fillOn(context, base);
        EXPECT_EQ(fill.alpha(), 255) << std::hex << base.argb;
        EXPECT_EQ(fill, s.surface.blendedWith(base.withOpacity(b == ve::Brightness::dark ? 0.28 : 0.16)));
      }
      EXPECT_EQ(VornaText::titleLarge(context), ve::Theme::of(context).textTheme.titleLarge);
      return ve::make<ve::Icon>("phone_android");
    })));
  }
}

TEST(VornaIconCircle, CentresItsIconAtFiftyTwoPercentInTheInkOnTheFill) {
  // In a window of 200 by 200 a centred circle of 40 starts at 80 and ends at 120.
  ve::ComponentTester tester({200, 200});
  const ve::ColorScheme s = AppTheme::light().colorScheme;
  tester.pumpComponent(themed(ve::Brightness::light,
                              ve::make<ve::Center>(ve::make<VornaIconCircle>("help_outline_rounded", s.primary, 40))));
  const ve::Rect circle = tester.globalRect(ve::find::byType<VornaIconCircle>());
  const ve::Rect icon = tester.globalRect(ve::find::byType<ve::Icon>());
  EXPECT_EQ(circle, ve::Rect::fromLTWH(80, 80, 40, 40));
  EXPECT_NEAR(icon.width(), 20.8, 1e-9);
  EXPECT_NEAR(icon.center().dx, 100, 1e-9);
  EXPECT_NEAR(icon.center().dy, 100, 1e-9);
  // The fill inside the ring, and nothing outside the circle (its corner stays the page's).
  EXPECT_EQ(tester.colorAt({84.5, 100}), s.surface.blendedWith(s.primary.withOpacity(0.16)));
  // (81, 81) is inside the square bounds but about 26.9 from the centre, beyond the radius of 20.
  EXPECT_EQ(tester.colorAt({81, 81}), tester.colorAt({10, 10}));
}

}  // namespace vorna_tokens_test
}  // namespace vorna_ui
