/*
 * Lays out a row of optional leading, title, subtitle and trailing parts and makes it respond to
 * pointer, keyboard and assistive technology. Input handlers set the hovered, pressed and focused
 * flags, each real change asks for a rebuild, and the build turns the flags into control states
 * and then into a colour wash. Taps, keys and semantic actions all end in activate, which checks
 * that the tile may act before calling onTap.
 */
#include "engine/material/list_tile.h"

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/default_text_style.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/merge_semantics.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/activatable.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/material/state_layer.h"
#include "engine/material/theme.h"

namespace ve {

namespace {

class ListTileState final : public State<ListTile> {
 protected:
  void initState() override {
    if (TreeServices* tree = context().services()) {
      focusManager_ = &tree->focus;
      // currentStates reads the highlight mode during the build, so a change of mode needs a
      // rebuild for focus to appear or disappear.
      modeListener_ = focusManager_->highlightModeListenable().addListener(
          bindWeak<ListTileState>([](ListTileState& s) { s.setState([] {}); }));
    }
  }

  void dispose() override {
    if (focusManager_) focusManager_->highlightModeListenable().removeListener(modeListener_);
  }

  void didUpdateComponent(const ListTile&) override {
    // A tile that stops being interactive loses its mouse region and tap detector, so no exit or
    // cancel would clear these flags. Left set, they would show again once it is enabled.
    if (!interactive()) hovered_ = pressed_ = false;
  }

  ComponentRef build(BuildContext& context) override {
    const ListTileOptions& o = component().options;
    const ThemeData& theme = Theme::of(context);
    // The entries of this theme are dereferenced without a check throughout the build, so the ones
    // used must already be filled in from the defaults.
    const ListTileTheme& t = theme.listTile;
    const ColorScheme& scheme = theme.colorScheme;

    const ControlStates states = currentStates();
    const bool disabled = states.has(ControlState::disabled);
    const bool dense = o.dense.value_or(*t.dense);

    // The text colour decides the state layer too, so that it reads on the row's own content.
    Color textColor = *t.textColor;
    // The order matters: the disabled colour is assigned last and so wins over the selected one.
    if (o.selected) textColor = *t.selectedColor;
    if (disabled) textColor = scheme.onSurface.withOpacity(kDisabledContentOpacity);
    TextStyle titleStyle = o.titleTextStyle.value_or(*t.titleTextStyle);
    TextStyle subtitleStyle = o.subtitleTextStyle.value_or(*t.subtitleTextStyle);
    // Otherwise the styles keep their own colours, and textColor serves only to tint the state
    // layer.
    if (o.selected || disabled) {
      titleStyle = titleStyle.merge({.color = textColor});
      subtitleStyle = subtitleStyle.merge({.color = textColor});
    }

    std::vector<ComponentRef> texts;
    if (o.title) texts.push_back(make<DefaultTextStyle>(titleStyle, o.title));
    if (o.subtitle) texts.push_back(make<DefaultTextStyle>(subtitleStyle, o.subtitle));
    ComponentRef middle = make<Column>(std::move(texts), FlexOptions{.mainAxisAlignment = MainAxisAlignment::center,
                                                                      .mainAxisSize = MainAxisSize::min,
                                                                      .crossAxisAlignment = CrossAxisAlignment::start});

    const double gap = *t.horizontalTitleGap;
    std::vector<ComponentRef> row;
    if (o.leading) {
      // A minimum width, not a fixed one: narrow leading parts still let titles line up from tile
      // to tile, and wide ones push the title along.
      row.push_back(make<ConstrainedBox>(BoxConstraints(*t.minLeadingWidth, kInfinity, 0, kInfinity), o.leading));
      row.push_back(make<SizedBox>(gap, std::nullopt));
    }
    // The texts take the width left over, which pushes the trailing part to the far edge.
    row.push_back(make<Expanded>(std::move(middle)));
    if (o.trailing) {
      row.push_back(make<SizedBox>(gap, std::nullopt));
      TextStyle trailingStyle = *t.leadingAndTrailingTextStyle;
      // Selection does not recolour the trailing part; only disabling does.
      if (disabled) trailingStyle = trailingStyle.merge({.color = textColor});
      row.push_back(make<DefaultTextStyle>(trailingStyle, o.trailing));
    }

    // This is a lower limit, so taller content stretches the tile instead of being cut off.
    const double minHeight = (o.subtitle ? ListTile::kTwoLineHeight : ListTile::kOneLineHeight) -
                             (dense ? ListTile::kDenseReduction : 0.0);
    const EdgeInsets padding = o.contentPadding.value_or(*t.contentPadding);
    const double vertical = *t.minVerticalPadding;
    // The constraint is outside the padding, so the minimum height includes it. Vertically the
    // larger value counts and the two are not added: a top padding of 4 with a minimum of 8 gives
    // 8.
    ComponentRef content = make<ConstrainedBox>(
        BoxConstraints(0, kInfinity, minHeight, kInfinity),
        make<Padding>(EdgeInsets(padding.left, std::max(padding.top, vertical), padding.right,
                                 std::max(padding.bottom, vertical)),
                      make<Row>(std::move(row))));

    // A selected tile takes the theme's selected colour even when the caller has set tileColor.
    const Color fill = o.selected ? *t.selectedTileColor : o.tileColor.value_or(*t.tileColor);
    const Color wash = disabled ? colors::transparent : stateLayerOf(textColor).resolve(states);
    // The wash is painted over the content and the fill behind it, so hover and press stay visible
    // on an opaque fill.
    content = make<DecoratedBox>(BoxDecoration{.color = wash}, content, /*foreground=*/true);
    if (!fill.isTransparent()) content = make<ColoredBox>(fill, content);

    // A tile that is disabled or has no onTap gets none of these wrappers, so it takes no hover,
    // tap or focus.
    if (interactive()) {
      GestureCallbacks taps;
      taps.onTapDown = bindWeak<ListTileState>([](ListTileState& s, Offset) { s.setPressed(true); });
      taps.onTapCancel = bindWeak<ListTileState>([](ListTileState& s) { s.setPressed(false); });
      // The press is cleared before the caller's code runs, since a finished tap brings no cancel
      // to do it.
      taps.onTap = bindWeak<ListTileState>([](ListTileState& s) {
        s.setPressed(false);
        s.activate();
      });
      MouseRegionCallbacks hover;
      hover.onEnter = bindWeak<ListTileState>([](ListTileState& s, const PointerEvent&) { s.setHovered(true); });
      hover.onExit = bindWeak<ListTileState>([](ListTileState& s, const PointerEvent&) { s.setHovered(false); });
      content = make<MouseRegion>(std::move(hover), MouseCursor::click,
                                  make<GestureDetector>(std::move(taps), content,
                                                        GestureOptions{.behavior = HitTestBehavior::opaque}));
      content = make<Activatable>(bindWeak<ListTileState>([](ListTileState& s) { s.activate(); }), content,
                                  ActivatableOptions{.node = o.focusNode,
                                                     .autofocus = o.autofocus,
                                                     .onFocusChange = bindWeak<ListTileState>(
                                                         [](ListTileState& s, bool has) { s.setFocused(has); }),
                                                     .debugLabel = "ListTile"});
    }
    SemanticsProperties semantics;
    std::function<void()> activate;
    // This asks for onTap alone, not interactive(), so a disabled tile is still announced as a
    // button, but as one that is not enabled.
    if (o.onTap) {
      semantics.button = true;
      semantics.enabled = o.enabled;
      activate = bindWeak<ListTileState>([](ListTileState& s) { s.activate(); });
    }
    // Merging makes the title, the subtitle and the action read as one item instead of several.
    return make<MergeSemantics>(make<Semantics>(std::move(semantics), std::move(activate), content));
  }

