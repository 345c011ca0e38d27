// Notifications bubble to the listeners above, nearest first, until one stops them.
#include "engine/components/core/notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/builder.h"
#include "engine/components/basic/sized_box.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace notification_test {

struct Scrolled : Notification {
  double delta = 0;
};
// Not dispatched here: its listener sits between the other two to show that a type mismatch
// neither logs nor stops the bubbling.
struct Other : Notification {};

TEST(Notification, BubblesNearestFirstUntilStopped) {
  struct Case {
    const char* name;
    bool innerStops;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"passes through", false, {"inner 4", "outer 4"}},
      {"stopped by the inner listener", true, {"inner 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    // Set when the leaf builds, so it is usable only after pumpComponent() and while the tester is
    // alive.
    const BuildContext* sender = nullptr;
    auto leaf = make<Builder>([&](BuildContext& context) -> ComponentRef {
      sender = &context;
      return make<SizedBox>(10.0, 10.0);
    });
    auto inner = make<NotificationListener<Scrolled>>(
        [&](const Scrolled& s) {
          // The cast keeps the text exact: 4.0 logs as 4, while to_string on the double would give
          // 4.000000.
          log.push_back("inner " + std::to_string(int(s.delta)));
          return c.innerStops;
        },
        leaf);
    auto other = make<NotificationListener<Other>>([&](const Other&) {
      log.push_back("other");
      return false;
    }, inner);
    auto outer = make<NotificationListener<Scrolled>>(
        [&](const Scrolled& s) {
          log.push_back("outer " + std::to_string(int(s.delta)));
          return false;
        },
        other);
    // Declared after the log and the sender, so the tree goes first and its callbacks never
    // outlive the locals they capture by reference.
    ComponentTester t;
    t.pumpComponent(outer);
    ASSERT_NE(sender, nullptr);
    Scrolled s;
    s.delta = 4;
    // The inner listener runs first; its false lets the walk reach the outer one, its true leaves
    // a single log entry.
    s.dispatch(*sender);
    EXPECT_EQ(log, c.expected);
  }
}

}  // namespace notification_test
}  // namespace ve
