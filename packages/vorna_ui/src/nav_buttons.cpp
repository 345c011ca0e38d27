/*
 * Keeps the forward history in step with a navigator's pops. didPop asks remake() for an entry;
 * null ends the history, otherwise the entry is appended and the route's result is awaited, which
 * may take it out again through forget(). Each change goes through changed(), which needs the loop
 * that didPop took from the navigator.
 */
#include "packages/vorna_ui/src/nav_buttons.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <typeinfo>

#include "engine/components/navigation/navigator.h"

namespace vorna_ui {

// Built with new because make_shared cannot reach the protected constructor. It must be owned by a
// shared_ptr, or weak_from_this() would yield nothing and listeners would not be told.
const std::shared_ptr<NavHistory>& NavHistory::instance() {
  // Never destroyed: navigators of the whole run may hold it to the end.
  static const auto* history = new std::shared_ptr<NavHistory>(new NavHistory());
  return *history;
}

std::unordered_set<std::type_index>& NavHistory::never_() {
  static auto* types = new std::unordered_set<std::type_index>();
  return *types;
}

void NavHistory::neverRemember(std::type_index pageType) { never_().insert(pageType); }

void NavHistory::allowRemembering(std::type_index pageType) { never_().erase(pageType); }

void NavHistory::didPop(ve::Route& route, ve::Route*) {
  if (!dynamic_cast<ve::PageRoute*>(&route)) return;
  if (ve::NavigatorState* navigator = route.navigator()) loop_ = navigator->loop().ref();
  std::shared_ptr<const detail::AheadRoute> entry = remake(route);
  if (!entry) {
    if (!ahead_.empty()) {
      ahead_.clear();
      changed();
    }
    return;
  }
  ahead_.push_back(entry);
  changed();
  // A page closed with a result was finished rather than left: it is not ahead any more.
  const ve::Future<std::any> result = route.popped();
  if (!result.valid()) return;
  std::weak_ptr<NavHistory> weak = weak_from_this();
  (void)result.then([weak, entry](const std::any& value) {
    const bool none = !value.has_value() || value.type() == typeid(std::nullptr_t);
    if (auto self = weak.lock(); self && !none) self->forget(entry);
  });
}

void NavHistory::forget(const std::shared_ptr<const detail::Ahead>& entry) {
  // The entry may be gone by now: a later pop of a page that cannot be remade clears the list
  // before the result arrives.
  auto it = std::find(ahead_.begin(), ahead_.end(), entry);
  if (it == ahead_.end()) return;
  ahead_.erase(it);
  changed();
}

std::shared_ptr<const detail::AheadRoute> NavHistory::remake(ve::Route& route) const {
  const auto* page = dynamic_cast<const ve::BuilderPageRoute*>(&route);
  if (!page) return nullptr;
  ve::NavigatorState* navigator = route.navigator();
  if (!navigator || !navigator->mounted()) return nullptr;
  if (!never_().empty()) {
    try {
      // typeid of the dereferenced component gives its dynamic type, so a type derived from a
      // listed one does not match.
      const ve::ComponentRef built = page->builder()(navigator->context());
      if (const ve::Component* component = built.get(); component && never_().count(std::type_index(typeid(*component))))
        return nullptr;
    } catch (...) {
      return nullptr;
    }
  }
  return std::make_shared<const detail::AheadRoute>(
      std::static_pointer_cast<ve::NavigatorState>(navigator->shared_from_this()), page->builder(), route.settings());
}

void NavHistory::changed() {
  // Held weakly, so a queued notification does not keep the history alive and does nothing once it
  // is gone.
  std::weak_ptr<NavHistory> weak = weak_from_this();
  loop_.scheduleMicrotask([weak] {
    if (auto self = weak.lock()) self->notifyListeners();
  });
}

}  // namespace vorna_ui
