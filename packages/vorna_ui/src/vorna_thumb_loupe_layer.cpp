/*
 * Draws the lenses and the pill from a finger position and a hint that the owner changes. build()
 * nests its listeners: layout supplies the width, a listener on the position calls lens(), and
 * within that a listener on the hint builds the pill. placement() does the arithmetic for where
 * everything goes, and one() turns a lens box and the finger into magnifier options.
 */
#include "packages/vorna_ui/src/vorna_thumb_loupe_layer.h"

#include <algorithm>
#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/floating_layer.h"
#include "engine/components/basic/ignore_pointer.h"
#include "engine/components/basic/layout_builder.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/stack.h"
#include "engine/components/basic/text.h"
#include "engine/material/magnifier.h"

namespace vorna_ui::detail {

namespace {

constexpr ve::Color kPillColor{0xE6202020};
constexpr double kPillRadius = 16;
constexpr ve::Color kShadowColor{0x66000000};

}  // namespace

// With size 230, gap 70, width 1280 and a finger at (50, 400), the left edge would be -65 and is
// clamped to 0, and the tops are 100 and 470. A width of 200 gives -15. The width test also keeps
// the clamp's bounds in order, since std::clamp is undefined when the low bound exceeds the high
// one.
LoupePlacement LoupeLayer::placement(ve::Offset p, double width) const {
  LoupePlacement out;
  out.left = width >= size ? std::clamp(p.dx - size / 2, 0.0, width - size) : (width - size) / 2;
  out.aboveTop = p.dy - gap - size;
  out.belowTop = p.dy + gap;
  // For a finger at height 200 the upper top is -100, so the pill goes with the lower lens at 270
  // and lands at 270 + 230 - 32 - 10 = 458. An upper top of exactly 0 still counts as inside.
  const double lensTop = out.aboveTop >= 0 ? out.aboveTop : out.belowTop;
  out.pillTop = lensTop + size - kPillHeight - kPillMargin;
  return out;
}

// The copy shares the same observables, so it hears the same changes; the key is not carried over.
std::shared_ptr<const LoupeLayer> LoupeLayer::copy() const {
  return ve::make<LoupeLayer>(position, size, magnification, gap, ringColor, hint);
}

ve::ComponentRef LoupeLayer::build(ve::BuildContext&) const {
  // The builders outlive this component when the parent rebuilds it: they hold a copy.
  auto self = copy();
  ve::ComponentRef lenses = ve::make<ve::LayoutBuilder>([self](ve::BuildContext&, const ve::BoxConstraints& c) {
    const double width = c.maxWidth;
    return ve::make<ve::ListenableBuilder>(self->position, [self, width](ve::BuildContext&) -> ve::ComponentRef {
      const std::optional<ve::Offset>& p = self->position->get();
      // The pill is built inside lens(), so clearing the position removes it along with the
      // lenses.
      if (!p) return ve::SizedBox::shrink();
      return self->lens(*p, width);
    });
  });
  return ve::make<ve::FloatingLayer>(ve::make<ve::IgnorePointer>(lenses));
}

ve::ComponentRef LoupeLayer::lens(ve::Offset p, double width) const {
  const LoupePlacement at = placement(p, width);
  auto self = copy();
  const double pillTop = at.pillTop;
  // The pill part listens on its own, so that a new hint leaves the lenses alone.
  ve::ComponentRef pillPart = ve::make<ve::ListenableBuilder>(self->hint, [self, pillTop](ve::BuildContext&) -> ve::ComponentRef {
    const std::optional<std::string>& text = self->hint->get();
    if (!text) return ve::SizedBox::shrink();
    return ve::make<ve::Stack>(std::vector<ve::ComponentRef>{ve::make<ve::Positioned>(
        ve::StackPosition{0.0, pillTop, 0.0, {}, {}, {}},
        ve::make<ve::Align>(ve::Alignment::topCenter(), pill(*text), std::nullopt, 1.0))});
  });
  // The pill comes last in the stack so that it paints over the lenses.
  return ve::make<ve::Stack>(
      std::vector<ve::ComponentRef>{
          ve::Positioned::fromRect(ve::Rect::fromOffsetSize({at.left, at.aboveTop}, {size, size}), one(p, {at.left, at.aboveTop})),
          ve::Positioned::fromRect(ve::Rect::fromOffsetSize({at.left, at.belowTop}, {size, size}), one(p, {at.left, at.belowTop})),
          pillPart,
      },
      ve::Alignment::topLeft(), ve::StackFit::expand);
}

ve::ComponentRef LoupeLayer::one(ve::Offset focus, ve::Offset topLeft) const {
  const ve::Rect box = ve::Rect::fromOffsetSize(topLeft, {size, size});
  ve::MagnifierOptions options;
  options.size = {size, size};
  options.magnification = magnification;
  // The focus stays on the finger even when the box was clamped: with the finger at x 50 the lens
  // is centred on x 115 but still magnifies about 50.
  options.focalPointOffset = ve::Magnifier::focalOffsetFor(box, focus);
  options.circle = true;
  options.ring = ve::BorderSide{ringColor, kRingWidth};
  options.shadows = std::vector<ve::BoxShadow>{ve::BoxShadow{kShadowColor, ve::Offset(0, 3), 8, 0}};
  options.child = ve::make<ve::ColoredBox>(ve::colors::black.withOpacity(kTintOpacity));
  return ve::make<ve::Magnifier>(std::move(options));
}

// Nothing here forces the height to kPillHeight, which placement() subtracts, so a change of font
// size or padding calls for checking that constant too.
ve::ComponentRef LoupeLayer::pill(const std::string& text) {
  ve::TextStyle style;
  style.fontSize = 15;
  style.fontWeight = ve::FontWeight::w700;
  style.color = ve::colors::white;
  return ve::make<ve::DecoratedBox>(
      ve::BoxDecoration{.color = kPillColor,
                        .border = ve::BorderSide::none(),
                        .borderRadius = ve::BorderRadius::circular(kPillRadius),
                        .shape = ve::BoxShape::rectangle,
                        .shadows = {}},
      ve::make<ve::Padding>(ve::EdgeInsets::symmetric(14, 6), ve::make<ve::Text>(text, style)));
}

}  // namespace vorna_ui::detail
