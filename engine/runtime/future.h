#pragma once
// Futures for asynchronous steps on the UI thread. A Completer produces a value (or an error)
// once; its Future hands it to continuations, which always run as microtasks of the loop,
// never inside complete(). A continuation registered on a future that is already complete is
// scheduled as a microtask as well, so continuations run in the order they were added and
// never re-enter the caller.
//
// - Future<void> carries no value. then() on it takes a callback without arguments.
// - then(f) runs f with the value and gives a future of f's result; if f returns a future,
//   the result waits for that one. An error skips f and passes on; an exception thrown by f
//   becomes the result's error.
// - catchError(f) runs f with the error and gives a future of f's result, which replaces it.
// - Once the loop is gone, continuations are dropped without running. A completer that is
//   destroyed without completing leaves its future pending forever.
// - Completing twice is a programming error (asserted); the second result is ignored.
#include <cassert>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/runtime/event_loop.h"

namespace ve {

template <class T>
class Future;
template <class T>
class Completer;

namespace detail {

template <class T>
struct StoredValue { using type = T; };
template <>
struct StoredValue<void> { using type = std::monostate; };

template <class T>
struct IsFuture : std::false_type {};
template <class T>
struct IsFuture<Future<T>> : std::true_type { using valueType = T; };

template <class F, class T>
struct ContinuationResult { using type = std::invoke_result_t<F&, const T&>; };
template <class F>
struct ContinuationResult<F, void> { using type = std::invoke_result_t<F&>; };

// Listeners receive the state when they run instead of capturing it, so a future that never
// completes does not keep itself alive through its own listeners.
template <class T>
struct FutureState : std::enable_shared_from_this<FutureState<T>> {
  using Value = typename StoredValue<T>::type;
  using Listener = std::function<void(FutureState&)>;
  LoopRef loop;
  bool complete = false;
  std::optional<Value> value;
  std::exception_ptr error;
  std::vector<Listener> listeners;

  void schedule(Listener l) {
    loop.scheduleMicrotask([self = this->shared_from_this(), l = std::move(l)]() mutable { l(*self); });
  }
  void addListener(Listener l) {
    if (complete) {
      schedule(std::move(l));
    } else {
      listeners.push_back(std::move(l));
    }
  }
  bool finish() {
    assert(!complete && "a completer was completed twice");
    if (complete) return false;
    complete = true;
    std::vector<Listener> waiting;
    waiting.swap(listeners);
    for (Listener& l : waiting) schedule(std::move(l));
    return true;
  }
};

}  // namespace detail

template <class T>
class Completer {
 public:
  explicit Completer(const EventLoop& loop) : Completer(loop.ref()) {}
  explicit Completer(LoopRef loop) : state_(std::make_shared<detail::FutureState<T>>()) {
    state_->loop = std::move(loop);
  }

  Future<T> future() const { return Future<T>(state_); }
  bool isCompleted() const { return state_->complete; }

  template <class U = T>
    requires(!std::is_void_v<U>)
  void complete(U value) {
    if (state_->complete) return finishTwice();
    state_->value.emplace(std::move(value));
    state_->finish();
  }
  template <class U = T>
    requires std::is_void_v<U>
  void complete() {
    if (state_->complete) return finishTwice();
    state_->value.emplace();
    state_->finish();
  }
  void completeError(std::exception_ptr error) {
    if (state_->complete) return finishTwice();
    state_->error = std::move(error);
    state_->finish();
  }

 private:
  void finishTwice() { state_->finish(); }
  std::shared_ptr<detail::FutureState<T>> state_;
};

template <class T>
class Future {
 public:
  using ValueType = T;

  // An invalid future, completed by nothing; valid() is false.
  Future() = default;