 private:
  bool interactive() const { return component().options.enabled && component().options.onTap; }

  ControlStates currentStates() const {
    ControlStates s;
    // Returning early leaves out selected too; the build reads that option directly for the fill.
    if (!component().options.enabled) return s.with(ControlState::disabled);
    if (component().options.selected) s = s.with(ControlState::selected);
    if (hovered_) s = s.with(ControlState::hovered);
    if (pressed_) s = s.with(ControlState::pressed);
    // Focus shows only to someone who moves it with the keyboard.
    if (focused_ && focusManager_ && focusManager_->highlightMode() == FocusHighlightMode::keyboard)
      s = s.with(ControlState::focused);
    return s;
  }

  void activate() {
    // The check is needed because the semantic action is attached even to a disabled tile with an
    // onTap.
    if (interactive()) component().options.onTap();
  }
  void setPressed(bool v) {
    // Setting the same value again does nothing, which avoids a needless rebuild; hover and focus
    // below work alike.
    if (pressed_ != v) setState([&] { pressed_ = v; });
  }
  void setHovered(bool v) {
    if (hovered_ != v) setState([&] { hovered_ = v; });
  }
  void setFocused(bool v) {
    if (focused_ != v) setState([&] { focused_ = v; });
  }

  // Stays null without tree services, in which case the focused state is never reported.
  FocusManager* focusManager_ = nullptr;
  ListenerId modeListener_ = 0;
  bool hovered_ = false;
  bool pressed_ = false;
  bool focused_ = false;
};

}  // namespace

std::shared_ptr<StateBase> ListTile::createState() const { return std::make_shared<ListTileState>(); }

}  // namespace ve
