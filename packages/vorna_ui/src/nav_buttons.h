#pragma once
// The forward history of the app's navigator: the pages the user went back from, oldest first,
// each with what it takes to open the page again. Listeners hear of every change.
//
// - Popping a route that is not a page (a menu, a dialog, an overlay) changes nothing.
// - Popping a page made by a builder (BuilderPageRoute) remembers it, unless its navigator is
//   gone or its page's type is one never to remember. A page closed with a result (anything
//   but an empty value or nullptr) is forgotten again when the result arrives: it was
//   finished, not left.
// - Popping a page that cannot be opened again (one made in advance, one never to remember)
//   ends the whole forward history.
// - Pushing changes nothing.
// - Listeners are told in a microtask, never inside the navigator's operation: once per
//   change, so a pop that remembers a page and a result that forgets it notify twice.
//
// To check the page's type the page is built once with the navigator's context; only while
// some type is never to be remembered. A builder that throws there gives a page that cannot be
// remembered.
#include <memory>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/base/change_notifier.h"
#include "engine/components/navigation/page_route.h"
#include "engine/components/navigation/route.h"
#include "engine/runtime/event_loop.h"

namespace ve {
class NavigatorState;
}

namespace vorna_ui {

namespace detail {

// One remembered page.
struct Ahead {
  virtual ~Ahead() = default;
};

// A page of a builder route: pushing a BuilderPageRoute of `builder` and `settings` on
// `navigator` (while it lives) opens it again.
struct AheadRoute final : Ahead {
  AheadRoute(std::weak_ptr<ve::NavigatorState> navigator, ve::BuilderPageRoute::Builder builder, ve::RouteSettings settings)
      : navigator(std::move(navigator)), builder(std::move(builder)), settings(std::move(settings)) {}
  const std::weak_ptr<ve::NavigatorState> navigator;
  const ve::BuilderPageRoute::Builder builder;
  const ve::RouteSettings settings;
};

}  // namespace detail

class NavHistory : public ve::NavigatorObserver, public ve::ChangeNotifier, public std::enable_shared_from_this<NavHistory> {
 public:
  // The app's one history, made on first use and kept for the whole run.
  static const std::shared_ptr<NavHistory>& instance();

  void didPop(ve::Route& route, ve::Route* previous) override;

  const std::vector<std::shared_ptr<const detail::Ahead>>& ahead() const { return ahead_; }

  // Pages whose component is exactly of this type are never remembered (for every history).
  static void neverRemember(std::type_index pageType);
  static void allowRemembering(std::type_index pageType);

 protected:
  // Only instance() makes the app's history; tests derive one of their own.
  NavHistory() = default;

 private:
  std::shared_ptr<const detail::AheadRoute> remake(ve::Route& route) const;
  // Tells the listeners in a microtask of the navigator's loop.
  void changed();
  void forget(const std::shared_ptr<const detail::Ahead>& entry);

  static std::unordered_set<std::type_index>& never_();

  std::vector<std::shared_ptr<const detail::Ahead>> ahead_;
  ve::LoopRef loop_;  // the loop of the navigator seen last
};

}  // namespace vorna_ui
