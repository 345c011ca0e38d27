#pragma once
// The Material 3 small top app bar: a leading control, the title and a row of actions on a
// surface of the toolbar's height (plus the safe-area inset above it, which the bar covers).
// Unset looks come from the theme's app-bar entry: background, foreground, surface tint,
// shadow, elevation, height (64 by default), title spacing (16) and title style.
//
// Leading: the given component in a 56-wide slot; without one, and with
// automaticallyImplyLeading, the control that appBarImpliedLeading() builds (a back control
// when the route can be popped), or nothing. The title starts titleSpacing after the leading
// slot (or after the bar's start), and ends titleSpacing before the actions. It is a header
// for assistive technology.
//
// The bar tells the scaffold its preferred height: the given toolbar height, else 64 (a
// height set only in the theme is drawn, but the scaffold's slot does not see it).
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/components/core/stateless.h"
#include "engine/material/preferred_size.h"
#include "engine/rendering/box_constraints.h"
#include "engine/text/text_style.h"

namespace ve {

struct AppBarOptions {
  ComponentRef leading = nullptr;
  bool automaticallyImplyLeading = true;
  ComponentRef title = nullptr;
  std::vector<ComponentRef> actions = {};
  // The theme's entries when unset.
  std::optional<double> toolbarHeight = std::nullopt;
  std::optional<double> titleSpacing = std::nullopt;
  std::optional<double> elevation = std::nullopt;
  std::optional<Color> backgroundColor = std::nullopt;
  std::optional<Color> foregroundColor = std::nullopt;
  std::optional<Color> surfaceTintColor = std::nullopt;
  std::optional<Color> shadowColor = std::nullopt;
  std::optional<bool> centerTitle = std::nullopt;
  std::optional<TextStyle> titleTextStyle = std::nullopt;
  double leadingWidth = 56;
};

class AppBar final : public StatelessComponent, public PreferredSizeComponent {
 public:
  explicit AppBar(AppBarOptions options, Key key = {}) : StatelessComponent(std::move(key)), options(std::move(options)) {}
  const AppBarOptions options;

  static constexpr double kDefaultToolbarHeight = 64;

  Size preferredSize() const override { return {kInfinity, options.toolbarHeight.value_or(kDefaultToolbarHeight)}; }
  ComponentRef build(BuildContext& context) const override;
};

// The leading control an app bar shows by itself: a back icon button ("Back") that pops the route when the
// enclosing navigator can pop, otherwise null.
ComponentRef appBarImpliedLeading(BuildContext& context, Color color);

}  // namespace ve
