#pragma once
// Listener lists for values that change.
//
// - Listeners run in the order they were added.
// - A listener may add or remove listeners (itself included) while the notifier is notifying:
//   a removed listener that has not run yet in this round does not run; a listener added
//   during the round runs from the next notification on.
// - A listener may destroy the notifier; the round then stops after that listener.
// - Removing an unknown or already removed id does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ve {

using ListenerId = uint64_t;

// Something that can be listened to.
class Listenable {
 public:
  virtual ~Listenable() = default;
  [[nodiscard]] virtual ListenerId addListener(std::function<void()> listener) = 0;
  virtual void removeListener(ListenerId id) = 0;
};

// A Listenable whose current value can be read (an observable value, an animation...).
template <class T>
class ValueListenable : public virtual Listenable {
 public:
  virtual T value() const = 0;
};

class ChangeNotifier : public virtual Listenable {
 public:
  ChangeNotifier() = default;
  ~ChangeNotifier() override;
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;

  [[nodiscard]] ListenerId addListener(std::function<void()> listener) override;
  void removeListener(ListenerId id) override;
  bool hasListeners() const;

 protected:
  void notifyListeners();

 private:
  struct Entry {
    ListenerId id;
    std::function<void()> callback;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> listeners_;
  ListenerId nextId_ = 1;
  // Lets a round of notification notice that a listener destroyed the notifier.
  std::shared_ptr<bool> alive_;
};

}  // namespace ve
