// The binding's clipboard query: answers and failures as futures, answers that come after the
// input already on its way, and answers that arrive after their asker is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/basic/listener.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/binding/binding.h"
#include "engine/components/core/stateful.h"
#include "engine/testing/component_tester.h"

namespace ve {
namespace clipboard_query_test {

using Log = std::vector<std::string>;

// Records what a query comes to: "text", "no text" or "failed".
void ask(Binding& binding, Log* log) {
  binding.clipboardHasText()
      .then([log](const bool& hasText) { log->push_back(hasText ? "text" : "no text"); })
      .catchError([log](std::exception_ptr e) {
        try {
          std::rethrow_exception(e);
        } catch (const ClipboardError&) {
          log->push_back("failed");
        }
      });
}

TEST(ClipboardQuery, AnswersAndFailures) {
  struct Case {
    ClipboardAnswer platform;
    const char* expected;
  };
  const Case cases[] = {
      {ClipboardAnswer::hasText, "text"},
      {ClipboardAnswer::noText, "no text"},
      {ClipboardAnswer::failed, "failed"},
  };
  for (const Case& c : cases) {
    ComponentTester t;
    t.setClipboard(c.platform);
    Log log;
    ask(t.binding(), &log);
    t.pump();
    t.pump();
    EXPECT_EQ(log, Log{c.expected});
    EXPECT_EQ(t.viewServices().clipboardQueries(), 1);
  }
  // Without a platform to ask, the query fails rather than hanging.
  ComponentTester t;
  t.binding().setViewServices(nullptr);
  Log log;
  ask(t.binding(), &log);
  t.pump();
  t.pump();
  EXPECT_EQ(log, Log{"failed"});
}

// A platform that answers inside the query itself: the worst case for ordering.
class ImpatientServices final : public ViewServices {
 public:
  void setMouseCursor(MouseCursor) override {}
  void queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override { answer(ClipboardAnswer::hasText); }
};

TEST(ClipboardQuery, TheAnswerComesAfterInputAlreadyOnItsWay) {
  ComponentTester t({200, 200});
  Log log;
  t.pumpComponent(make<Listener>(PointerCallbacks{.onDown = [&](const PointerEvent&) { log.push_back("down"); },
                                                  .onUp = [&](const PointerEvent&) { log.push_back("up"); }},
                                 make<SizedBox>(200.0, 200.0), HitTestBehavior::opaque));
  ImpatientServices services;
  t.binding().setViewServices(&services);
  t.loop().post([&] { log.push_back("task"); });

  ask(t.binding(), &log);
  EXPECT_TRUE(log.empty()) << "never inside the call";
  // A press that arrives before the loop turns again (its microtasks run at once).
  PointerEvent e;
  e.phase = PointerPhase::down;
  e.position = {10, 10};
  t.sendPointer(e);
  e.phase = PointerPhase::up;
  t.sendPointer(e);
  t.pump();
  EXPECT_EQ(log, (Log{"down", "up", "task", "text"}));
}

// Asks when it starts, and records the answer only while it is mounted.
class Asker : public StatefulComponent {
 public:
  explicit Asker(Log* log) : log(log) {}
  std::shared_ptr<StateBase> createState() const override;
  Log* const log;
};

class AskerState : public State<Asker> {
 public:
  void initState() override {
    context().services()->view.clipboardHasText().then(bindWeak<AskerState>([](AskerState& s, const bool&) {
      s.component().log->push_back("answered");
    }));
  }
  ComponentRef build(BuildContext&) override { return make<SizedBox>(10.0, 10.0); }
};

std::shared_ptr<StateBase> Asker::createState() const { return std::make_shared<AskerState>(); }

TEST(ClipboardQuery, AnAnswerAfterItsAskerIsGoneDoesNothing) {
  Log log;
  {
    ComponentTester t;
    t.viewServices().holdClipboardAnswers();
    t.pumpComponent(make<Asker>(&log));
    t.pumpComponent(make<SizedBox>(5.0, 5.0));  // the asker is torn down
    t.viewServices().releaseClipboardAnswers();
    t.pump();
    t.pump();
    EXPECT_TRUE(log.empty());

    // Held again, and this time the whole tree and its binding go before the answer.
    t.viewServices().holdClipboardAnswers();
    t.pumpComponent(make<Asker>(&log));
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace clipboard_query_test
}  // namespace ve
