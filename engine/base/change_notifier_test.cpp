/*
 * Checks how a listener list behaves while it is being changed, and that setting an observable
 * value to what it already holds notifies nobody. Listeners write to a string or counter captured
 * by reference. Comparing it after a round shows both order and omissions.
 */
#include "engine/base/change_notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/observable_value.h"

namespace ve {
namespace change_notifier_test {

// The using-declaration makes the protected notifyListeners public, so a test can start a round
// itself.
class Notifier : public ChangeNotifier {
 public:
  using ChangeNotifier::notifyListeners;
};

TEST(ChangeNotifier, ListenersRunInOrderAndRemovalStopsThem) {
  Notifier n;
  std::string log;
  auto a = n.addListener([&] { log += "a"; });
  (void)n.addListener([&] { log += "b"; });
  n.notifyListeners();
  n.removeListener(a);
  n.removeListener(a);  // twice is harmless
  n.notifyListeners();
  EXPECT_EQ(log, "abb");
}

TEST(ChangeNotifier, ListenersMayChangeTheListDuringNotification) {
  Notifier n;
  std::string log;
  ListenerId second = 0, self = 0;
  // Both ids are captured by reference because they are assigned only after this lambda is built.
  self = n.addListener([&] {
    log += "1";
    n.removeListener(self);   // removes itself while running
    n.removeListener(second); // and a later one that has not run yet
    (void)n.addListener([&] { log += "3"; });  // runs from the next round on
  });
  second = n.addListener([&] { log += "2"; });
  n.notifyListeners();
  EXPECT_EQ(log, "1");
  n.notifyListeners();
  EXPECT_EQ(log, "13");
}

TEST(ChangeNotifier, ListenerMayDestroyTheNotifier) {
  auto n = std::make_unique<Notifier>();
  int later = 0;
  (void)n->addListener([&] { n.reset(); });
  (void)n->addListener([&] { ++later; });
  // The first callback deletes the notifier while this call is still running; the round's snapshot
  // keeps the entry alive and the expired weak pointer ends the loop.
  n->notifyListeners();
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(later, 0);
}

TEST(ObservableValue, NotifiesOnlyWhenTheValueChanges) {
  ObservableValue<double> v(1.0);
  int calls = 0;
  (void)v.addListener([&] { ++calls; });
  v.set(1.0);
  EXPECT_EQ(calls, 0);
  v.set(2.5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(v.value(), 2.5);
  const ValueListenable<double>& asListenable = v;
  EXPECT_EQ(asListenable.value(), 2.5);
}

}  // namespace change_notifier_test
}  // namespace ve
