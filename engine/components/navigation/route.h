#pragma once
// A route: one screen or popup a navigator shows. It puts its content in the navigator's
// overlay as entries, and completes popped() with the result it was popped with.
//
// Lifecycle, driven by the navigator: install() (entries made) -> didPush() or didAdd() (the
// first route, shown without a transition) -> ... -> didPop(result) (popped() completes; the
// route may run an exit transition and then calls finishPop()) -> dispose() (entries removed).
// A navigator torn down with routes on it disposes them without completing popped(): whoever
// awaits it waits for a result that never comes, and nothing dangles.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/navigation/overlay.h"
#include "engine/runtime/future.h"

namespace ve {

class NavigatorState;
class Element;

struct RouteSettings {
  std::string name;
  std::any arguments;
};

enum class RoutePopDisposition {
  pop,             // may be popped
  doNotPop,        // vetoes the pop
  bubble,          // the last route of a navigator: the question goes to whoever encloses it
};

class Route : public std::enable_shared_from_this<Route> {
 public:
  explicit Route(RouteSettings settings = {}) : settings_(std::move(settings)) {}
  virtual ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  const RouteSettings& settings() const { return settings_; }
  // The navigator that shows it, null before the push and after disposal.
  NavigatorState* navigator() const { return navigator_; }
  // On its navigator and not popped.
  bool isActive() const;
  // The top-most active route of its navigator.
  bool isCurrent() const;
  // Completes with the popped result (an empty std::any for none) when the route is popped.
  // Invalid before the route is installed.
  Future<std::any> popped() const { return popped_ ? popped_->future() : Future<std::any>(); }
  const std::vector<OverlayEntryRef>& overlayEntries() const { return entries_; }

  // Whether it covers the whole screen, so routes below need not paint.
  virtual bool opaque() const = 0;
  // Asked by maybePop(): whether this route agrees to be popped.
  virtual RoutePopDisposition willPop() const;

  // The element at which this route's own content begins, or null while it is not built.
  virtual Element* subtreeRoot() const { return nullptr; }

  // ---- Called by the navigator ---------------------------------------------------------
  virtual void install();
  virtual void didPush() {}
  virtual void didAdd() {}
  // Returns false to refuse the pop. By default the route accepts (markPopped) and finishes
  // at once (finishPop); a route with an exit transition finishes when it is over.
  virtual bool didPop(const std::any& result);
  // The route above this one was popped; this one is current again.
  virtual void didPopNext(Route& next) {}
  virtual void dispose();

 protected:
  // The entries this route shows, bottom first; called once, by install().
  virtual std::vector<OverlayEntryRef> createOverlayEntries() = 0;
  // Completes popped() with `result`; the route is no longer active.
  void markPopped(const std::any& result);
  // The exit transition (if any) is over: the navigator removes the entries and disposes.
  void finishPop();
  // Popped, its exit transition not yet over.
  bool popping() const { return popping_; }

 private:
  friend class NavigatorState;
  RouteSettings settings_;
  NavigatorState* navigator_ = nullptr;
  std::vector<OverlayEntryRef> entries_;
  std::unique_ptr<Completer<std::any>> popped_;
  bool popping_ = false;  // popped, its exit transition not yet over
};

using RouteRef = std::shared_ptr<Route>;

// Told of what happens on a navigator. Every notification does nothing by default.
class NavigatorObserver {
 public:
  virtual ~NavigatorObserver() = default;
  // `previous` is the route that was current before (push) or becomes current (pop); null
  // when there is none.
  virtual void didPush(Route& route, Route* previous) {}
  virtual void didPop(Route& route, Route* previous) {}
  virtual void didReplace(Route* newRoute, Route* oldRoute) {}
  virtual void didRemove(Route& route, Route* previous) {}
  virtual void didStartUserGesture(Route& route, Route* previous) {}
  virtual void didStopUserGesture() {}
};

}  // namespace ve
