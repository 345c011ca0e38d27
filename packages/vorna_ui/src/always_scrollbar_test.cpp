// The suite's scroll behaviour in an app: the bars' size, side and gutter, where no bar is
// shown, lists that share a controller, and letting go of the position.
#include "packages/vorna_ui/src/always_scrollbar.h"

#include <gtest/gtest.h>

#include "engine/components/basic/flex.h"
#include "engine/components/navigation/popup_route.h"
#include "engine/components/scrolling/list_viewport.h"
#include "engine/components/scrolling/scrollable.h"
#include "engine/components/scrolling/scrollbar_paint.h"
#include "engine/material/material_app.h"
#include "engine/material/popup_menu_route.h"
#include "engine/material/scrollbar.h"
#include "engine/testing/scroll_test_fixtures.h"
#include "packages/vorna_ui/src/theme.h"

namespace vorna_ui {
namespace always_scrollbar_test {

using namespace std::chrono_literals;
using ve::scroll_test::dragAt;
using ve::scroll_test::rowsList;

// Kept in a static so that each app() call relying on the default hands over the very same object;
// pumping such an app again is then not a change of behaviour.
std::shared_ptr<const ve::ScrollBehavior> appBehavior() {
  static const auto behavior = std::make_shared<AppScrollBehavior>();
  return behavior;
}

// The light theme and ThemeMode::light are fixed here, so the colours compared later do not hang
// on the platform's brightness. A caller can pass another behaviour to see the same home without
// the suite's bars.
ve::ComponentRef app(ve::ComponentRef home, std::shared_ptr<const ve::ScrollBehavior> behavior = appBehavior()) {
  static const auto theme = std::make_shared<const ve::ThemeData>(AppTheme::light());
  ve::MaterialAppSettings settings;
  settings.home = std::move(home);
  settings.theme = theme;
  settings.themeMode = ve::ThemeMode::light;
  settings.scrollBehavior = std::move(behavior);
  return ve::make<ve::MaterialApp>(std::move(settings));
}

// Keys compare by value: a key made afresh with the same name finds the component that was built
// with an earlier one.
ve::Key key(const char* name) { return ve::Key::value(std::string(name)); }

// The bar painted over the list keyed `list` (the only bar when no key is given).
ve::RenderScrollbar* barOf(ve::ComponentTester& t, std::optional<ve::Key> list = std::nullopt) {
  // Without a key the finder covers the whole tree, so a caller must make sure that there is one
  // bar. With a key it is narrowed to what lies below that list, which is how two lists side by
  // side are told apart.
  ve::Finder bars = ve::find::byType<ve::ScrollbarPaint>();
  ve::Finder finder = list ? ve::find::descendant(ve::find::byKey(*list), bars) : bars;
  return dynamic_cast<ve::RenderScrollbar*>(t.renderBoxOf(finder));
}

// Counts the painting component rather than the AlwaysScrollbar around it, so a bar from another
// behaviour would be counted too.
size_t barCount(ve::ComponentTester& t) { return t.findAll(ve::find::byType<ve::ScrollbarPaint>()).size(); }

// The private controller the bar over `list` works on.
std::shared_ptr<ve::ScrollController> barController(ve::ComponentTester& t, ve::Key list) {
  // Null means that no bar was found below the list. Otherwise this is the controller given to the
  // inner Scrollbar, which need not be the one the list was given.
  ve::Element* bar = t.findOne(ve::find::descendant(ve::find::byKey(list), ve::find::byType<ve::Scrollbar>()));
  return bar ? bar->componentAs<ve::Scrollbar>().options.controller : nullptr;
}

// The window is 400 by 300, so the expected numbers follow from the constants: a vertical list's
// content ends at 400 - 10 = 390, a horizontal one's at 300 - 6 = 294.
TEST(AlwaysScrollbar, VerticalAndHorizontalBarsTakeTheirEdgeAndKeepContentClearOfIt) {
  const struct {
    ve::Axis axis;
    double thickness, radius;
    ve::Rect content;  // where the list's rows may show
  } cases[] = {
      {ve::Axis::vertical, 8, 4, {0, 0, 390, 300}},
      {ve::Axis::horizontal, 4, 2, {0, 0, 400, 294}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis == ve::Axis::vertical ? "vertical" : "horizontal");
    // A new tester for each case, so that no scroll offset or metrics carry over from the other
    // axis.
    ve::ComponentTester t({400, 300});
    // A safe-area inset at the bottom: a horizontal bar still sits on the very edge.
    t.setMetrics({.physicalSize = {400, 300}, .devicePixelRatio = 1, .padding = {0, 0, 0, 20}, .viewInsets = {},
                  .textScaleFactor = 1, .platformBrightness = ve::Brightness::light,
                  .alwaysUse24HourFormat = false, .disableAnimations = false});
    t.pumpComponent(app(rowsList(100, {.scrollDirection = c.axis})));
    ve::RenderScrollbar* bar = barOf(t);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->style().thickness, c.thickness);
    EXPECT_EQ(bar->style().radius, c.radius);
    const ve::Rect thumb = bar->thumbRect();
    const ve::Rect track = bar->trackRect();
    ASSERT_FALSE(thumb.isEmpty());
    ASSERT_FALSE(track.isEmpty());  // shown without any scrolling
    // The 8 wide bar runs from 392 to 400. The 4 high one runs from 296 to 300, although the
    // bottom inset of 20 would end at 280.
    if (c.axis == ve::Axis::vertical) {
      EXPECT_EQ(thumb.width(), 8);
      EXPECT_EQ(thumb.right, 400);
      EXPECT_EQ(track.left, 392);
    } else {
      EXPECT_EQ(thumb.height(), 4);
      EXPECT_EQ(thumb.bottom, 300);
      EXPECT_EQ(track.top, 296);
    }
    EXPECT_EQ(t.globalRect(ve::find::byType<ve::ListViewport>()), c.content);
    // Painted: the thumb differs from the gutter just outside the track.
    const ve::Offset inThumb = thumb.center();
    // The gutter is wider than the bar by 2, which leaves a strip to sample: 391.5 lies between
    // the content's end at 390 and the track at 392, and 295.5 between 294 and 296.
    const ve::Offset inGutter = c.axis == ve::Axis::vertical ? ve::Offset{391.5, inThumb.dy} : ve::Offset{inThumb.dx, 295.5};
    EXPECT_NE(t.colorAt(inThumb), t.colorAt(inGutter));
  }
}

// A popup that is neither a menu nor marked. It shows that being a popup is not enough to lose the
// bar.
class ListRoute : public ve::PopupRoute {
 public:
  ve::Duration transitionDuration() const override { return 0ms; }

