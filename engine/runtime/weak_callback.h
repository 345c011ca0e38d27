#pragma once
// The lifetime rule for callbacks: anything that can run after its owner is gone (a timer, a
// future's continuation, an answer from a channel) holds a weak reference and does nothing
// once the owner has been destroyed.
//
// Objects owned by shared_ptr bind with weakCallback(owner, f). Objects owned any other way
// (a state object held by unique_ptr) keep a WeakFactory as their LAST member, so that it is
// destroyed first and its references expire before any other member goes:
//
//   class CountdownState {
//     ...
//     ve::WeakFactory<CountdownState> weak_{this};
//   };
//   timer_ = loop.startPeriodicTimer(250ms, weak_.bind([](CountdownState& s) { s.tick(); }));
//
// The bound callback takes the owner first, then whatever arguments the caller passes, and
// returns nothing. Single-threaded: an owner must not be destroyed while one of its own bound
// callbacks is running.
#include <functional>
#include <memory>
#include <utility>

namespace ve {

template <class T, class F>
auto weakCallback(std::weak_ptr<T> owner, F f) {
  return [owner = std::move(owner), f = std::move(f)](auto&&... args) mutable {
    if (std::shared_ptr<T> alive = owner.lock()) std::invoke(f, *alive, std::forward<decltype(args)>(args)...);
  };
}

template <class T, class F>
auto weakCallback(const std::shared_ptr<T>& owner, F f) {
  return weakCallback(std::weak_ptr<T>(owner), std::move(f));
}

template <class T>
class WeakFactory {
 public:
  explicit WeakFactory(T* owner) : owner_(owner), anchor_(std::make_shared<char>()) {}
  WeakFactory(const WeakFactory&) = delete;
  WeakFactory& operator=(const WeakFactory&) = delete;

  // A weak reference that expires when this factory is destroyed or invalidated. Locking it
  // gives a pointer to the owner; it does not keep the owner alive.
  std::weak_ptr<T> weak() const { return std::shared_ptr<T>(anchor_, owner_); }
  template <class F>
  auto bind(F f) const {
    return weakCallback(weak(), std::move(f));
  }
  // Expires every reference handed out so far (for an owner that is torn down before it is
  // destroyed); later ones are valid again.
  void invalidate() { anchor_ = std::make_shared<char>(); }

 private:
  T* owner_;
  std::shared_ptr<char> anchor_;
};

}  // namespace ve
