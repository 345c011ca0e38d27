#include "packages/vorna_ui/src/nav_buttons.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/components/basic/decorated_box.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/core/stateless.h"
#include "engine/components/navigation/navigator.h"
#include "engine/components/navigation/page_route.h"
#include "engine/components/navigation/popup_route.h"
#include "engine/material/popup_menu_route.h"
#include "engine/components/basic/text.h"
#include "engine/testing/component_tester.h"

namespace vorna_ui {
namespace nav_buttons_test {

using namespace std::chrono_literals;

class DetailsPage final : public ve::StatelessComponent {
 public:
  ve::ComponentRef build(ve::BuildContext&) const override { return ve::make<ve::ColoredBox>(ve::Color(0xff00ff00)); }
};

class SecretPage final : public ve::StatelessComponent {
 public:
  ve::ComponentRef build(ve::BuildContext&) const override { return ve::make<ve::ColoredBox>(ve::Color(0xffff0000)); }
};

class Dialog final : public ve::PopupRoute {
 public:
  ve::Duration transitionDuration() const override { return 0ms; }

 protected:
  ve::ComponentRef buildPage(ve::BuildContext&, const std::shared_ptr<ve::AnimationController>&) override {
    return ve::make<ve::SizedBox>(20.0, 20.0);
  }
};

// A history of its own (the app's is shared by the whole test program) on a navigator, and
// what its listeners were told: the length of the history at each notification.
struct History : NavHistory {};

struct NavFixture {
  ve::ComponentTester t{{200, 200}};
  std::shared_ptr<History> history = std::make_shared<History>();
  std::vector<size_t> told;
  ve::ListenerId listener = history->addListener([this] { told.push_back(history->ahead().size()); });

  NavFixture() { t.pumpComponent(ve::Navigator::withHomePage(ve::make<ve::ColoredBox>(ve::Color(0xffffffff)), {history})); }

