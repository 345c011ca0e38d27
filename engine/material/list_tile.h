#pragma once
// A Material 3 list row: a leading part, a title with an optional subtitle below it, and a
// trailing part, in a row 56 high with one line of text and 72 with two (48 and 64 dense).
// Unset looks come from the theme's list-row entry: its content padding, the gap between the
// leading part and the title, the title in bodyLarge onSurface and the subtitle in bodyMedium
// onSurfaceVariant.
//
// With onTap the row is a control: it takes focus (Tab reaches it), Enter or Space and a tap
// call onTap, it washes itself with the state layer of its text colour while hovered, focused
// (keyboard only) or pressed, and it tells assistive technology it is a button. A disabled row
// draws its text at 38 % and ignores input. A selected row draws its text in the selected colour
// on the selected tile colour. A row says what its texts say, as one node.
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/components/core/stateful.h"
#include "engine/text/text_style.h"

namespace ve {

class FocusNode;

struct ListTileOptions {
  ComponentRef leading = nullptr;
  ComponentRef title = nullptr;
  ComponentRef subtitle = nullptr;
  ComponentRef trailing = nullptr;
  std::function<void()> onTap = nullptr;
  bool enabled = true;
  bool selected = false;
  // The theme's entries when unset.
  std::optional<bool> dense = std::nullopt;
  std::optional<EdgeInsets> contentPadding = std::nullopt;
  std::optional<Color> tileColor = std::nullopt;
  std::optional<TextStyle> titleTextStyle = std::nullopt;
  std::optional<TextStyle> subtitleTextStyle = std::nullopt;
  std::shared_ptr<FocusNode> focusNode = nullptr;
  bool autofocus = false;
};

class ListTile final : public StatefulComponent {
 public:
  explicit ListTile(ListTileOptions options, Key key = {}) : StatefulComponent(std::move(key)), options(std::move(options)) {}
  const ListTileOptions options;

  // Row heights by the number of text lines (title alone, or title and subtitle).
  static constexpr double kOneLineHeight = 56;
  static constexpr double kTwoLineHeight = 72;
  // Dense rows are this much lower.
  static constexpr double kDenseReduction = 8;

  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