 protected:
  ve::ComponentRef buildPage(ve::BuildContext&, const std::shared_ptr<ve::AnimationController>&) override {
    return rowsList(100, {}, key("list"));
  }
};

// Differs from ListRoute only in the marker base, so a different outcome can come from nothing
// else.
class ScrollbarFreeListRoute final : public ListRoute, public ScrollbarFreeRoute {};

// Thirty items make the menu taller than the 300 high window. It has to scroll, which the check on
// maxScrollExtent relies on.
std::shared_ptr<ve::PopupMenuRoute> longMenu() {
  std::vector<ve::PopupMenuItemRef> items;
  for (int i = 0; i < 30; ++i)
    items.push_back(std::make_shared<ve::PopupMenuItem>(i, ve::make<ve::Text>("Item " + std::to_string(i))));
  return std::make_shared<ve::PopupMenuRoute>(ve::Rect{20, 20, 60, 60}, std::move(items), "Dismiss");
}

// Each case shows exactly one scrollable: either the home is the list and no route is pushed, or
// the home is an empty box and the route brings the list. The finders by type therefore need no
// key.
TEST(AppScrollBehavior, ListsGoWithoutABarOnlyInMenusFreeRoutesAndBelowTheMarker) {
  const struct {
    const char* name;
    ve::ComponentRef home;
    std::function<ve::RouteRef()> route;
    bool barless;
  } cases[] = {
      {"on a page", rowsList(100, {}, key("list")), nullptr, false},
      {"below NoScrollbars", ve::make<NoScrollbars>(rowsList(100, {}, key("list"))), nullptr, true},
      {"in a popup route", ve::SizedBox::expand(), [] { return std::make_shared<ListRoute>(); }, false},
      {"in a scrollbar-free route", ve::SizedBox::expand(), [] { return std::make_shared<ScrollbarFreeListRoute>(); }, true},
      {"in a popup menu", ve::SizedBox::expand(), [] { return longMenu(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ve::ComponentTester t({400, 300});
    t.pumpComponent(app(c.home));
    if (c.route) {
      (void)t.pushRoute(c.route());
      t.pumpAndSettle();
    }
    std::vector<ve::Element*> scrollables = t.findAll(ve::find::byType<ve::Scrollable>());
    ASSERT_EQ(scrollables.size(), 1u);
    // The decision is checked on its own and then by its effect, so a failure tells whether
    // barless() or the building of the bar went astray.
    EXPECT_EQ(AppScrollBehavior::barless(*scrollables.front()), c.barless);
    EXPECT_EQ(barCount(t), c.barless ? 0u : 1u);
    // Barless lists still scroll.
    auto position = t.scrollPositionOf(ve::find::byType<ve::Scrollable>());
    // Without room to scroll the wheel could not move the list, and the last check would say
    // nothing about barless lists.
    ASSERT_GT(position->maxScrollExtent(), 0);
    t.scrollWheel(ve::find::byType<ve::Scrollable>(), {0, 40});
    t.pumpAndSettle();
    EXPECT_GT(position->pixels(), 0);
  }
}

// Both lists attach to one controller, the case in which a bar working on that controller could
// not tell whose position to follow.
TEST(AlwaysScrollbar, ListsSharingAControllerEachHaveABarFollowingTheirOwnList) {
  auto shared = std::make_shared<ve::ScrollController>();
  ve::ComponentTester t({400, 300});
  t.pumpComponent(app(ve::make<ve::Row>(std::vector<ve::ComponentRef>{
      ve::make<ve::Expanded>(rowsList(100, {.controller = shared}, key("a"))),
      ve::make<ve::Expanded>(rowsList(100, {.controller = shared}, key("b"))),
  })));
  auto a = t.scrollPositionOf(ve::find::byKey(key("a")));
  auto b = t.scrollPositionOf(ve::find::byKey(key("b")));
  // Makes sure that the sharing is real before the private controllers are looked at.
  ASSERT_EQ(shared->positions().size(), 2u);
  // Each bar's controller carries its own list's position and nothing else.
  for (auto [list, position] : {std::pair{key("a"), a}, std::pair{key("b"), b}}) {
    std::shared_ptr<ve::ScrollController> own = barController(t, list);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->debugLabel(), "AlwaysScrollbar");
    EXPECT_EQ(own->positions(), std::vector{position});
  }
  // Both thumbs are noted before anything moves: a's must move down with its list, b's must stay
  // exactly where it was.
  const ve::Rect thumbA = barOf(t, key("a"))->thumbRect();
  const ve::Rect thumbB = barOf(t, key("b"))->thumbRect();

  // The row halves the 400 wide window, so x = 100 falls in list a. A touch drag upwards moves the
  // content up and the offset forward.
  dragAt(t, {100, 150}, {0, -120}, ve::PointerDeviceKind::touch);  // list a
  EXPECT_GT(a->pixels(), 0);
  EXPECT_EQ(b->pixels(), 0);
  EXPECT_GT(barOf(t, key("a"))->thumbRect().top, thumbA.top);
  EXPECT_EQ(barOf(t, key("b"))->thumbRect(), thumbB);

  // Dragging b's thumb with the mouse moves b alone.
  const double aPixels = a->pixels();
  // thumbRect() is in the bar's own coordinates, and b's bar starts at x = 200. A thumb centre at
  // 196 in the bar is thus at 396 in the window.
  const ve::Offset thumbOfB = barOf(t, key("b"))->localToGlobal(thumbB.center());
  // Dragging a thumb goes the other way from dragging content: down by 60 moves the offset
  // forward.
  dragAt(t, thumbOfB, {0, 60}, ve::PointerDeviceKind::mouse);
  EXPECT_GT(b->pixels(), 0);
  EXPECT_EQ(a->pixels(), aPixels);
}

// Covers the fallback for a scrollable whose position was not found: the bar is handed the given
// controller itself, not a private one.
TEST(AlwaysScrollbar, WithoutAPositionTheBarWorksOnTheScrollablesController) {
  auto controller = std::make_shared<ve::ScrollController>();
  // The list itself draws no bar; the one around it is given no position.
  ve::ComponentRef list = ve::make<ve::ScrollConfiguration>(ve::ScrollConfiguration::defaultBehavior(),
                                                            rowsList(100, {.controller = controller}));
  ve::ComponentTester t({400, 300});
  t.pumpComponent(app(ve::make<AlwaysScrollbar>(controller, nullptr, ve::AxisDirection::down, list)));
  ASSERT_EQ(barCount(t), 1u);
  EXPECT_EQ(t.findOne(ve::find::byType<ve::Scrollbar>())->componentAs<ve::Scrollbar>().options.controller, controller);

  ve::RenderScrollbar* bar = barOf(t);
  const ve::Rect thumb = bar->thumbRect();
  // The list is attached to this same controller, so dragging the thumb must show both in the
  // controller's offset and in where the thumb is painted next.
  dragAt(t, bar->localToGlobal(thumb.center()), {0, 60}, ve::PointerDeviceKind::mouse);
  EXPECT_GT(controller->offset(), 0);
  EXPECT_GT(barOf(t)->thumbRect().top, thumb.top);
}

// Two ways for a bar to end: alone while its list lives on, and together with the list. In both
// the private controller has to let go without disposing of a position it does not own.
TEST(AlwaysScrollbar, GoingAwayLetsGoOfThePositionAndLeavesItToItsList) {
  auto controller = std::make_shared<ve::ScrollController>();
  ve::ComponentTester t({400, 300});
  t.pumpComponent(app(rowsList(100, {.controller = controller}, key("list"))));
  auto position = t.scrollPositionOf(ve::find::byKey(key("list")));
  // Held weakly so that this test does not keep the private controller alive. The checks below
  // accept either that it is gone or that it is left empty.
  std::weak_ptr<ve::ScrollController> own = barController(t, key("list"));
  ASSERT_TRUE(own.lock() && own.lock()->contains(*position));

  // The same list under a behaviour without bars: the bar goes, the list and its position stay.
  t.pumpComponent(app(rowsList(100, {.controller = controller}, key("list")), ve::ScrollConfiguration::defaultBehavior()));
  EXPECT_EQ(barCount(t), 0u);
  if (auto c = own.lock()) {
    EXPECT_TRUE(c->disposed());
    EXPECT_TRUE(c->positions().empty());
  }
  // The same position object, not merely an equal offset: the list kept its state when the bar
  // around it went.
  EXPECT_EQ(t.scrollPositionOf(ve::find::byKey(key("list"))), position);
  EXPECT_EQ(controller->positions(), std::vector{position});
  // A position that had been disposed of along with the bar could not be scrolled any more.
  dragAt(t, {100, 150}, {0, -100}, ve::PointerDeviceKind::touch);
  EXPECT_GT(position->pixels(), 0);

  // Bar and list torn down together, with the whole app.
  t.pumpComponent(app(rowsList(100, {.controller = controller}, key("list"))));
  // The bar is built anew under the suite's behaviour and has a new private controller, so the
  // weak pointer has to be taken again.
  own = barController(t, key("list"));
  ASSERT_TRUE(own.lock() && own.lock()->contains(*position));
  t.pumpComponent(ve::SizedBox::expand());
  if (auto c = own.lock()) {
    EXPECT_TRUE(c->positions().empty());
  }
  // The list has gone too, so its own controller must be left with no position.
  EXPECT_FALSE(controller->hasClients());
}

}  // namespace always_scrollbar_test
}  // namespace vorna_ui