  static ve::RouteRef page(std::string name, int* builds = nullptr) {
    return std::make_shared<ve::BuilderPageRoute>(
        [builds](ve::BuildContext&) {
          if (builds) ++*builds;
          return ve::make<DetailsPage>();
        },
        ve::RouteSettings{std::move(name), 7});
  }
  // Pushes `route` and pops it with `result`, letting everything settle.
  void visit(ve::RouteRef route, std::any result = {}) {
    t.pushRoute(std::move(route));
    t.popRoute(std::move(result));
    t.pumpAndSettle();
  }
  const detail::AheadRoute& entry(size_t i) { return dynamic_cast<const detail::AheadRoute&>(*history->ahead().at(i)); }
};

TEST(NavHistory, PoppingABuilderPageRemembersItAndTellsTheListenersOnceAfterThePop) {
  NavFixture f;
  f.t.pushRoute(NavFixture::page("/details"));
  ASSERT_TRUE(f.t.navigator()->pop());
  // Not inside the pop: the listeners hear of it in a microtask.
  EXPECT_TRUE(f.told.empty());
  EXPECT_EQ(f.history->ahead().size(), 1u);
  f.t.pump();
  EXPECT_EQ(f.told, std::vector<size_t>{1});
  const detail::AheadRoute& e = f.entry(0);
  EXPECT_EQ(e.navigator.lock().get(), f.t.navigator());
  EXPECT_EQ(e.settings.name, "/details");
  EXPECT_EQ(std::any_cast<int>(e.settings.arguments), 7);
  // The entry opens the page again.
  ASSERT_TRUE(e.builder);
  EXPECT_TRUE(e.builder(f.t.navigator()->context())->isExactly<DetailsPage>());
}

TEST(NavHistory, APageClosedWithAResultIsForgottenWhenTheResultArrives) {
  struct Case {
    const char* name;
    std::any result;
    std::vector<size_t> told;
  };
  const Case cases[] = {
      {"no result", std::any{}, {1}},
      {"a null result", std::any{nullptr}, {1}},
      {"a number", std::any{42}, {1, 0}},
      {"a text", std::any{std::string("done")}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavFixture f;
    f.visit(NavFixture::page("/details"), c.result);
    EXPECT_EQ(f.told, c.told);
    EXPECT_EQ(f.history->ahead().size(), c.told.back());
  }
}

TEST(NavHistory, PopupsChangeNothingAndPagesThatCannotBeRemadeEndTheHistory) {
  NavFixture f;
  f.visit(NavFixture::page("/a"));
  f.visit(NavFixture::page("/b"));
  ASSERT_EQ(f.told, (std::vector<size_t>{1, 2}));

  f.visit(std::make_shared<Dialog>());
  f.visit(std::make_shared<Dialog>(), std::any{3});
  f.visit(std::make_shared<ve::PopupMenuRoute>(ve::Rect::fromLTWH(10, 10, 40, 40),
                                              std::vector<ve::PopupMenuItemRef>{ve::make<ve::PopupMenuItem>(0, ve::make<ve::Text>("Row"))},
                                              "Close menu"));
  // Pushing pages changes nothing either.
  f.t.pushRoute(NavFixture::page("/c"));
  f.t.pushRoute(std::make_shared<ve::PrebuiltPageRoute>(ve::make<DetailsPage>()));
  f.t.pumpAndSettle();
  EXPECT_EQ(f.told, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(f.history->ahead().size(), 2u);

  // A page made in advance cannot be opened again: the history ends, with one notification.
  f.t.popRoute();
  f.t.pumpAndSettle();
  EXPECT_EQ(f.told, (std::vector<size_t>{1, 2, 0}));
  // A builder page is remembered again; with the history empty such a pop tells nobody.
  f.t.popRoute();
  f.t.pumpAndSettle();
  f.visit(std::make_shared<ve::PrebuiltPageRoute>(ve::make<DetailsPage>()));
  f.visit(std::make_shared<ve::PrebuiltPageRoute>(ve::make<DetailsPage>()));
  EXPECT_EQ(f.told, (std::vector<size_t>{1, 2, 0, 1, 0}));
  EXPECT_TRUE(f.history->ahead().empty());
}

// Marks a page type as never remembered for the scope of a test.
struct NeverRemember {
  std::type_index type;
  explicit NeverRemember(std::type_index t) : type(t) { NavHistory::neverRemember(type); }
  ~NeverRemember() { NavHistory::allowRemembering(type); }
};

TEST(NavHistory, PagesOfTypesNeverToRememberAreBuiltOnceAndEndTheHistory) {
  NavFixture f;
  int builds = 0;
  f.visit(NavFixture::page("/a", &builds));
  const int shown = builds;  // with nothing to leave out, the history builds nothing
  EXPECT_EQ(f.history->ahead().size(), 1u);

  const NeverRemember never(typeid(SecretPage));
  builds = 0;
  f.visit(NavFixture::page("/b", &builds));
  EXPECT_EQ(builds, shown + 1);
  EXPECT_EQ(f.history->ahead().size(), 2u);

  auto secret = std::make_shared<ve::BuilderPageRoute>([](ve::BuildContext&) { return ve::make<SecretPage>(); });
  f.visit(secret);
  EXPECT_TRUE(f.history->ahead().empty());

  // A builder that fails when the history builds it gives a page that cannot be remembered.
  f.visit(NavFixture::page("/c"));
  ve::BuildContext* navigatorContext = &f.t.navigator()->context();
  auto failing = std::make_shared<ve::BuilderPageRoute>([navigatorContext](ve::BuildContext& c) -> ve::ComponentRef {
    if (&c == navigatorContext) throw std::runtime_error("no page outside its route");
    return ve::make<DetailsPage>();
  });
  f.visit(failing);
  EXPECT_TRUE(f.history->ahead().empty());
  EXPECT_EQ(f.told, (std::vector<size_t>{1, 2, 0, 1, 0}));
}

TEST(NavHistory, TheAppHasOneHistory) {
  EXPECT_NE(NavHistory::instance(), nullptr);
  EXPECT_EQ(NavHistory::instance(), NavHistory::instance());
}

}  // namespace nav_buttons_test
}  // namespace vorna_ui
