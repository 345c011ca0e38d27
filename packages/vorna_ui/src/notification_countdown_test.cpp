#include "packages/vorna_ui/src/notification_countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/align.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/icon_button.h"
#include "engine/material/material.h"
#include "engine/testing/component_tester.h"

namespace vorna_ui::detail {
namespace notification_countdown_test {

// "(n what)", for a failure message; built step by step, as GCC's -O3 warns falsely about
// the concatenation of a literal and a temporary string.
std::string counted(size_t n, const char* what) {
  std::string s = "(";
  s += std::to_string(n);
  s += what;
  return s;
}

using namespace std::chrono_literals;

// A countdown alone on a page, counting its onDone calls; `show` false leaves the page empty.
struct CountdownPage {
  ve::ComponentTester t{{400, 200}};
  int done = 0;

  explicit CountdownPage(ve::Duration total) {
    t.enableSemantics();
    pump(total);
  }

  void pump(ve::Duration total, bool show = true) {
    ve::ComponentRef body = show ? ve::ComponentRef(ve::make<Countdown>(total, ve::Color(0xFF202020), [this] { ++done; }))
                                 : ve::make<ve::SizedBox>(0.0, 0.0);
    // Straight under the root, so that each pump gives the countdown its new configuration.
    t.pumpComponent(ve::make<ve::Material>(ve::MaterialStyle{}, ve::make<ve::Center>(std::move(body))));
  }

  std::string figures() const {
    auto found = t.findAll(ve::find::descendant(ve::find::byType<Countdown>(), ve::find::byType<ve::Text>()));
    return found.size() == 1 ? found[0]->componentAs<ve::Text>().text : counted(found.size(), " texts)");
  }
  std::string spoken() const {
    auto nodes = t.findSemantics({.labelContaining = "seconds left"});
    return nodes.size() == 1 ? nodes[0]->properties.label : counted(nodes.size(), " labels)");
  }
  std::string icon() const { return t.findOne(ve::find::byType<ve::IconButton>())->componentAs<ve::IconButton>().options.icon; }
  void toggle() { t.tap(ve::find::byType<ve::IconButton>()); }
};

TEST(Countdown, ShowsTheSecondsLeftTickByTickAndEndsOnceAtTheFirstTickWithNoTimeLeft) {
  struct Case {
    int totalMs;
    // The figures from each time on (ms after the start), until the end.
    std::vector<std::pair<int, const char*>> figures;
    int endMs;
  };
  const Case cases[] = {
      {1000, {{0, "1s"}}, 1000},
      {2400, {{0, "3s"}, {500, "2s"}, {1500, "1s"}}, 2500},
      {4000, {{0, "4s"}, {1000, "3s"}, {2000, "2s"}, {3000, "1s"}}, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.totalMs);
    CountdownPage page(std::chrono::milliseconds(c.totalMs));
    for (int at = 0; at < c.endMs; at += 250) {
      const char* expected = "";
      for (const auto& [from, text] : c.figures)
        if (at >= from) expected = text;
      SCOPED_TRACE(at);
      EXPECT_EQ(page.figures(), expected);
      // The same number, said in words; there is no singular form.
      EXPECT_EQ(page.spoken(), std::string(expected, 1) + " seconds left");
      EXPECT_EQ(page.done, 0);
      page.t.pump(250ms);
    }
    EXPECT_EQ(page.done, 1);
    // The figures keep their last time; nothing ticks any more.
    EXPECT_EQ(page.figures(), "1s");
    page.t.pump(5s);
    EXPECT_EQ(page.done, 1);
  }
}

TEST(Countdown, PausedItHoldsItsTimeAndAResumeStartsAFreshTick) {
  CountdownPage page(2400ms);
  EXPECT_EQ(page.icon(), Countdown::kPauseIcon);
  page.t.pump(500ms);  // 1900 ms left
  page.t.pump(100ms);  // and 100 ms into the next tick
  page.toggle();

  EXPECT_EQ(page.icon(), Countdown::kResumeIcon);
  EXPECT_EQ(page.figures(), "2s");
  EXPECT_EQ(page.spoken(), "Paused, 2 seconds left");
  EXPECT_EQ(page.t.findSemantics({.tooltip = Countdown::kResumeTooltip}).size(), 1u);
  page.t.pump(10s);
  EXPECT_EQ(page.figures(), "2s");
  EXPECT_EQ(page.done, 0);

  // From the resume, 1900 ms reach 900 at the fourth tick, 1000 ms later: the 100 ms that had
  // passed of the interrupted tick do not count.
  page.toggle();
  EXPECT_EQ(page.icon(), Countdown::kPauseIcon);
  EXPECT_EQ(page.spoken(), "2 seconds left");
  page.t.pump(999ms);
  EXPECT_EQ(page.figures(), "2s");
  page.t.pump(1ms);
  EXPECT_EQ(page.figures(), "1s");
  page.t.pump(1000ms);
  EXPECT_EQ(page.done, 1);
}

TEST(Countdown, KeepsItsTimeThroughANewTotalAndCallsNothingOnceRemoved) {
  CountdownPage page(2400ms);
  page.t.pump(1000ms);  // 1400 ms left
  page.pump(4000ms);
  EXPECT_EQ(page.figures(), "2s");
  page.t.pump(500ms);  // 900 ms left
  EXPECT_EQ(page.figures(), "1s");

  page.pump(4000ms, /*show=*/false);
  page.t.pump(10s);
  EXPECT_EQ(page.done, 0);
}

}  // namespace notification_countdown_test
}  // namespace vorna_ui::detail