  bool valid() const { return state_ != nullptr; }
  bool isComplete() const { return state_ && state_->complete; }
  bool hasError() const { return isComplete() && state_->error != nullptr; }
  std::exception_ptr error() const { return state_ ? state_->error : nullptr; }
  // The value of a future that completed without error.
  template <class U = T>
    requires(!std::is_void_v<U>)
  const U& value() const {
    assert(isComplete() && !hasError() && "value() of a future that has no value (yet)");
    return *state_->value;
  }

  template <class F>
  auto then(F f) const {
    using R = typename detail::ContinuationResult<F, T>::type;
    if constexpr (detail::IsFuture<R>::value) {
      using U = typename detail::IsFuture<R>::valueType;
      Completer<U> next(state_->loop);
      listen([next, f = std::move(f)](detail::FutureState<T>& s) mutable {
        if (s.error) return next.completeError(s.error);
        try {
          R inner = callWithValue(f, s);
          inner.forwardTo(next);
        } catch (...) {
          next.completeError(std::current_exception());
        }
      });
      return next.future();
    } else {
      Completer<R> next(state_->loop);
      listen([next, f = std::move(f)](detail::FutureState<T>& s) mutable {
        if (s.error) return next.completeError(s.error);
        try {
          if constexpr (std::is_void_v<R>) {
            callWithValue(f, s);
            next.complete();
          } else {
            next.complete(callWithValue(f, s));
          }
        } catch (...) {
          next.completeError(std::current_exception());
        }
      });
      return next.future();
    }
  }

  // f(std::exception_ptr) returns a replacement value (nothing for Future<void>).
  template <class F>
  Future<T> catchError(F f) const {
    Completer<T> next(state_->loop);
    listen([next, f = std::move(f)](detail::FutureState<T>& s) mutable {
      if (!s.error) return copyResult(s, next);
      try {
        if constexpr (std::is_void_v<T>) {
          f(s.error);
          next.complete();
        } else {
          next.complete(f(s.error));
        }
      } catch (...) {
        next.completeError(std::current_exception());
      }
    });
    return next.future();
  }

  // Runs f() after completion either way; the result mirrors this future.
  template <class F>
  Future<T> whenComplete(F f) const {
    Completer<T> next(state_->loop);
    listen([next, f = std::move(f)](detail::FutureState<T>& s) mutable {
      try {
        f();
      } catch (...) {
        return next.completeError(std::current_exception());
      }
      copyResult(s, next);
    });
    return next.future();
  }

  // Completes `target` with this future's result once it is known.
  void forwardTo(Completer<T> target) const {
    listen([target](detail::FutureState<T>& s) mutable { copyResult(s, target); });
  }

 private:
  friend class Completer<T>;
  template <class>
  friend class Future;
  explicit Future(std::shared_ptr<detail::FutureState<T>> s) : state_(std::move(s)) {}

  void listen(typename detail::FutureState<T>::Listener t) const {
    assert(state_ && "continuation on an invalid (default-constructed) future");
    if (state_) state_->addListener(std::move(t));
  }
  template <class F>
  static decltype(auto) callWithValue(F& f, detail::FutureState<T>& s) {
    if constexpr (std::is_void_v<T>) {
      return f();
    } else {
      return f(std::as_const(*s.value));
    }
  }
  static void copyResult(detail::FutureState<T>& s, Completer<T>& target) {
    if (s.error) return target.completeError(s.error);
    if constexpr (std::is_void_v<T>) {
      target.complete();
    } else {
      target.complete(*s.value);
    }
  }

  std::shared_ptr<detail::FutureState<T>> state_;
};

// A future that is already complete with `value` (continuations still run as microtasks).
template <class T>
Future<T> readyFuture(const EventLoop& loop, T value) {
  Completer<T> c(loop);
  c.complete(std::move(value));
  return c.future();
}
inline Future<void> readyFuture(const EventLoop& loop) {
  Completer<void> c(loop);
  c.complete();
  return c.future();
}
template <class T>
Future<T> errorFuture(const EventLoop& loop, std::exception_ptr error) {
  Completer<T> c(loop);
  c.completeError(std::move(error));
  return c.future();
}

}  // namespace ve
