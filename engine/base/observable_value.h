#pragma once
// A value holder that tells its listeners when it is set to a different value and stays
// silent when set to an equal one (compared with ==).
#include <utility>

#include "engine/base/change_notifier.h"

namespace ve {

template <class T>
class ObservableValue : public ChangeNotifier, public ValueListenable<T> {
 public:
  explicit ObservableValue(T initial = T{}) : value_(std::move(initial)) {}

  T value() const override { return value_; }
  const T& get() const { return value_; }
  void set(T v) {
    if (v == value_) return;
    value_ = std::move(v);
    notifyListeners();
  }

  [[nodiscard]] ListenerId addListener(std::function<void()> listener) override {
    return ChangeNotifier::addListener(std::move(listener));
  }
  void removeListener(ListenerId id) override { ChangeNotifier::removeListener(id); }

 private:
  T value_;
};

}  // namespace ve
