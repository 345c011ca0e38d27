#pragma once
// The Material component gallery: one sheet that shows each Material component in its states,
// the light theme beside the dark one, both from the suite's seed colour. It is the place to
// look at a component before using it; its picture is a golden, and the material_gallery tool
// opens it in a window.
//
// Buttons and icon buttons are held in their states (ButtonOptions::states), so the sheet
// needs no pointer. List rows show hover and press only under a real pointer, and the light
// half's "Focused row" asks for focus (drawn once a key has been pressed). The spinning
// progress indicator moves with the clock; a picture freezes it by pumping a fixed time.
// Popup menus and tooltips need an overlay: show the sheet inside a MaterialApp.
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/view_metrics.h"
#include "engine/components/core/stateless.h"

namespace ve {

class MaterialGallery final : public StatelessComponent {
 public:
  explicit MaterialGallery(Key key = {}) : StatelessComponent(std::move(key)) {}

  static constexpr Color kSeed{0xff3d5afe};
  // The sheet's logical size: both themes side by side.
  static constexpr double kPanelWidth = 760;
  static constexpr double kPanelHeight = 1000;
  static constexpr Size kSize{2 * kPanelWidth, kPanelHeight};

  // One theme's half of the sheet, and the key the sheet gives it (for finding things in it).
  static ComponentRef panel(Brightness brightness);
  static Key panelKey(Brightness brightness) { return Key::value(int(brightness)); }

  ComponentRef build(BuildContext& context) const override;
};

}  // namespace ve
