// The view's accessible objects on a private bus, called as a reader calls them: the tree,
// names, roles, states, extents in screen pixels, the action of a button; the events of a
// change; a node that went, which answers an error; calls with the wrong arguments; the
// registry's answer to Embed, and others that pose as it; and a bus that stops reading.
#include "engine/embedding/linux/atspi/atspi_bridge.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/headless_view.h"
#include "engine/embedding/linux/atspi/atspi_object.h"
#include "engine/embedding/linux/dbus/bus_for_tests.h"

namespace ve {
namespace atspi_bridge_test {

// The two components differ and neither is zero, so extents that left the origin out or swapped
// its axes would not match. A node whose rect starts at (0, 80) in pixels is expected at (100,
// 130) on the screen.
constexpr Offset kOrigin{100, 50};
constexpr double kRatio = 2;

// The program's side: an engine showing a title, a button and maybe a banner, on the bus.
struct Program {
  // Members go in reverse order: the bridge first, while the engine whose tree it was given still
  // exists, then the engine, and last the view attached to it. Reordering these fields changes
  // which of them outlives the others.
  HeadlessView view{200, 200};
  std::unique_ptr<Engine> engine;
  // Points into the content that the engine owns, so it is of no use once a test has reset the
  // engine; show() must not be called after that.
  Binding* binding = nullptr;
  int presses = 0;
  std::unique_ptr<AtspiBridge> atspi;

  // Brings the program up in dependency order: engine, view, content, a first frame without the
  // banner, and only then the bridge. When the bus cannot be reached atspi stays null, which is
  // why tests assert on it before using it.
  explicit Program(const std::string& address) {
    EngineProperties p;
    p.aotLibraryPath = VE_TEST_PROGRAM;
    p.clock = std::make_unique<FakeClock>();
    engine = Engine::create(std::move(p));
    engine->attachView(&view);
    auto content = std::make_unique<BindingContent>(engine->loop(), engine->textResources(), view.metrics());
    binding = &content->binding();
    engine->setContent(std::move(content));
    show(false);
    atspi = AtspiBridge::connect(address, *engine->accessibility(),
                                 {"Remote", [] { return kOrigin; }, [] { return kRatio; }});
    engine->loop().runTurn();  // the first frame with semantics
    // The bus answers with the loop, never in connect(): readers can call once it has.
    if (atspi) {
      // callWith() addresses its messages to busName(), which is empty until the bus has answered,
      // so no reader can call before this wait has ended.
      testing_support::dispatchUntil(*atspi, [&] { atspi->dispatch(); }, [&] { return !atspi->busName().empty(); });
    }
  }

  // Replaces the whole root component and runs a turn, so the semantics tree has changed by the
  // time this returns. The events of the change may still be queued in the bridge; callWith()
  // flushes them while it waits for its answer.
  void show(bool banner, const std::string& bannerText = "No hints") {
    std::vector<ComponentRef> rows;
    rows.push_back(Semantics::container({.label = "Title", .header = true}, make<SizedBox>(200.0, 40.0)));
    // The tap callback holds this Program's address, so a Program has to stay where it was made.
    rows.push_back(make<Semantics>(SemanticsProperties{.label = "Press", .button = true, .enabled = true},
                                   [this] { ++presses; }, make<SizedBox>(100.0, 40.0)));
    if (banner) {
      // The live region is a container around the text, so the banner makes two nodes: the region
      // and, as its child, the node with the label. Tests find the region as the parent of the
      // text's node.
      rows.push_back(Semantics::container(
          {.liveRegion = true}, make<Semantics>(SemanticsProperties{.label = bannerText}, make<SizedBox>(200.0, 40.0))));
    }
    binding->attachRootComponent(make<Column>(std::move(rows), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}));
    engine->loop().runTurn();
  }
  // Walks the whole tree without stopping, so among nodes of equal names the last one visited
  // wins; without a match the result is kNoSemanticsId. It needs a living engine, and it finds
  // only what the latest frame holds, so ids are fetched before the change that removes their
  // nodes.
  SemanticsId idOf(const std::string& name) {
    SemanticsId found = kNoSemanticsId;
    engine->accessibility()->tree()->visitDepthFirst([&](const SemanticsNode& n, int) {
      if (AccessibilityBridge::nameOf(n) == name) found = n.id;
    });
    return found;
  }
};

// A reader: calls and waits for the answer while the program's loop turns, and keeps the
// events it hears.
class Reader {
 public:
  explicit Reader(const std::string& address) {
    connection_ = testing_support::openRegisteredConnection(address);
    if (!connection_) return;
    // The bus delivers broadcast signals only to connections with a matching rule. With a null
    // error libdbus does not wait for the bus to confirm the rule, so tests make one round trip
    // with events() before the change they watch; that also throws away what was heard earlier.
    dbus_bus_add_match(connection_, "type='signal',interface='org.a11y.atspi.Event.Object'", nullptr);
    dbus_bus_add_match(connection_, "type='signal',interface='org.a11y.atspi.Event.Focus'", nullptr);
    // The filter keeps a plain pointer to this Reader, which therefore must not move, and whose
    // destructor closes the connection.
    dbus_connection_add_filter(connection_, &Reader::heard, this, nullptr);
  }
  ~Reader() { testing_support::closeConnection(connection_); }
  bool connected() const { return connection_ != nullptr; }

  // The reply, or the error's name as the reply's only string. Gives up after a few seconds.
  struct Reply {
    // Empty when the call was answered, the D-Bus error's name when it was refused, and "no reply"
    // when nothing came, so a test can compare this one field for success and failure alike.
    std::string error;
    // Owned: the destructor drops the one reference. A copy would drop it twice, so replies are
    // handed around by unique_ptr or by reference.
    DBusMessage* message = nullptr;
    ~Reply() {
      if (message) dbus_message_unref(message);
    }
  };
  // Arguments go out grouped by type, strings first, then int32, then uint32, whatever order they
  // are meant in. {x, y}, {}, {0} thus becomes two int32 and a uint32, as GetAccessibleAtPoint
  // takes them; a method with another order, or with a variant, needs callWith().
  std::unique_ptr<Reply> call(Program& program, const std::string& path, const char* interface, const char* method,
                              std::vector<int32_t> ints = {}, std::vector<std::string> strings = {},
                              std::vector<uint32_t> uints = {}) {
    return callWith(program, path, interface, method, [&](DBusMessageIter* it) {
      for (const std::string& s : strings) {
        const char* c = s.c_str();
        dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &c);
      }
      for (int32_t i : ints) dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &i);
      for (uint32_t u : uints) dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &u);
    });
  }
  // A call whose arguments `fill` writes.
  std::unique_ptr<Reply> callWith(Program& program, const std::string& path, const char* interface,
                                  const char* method, const std::function<void(DBusMessageIter*)>& fill) {
    DBusMessage* m = dbus_message_new_method_call(program.atspi->busName().c_str(), path.c_str(), interface, method);
    DBusMessageIter args;
    dbus_message_iter_init_append(m, &args);
    fill(&args);
    DBusPendingCall* pending = nullptr;
    // The call is sent without blocking because the program that answers it runs on this same
    // thread: a blocking call would wait for an answer nobody could produce.
    dbus_connection_send_with_reply(connection_, m, &pending, 5000);
    dbus_message_unref(m);
    auto reply = std::make_unique<Reply>();
    // Longer than the 5000 ms given to libdbus, which completes the pending call with an error of
    // its own when that time is up. This deadline is the last resort that ends the loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!dbus_pending_call_get_completed(pending) && std::chrono::steady_clock::now() < deadline) {
      // Each pass gives both sides a share: the bridge answers what arrived, the engine does the
      // work a call led to, queued events go out, and the reader's connection waits at most 5 ms
      // for something to read.
      program.atspi->dispatch();
      // A test may have ended the engine already; the bridge still has to answer then.
      if (program.engine) program.engine->loop().runTurn();
      program.atspi->flush();
      dbus_connection_read_write_dispatch(connection_, 5);
    }
    // Stealing passes the reference to Reply, whose destructor releases it. The result is null if
    // the call has not completed by the deadline.
    reply->message = dbus_pending_call_steal_reply(pending);
    dbus_pending_call_unref(pending);
    if (!reply->message) {
      reply->error = "no reply";
    } else if (dbus_message_get_type(reply->message) == DBUS_MESSAGE_TYPE_ERROR) {
      reply->error = dbus_message_get_error_name(reply->message);
    }
    return reply;
  }
  // What arrived so far, as "member:detail path", after a round trip that brings it.
  std::vector<std::string> events(Program& program) {
    // The bus keeps the order of messages from one sender to one receiver, so signals the bridge
    // sent before this reply have been heard once it is here. The role itself is not looked at.
    call(program, atspi::kApplicationPath, "org.a11y.atspi.Accessible", "GetRole");
    // Moving the list out leaves it empty, so each call returns only what was heard since the one
    // before.
    return std::move(events_);
  }

 private:
  static DBusHandlerResult heard(DBusConnection*, DBusMessage* m, void* self) {
    const char* interface = dbus_message_get_interface(m);
    // Method returns and errors normally carry no interface, so it is tested for null before a
    // std::string is made of it. Whatever is not an accessibility event goes on to libdbus's
    // further handling.
    if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_SIGNAL || !interface ||
        std::string(interface).rfind("org.a11y.atspi.Event.", 0) != 0) {
      return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    DBusMessageIter it, variant;
    const char* detail = "";
    std::string value;
    if (dbus_message_iter_init(m, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&it, &detail);
      // The detail is the first argument and the value the fourth, so three steps lead from one to
      // the other. Stepping past the end of a shorter message is harmless: the type then reads as
      // invalid and the value stays empty.
      dbus_message_iter_next(&it);
      dbus_message_iter_next(&it);
      dbus_message_iter_next(&it);
      if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) dbus_message_iter_recurse(&it, &variant);
      // The type of the outer argument is tested again because `variant` is only set up when the
      // line above has entered it; reading it otherwise would use an uninitialised iterator.
      if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT &&
          dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_STRING) {
        const char* s = "";
        dbus_message_iter_get_basic(&variant, &s);
        value = s;
      }
    }
    // Only a string value is added to the line, such as "Announcement: <path> No hints". A value
    // of another type is left out, which gives "ChildrenChanged:add <path>" with nothing behind
    // it.
    static_cast<Reader*>(self)->events_.push_back(std::string(dbus_message_get_member(m)) + ":" + detail + " " +
                                                  dbus_message_get_path(m) + (value.empty() ? "" : " " + value));
    return DBUS_HANDLER_RESULT_HANDLED;
  }

  DBusConnection* connection_ = nullptr;
  std::vector<std::string> events_;
};

// Reads the first argument, looking through one variant because Properties.Get wraps its value in
// one. "?" stands for a missing reply, an empty one or another type, so it differs from a name
// that really is empty.
std::string stringOf(const Reader::Reply& r) {
  DBusMessageIter it, inner;
  if (!r.message || !dbus_message_iter_init(r.message, &it)) return "?";
  if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&it, &inner);
    it = inner;
  }
  if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) return "?";
  const char* s = "";
  dbus_message_iter_get_basic(&it, &s);
  return s;
}
// The object paths of an a(so), or of one (so).
std::vector<std::string> pathsOf(const Reader::Reply& r) {
  // Stays empty for a missing reply and for a first argument that is neither a struct nor an
  // array, as well as for an empty array.
  std::vector<std::string> out;
  DBusMessageIter it;
  if (!r.message || !dbus_message_iter_init(r.message, &it)) return out;
  if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
    DBusMessageIter inner;
    dbus_message_iter_recurse(&it, &inner);
    it = inner;
  }
  // Takes the second field of a reference and steps over the first, the bus name. The struct is
  // taken to have both fields; nothing here checks it.
  auto one = [&](DBusMessageIter* s) {
    DBusMessageIter f;
    dbus_message_iter_recurse(s, &f);
    dbus_message_iter_next(&f);
    const char* p = "";
    dbus_message_iter_get_basic(&f, &p);
    out.push_back(p);
  };
  if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRUCT) {
    one(&it);
  } else if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
    DBusMessageIter a;
    for (dbus_message_iter_recurse(&it, &a); dbus_message_iter_get_arg_type(&a) == DBUS_TYPE_STRUCT;
         dbus_message_iter_next(&a)) {
      one(&a);
    }
  }
  return out;
}
// Flattens the numbers of a reply in the order they appear, going into structs, arrays and
// variants: an extents struct gives four entries, a state set its two words, a boolean 0 or 1.
// Strings and other types are skipped without a trace.
std::vector<int64_t> numbersOf(const Reader::Reply& r) {
  std::vector<int64_t> out;
  DBusMessageIter it;
  if (!r.message || !dbus_message_iter_init(r.message, &it)) return out;
  // A std::function rather than a plain lambda, because it calls itself for nested containers.
  std::function<void(DBusMessageIter*)> walk = [&](DBusMessageIter* i) {
    for (; dbus_message_iter_get_arg_type(i) != DBUS_TYPE_INVALID; dbus_message_iter_next(i)) {
      const int type = dbus_message_iter_get_arg_type(i);
      if (type == DBUS_TYPE_INT32 || type == DBUS_TYPE_UINT32 || type == DBUS_TYPE_BOOLEAN) {
        // These three types all take four bytes on the way out of libdbus, so one variable serves
        // them. The int32 is cast back before it is widened: -1 is read as 4294967295 and has to
        // come out as -1, while a uint32 of that value stays positive.
        dbus_uint32_t v = 0;
        dbus_message_iter_get_basic(i, &v);
        out.push_back(type == DBUS_TYPE_INT32 ? int64_t(int32_t(v)) : int64_t(v));
      } else if (type == DBUS_TYPE_STRUCT || type == DBUS_TYPE_ARRAY || type == DBUS_TYPE_VARIANT) {
        DBusMessageIter inner;
        dbus_message_iter_recurse(i, &inner);
        walk(&inner);
      }
    }
  };
  walk(&it);
  return out;
}

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

TEST(AtspiBridge, AnswersTheTreeAsAReaderAsks) {
  testing_support::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Program program(bus.address());
  ASSERT_NE(program.atspi, nullptr);
  Reader reader(bus.address());
  ASSERT_TRUE(reader.connected());

  const std::string app = atspi::kApplicationPath;
  EXPECT_EQ(stringOf(*reader.call(program, app, kProperties, "Get", {}, {kAccessible, "Name"})), "Remote");
  EXPECT_EQ(numbersOf(*reader.call(program, app, kAccessible, "GetRole")),
            std::vector<int64_t>{int64_t(atspi::Role::application)});
  // The application has exactly one child, the frame for the window, and the frame names the
  // application as its parent, so a reader can walk the tree both ways.
  const std::vector<std::string> top = pathsOf(*reader.call(program, app, kAccessible, "GetChildren"));
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(numbersOf(*reader.call(program, top[0], kAccessible, "GetRole")),
            std::vector<int64_t>{int64_t(atspi::Role::frame)});
  EXPECT_EQ(stringOf(*reader.call(program, top[0], kProperties, "Get", {}, {kAccessible, "Name"})), "Remote");
  EXPECT_EQ(pathsOf(*reader.call(program, top[0], kProperties, "Get", {}, {kAccessible, "Parent"})),
            std::vector<std::string>{app});

  const std::string title = atspi::pathOf(program.idOf("Title"));
  EXPECT_EQ(numbersOf(*reader.call(program, title, kAccessible, "GetRole")),
            std::vector<int64_t>{int64_t(atspi::Role::heading)});

  const SemanticsId pressId = program.idOf("Press");
  const std::string press = atspi::pathOf(pressId);
  const std::vector<int64_t> states = numbersOf(*reader.call(program, press, kAccessible, "GetState"));
  // The state set comes as two 32-bit words, the first holding states 0 to 31. The shifts below
  // look at that first word only, so they work for states numbered under 32.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(states[0] & (1 << int(atspi::State::focusable)));
  EXPECT_TRUE(states[0] & (1 << int(atspi::State::enabled)));
  // Screen pixels: the window's origin plus the node's rect at the view's ratio.
  const Rect r = program.engine->accessibility()->rectInView(*program.engine->accessibility()->find(pressId), kRatio);
  // The rect already includes the ratio, so only the origin is added, and only to the position:
  // width and height do not depend on where the window is. Rounding is needed because extents are
  // whole pixels on the bus.
  const std::vector<int64_t> screen = {std::lround(r.left + kOrigin.dx), std::lround(r.top + kOrigin.dy),
                                       std::lround(r.right - r.left), std::lround(r.bottom - r.top)};
  EXPECT_EQ(numbersOf(*reader.call(program, press, "org.a11y.atspi.Component", "GetExtents", {}, {}, {0})), screen);
  // The point lies two pixels inside the button's corner, clear of an edge that rounding may
  // shift. The frame is asked, yet the answer is the button, the node under the point.
  EXPECT_EQ(pathsOf(*reader.call(program, top[0], "org.a11y.atspi.Component", "GetAccessibleAtPoint",
                                 {int32_t(screen[0] + 2), int32_t(screen[1] + 2)}, {}, {0})),
            std::vector<std::string>{press});

  EXPECT_EQ(stringOf(*reader.call(program, press, "org.a11y.atspi.Action", "GetName", {0})), "click");
  EXPECT_EQ(numbersOf(*reader.call(program, press, "org.a11y.atspi.Action", "DoAction", {0})),
            std::vector<int64_t>{1});
  // One more turn lets a tap still waiting in the loop reach the callback; the count must be
  // exactly one, so a tap delivered twice would fail as well.
  program.engine->loop().runTurn();
  EXPECT_EQ(program.presses, 1);
  // A heading has no action.
  EXPECT_EQ(reader.call(program, title, "org.a11y.atspi.Action", "DoAction", {0})->error,
            DBUS_ERROR_UNKNOWN_METHOD);
}

TEST(AtspiBridge, ChangesAreSignalledAndANodeThatWentAnswersAnError) {
  testing_support::PrivateBus bus;
  Program program(bus.address());
  ASSERT_NE(program.atspi, nullptr);
  Reader reader(bus.address());
  ASSERT_TRUE(reader.connected());
  (void)reader.events(program);

  program.show(true);
  const SemanticsId text = program.idOf("No hints");
  ASSERT_NE(text, kNoSemanticsId);
  // Both ids are taken while the banner is up, because idOf() could no longer find them after it
  // has gone and their paths are called again then.
  const SemanticsId region = program.engine->accessibility()->find(text)->parent;
  const std::string root = atspi::pathOf(program.engine->accessibility()->rootId());
  const std::vector<std::string> appeared = reader.events(program);
  // Two nodes came, but the root signals a single addition: the text inside the new region gets no
  // event of its own. The announcement follows it, comes from the region and carries the text of
  // the node within.
  EXPECT_EQ(appeared, (std::vector<std::string>{"ChildrenChanged:add " + root,
                                                "Announcement: " + atspi::pathOf(region) + " No hints"}));
  const auto attributes = reader.call(program, atspi::pathOf(region), kAccessible, "GetAttributes");
  EXPECT_EQ(attributes->error, "");

  program.show(false);
  // Removal mirrors this: one event on the root for the region, none for the text that went with
  // it.
  EXPECT_EQ(reader.events(program), std::vector<std::string>{"ChildrenChanged:remove " + root});
  for (const std::string& gone : {atspi::pathOf(text), atspi::pathOf(region)}) {
    EXPECT_EQ(reader.call(program, gone, kProperties, "Get", {}, {kAccessible, "Name"})->error,
              DBUS_ERROR_UNKNOWN_OBJECT);
    // The region and the text have no button action, yet the error is about the object and not the
    // method: whether the path still has a node is decided before what the node can do.
    EXPECT_EQ(reader.call(program, gone, "org.a11y.atspi.Action", "DoAction", {0})->error, DBUS_ERROR_UNKNOWN_OBJECT);
  }
  // This path begins with a string that is itself a valid-looking path, so it catches matching by
  // prefix instead of by the whole path.
  EXPECT_EQ(reader.call(program, "/org/a11y/atspi/accessible/rooted", kAccessible, "GetRole")->error,
            DBUS_ERROR_UNKNOWN_OBJECT);

  // The engine ends before the objects: the application stays and has no window any more.
  program.engine.reset();
  // With the engine gone the bridge has no tree to read, and the application object answers with
  // an empty list of children rather than an error.
  EXPECT_EQ(pathsOf(*reader.call(program, atspi::kApplicationPath, kAccessible, "GetChildren")),
            std::vector<std::string>{});
}

// The program's text may be anything; what is not UTF-8 goes to readers as U+FFFD (one a byte
// that starts no sequence), in answers and in events, where libdbus would end the program.
TEST(AtspiBridge, TextThatIsNotUtf8GoesOutWithReplacementCharacters) {
  testing_support::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Program program(bus.address());
  ASSERT_NE(program.atspi, nullptr);
  Reader reader(bus.address());
  ASSERT_TRUE(reader.connected());
  (void)reader.events(program);

  // The byte ff can start no sequence and becomes one U+FFFD; e2 82 are the first two bytes of a
  // three-byte sequence cut short, and become one each. That makes three replacements in all, with
  // the valid text around them unchanged.
  program.show(true, "No\xff hints \xe2\x82");
  // The semantics tree keeps the program's bytes as they were, so the node is looked up by the raw
  // text; the replacement happens on the way to the bus.
  const std::string text = atspi::pathOf(program.idOf("No\xff hints \xe2\x82"));
  const SemanticsId region = program.engine->accessibility()->find(program.idOf("No\xff hints \xe2\x82"))->parent;
  EXPECT_EQ(reader.events(program),
            (std::vector<std::string>{"ChildrenChanged:add " + atspi::pathOf(program.engine->accessibility()->rootId()),
                                      "Announcement: " + atspi::pathOf(region) + " No\uFFFD hints \uFFFD\uFFFD"}));
  EXPECT_EQ(stringOf(*reader.call(program, text, kProperties, "Get", {}, {kAccessible, "Name"})),
            "No\uFFFD hints \uFFFD\uFFFD");
}

// Calls as a reader would make them, but with other arguments than the method takes: each is
// refused, and nothing is done.
TEST(AtspiBridge, CallsWithOtherArgumentsThanTheMethodTakesAreRefused) {
  testing_support::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Program program(bus.address());
  ASSERT_NE(program.atspi, nullptr);
  Reader reader(bus.address());
  ASSERT_TRUE(reader.connected());
  const std::string app = atspi::kApplicationPath;
  const std::string press = atspi::pathOf(program.idOf("Press"));

  // The returned function runs only when its case does, so it keeps its own copy of the list. The
  // copy holds pointers, not characters: the strings must outlive the table, as literals and
  // kAccessible do.
  auto strings = [](std::vector<const char*> values) {
    return [values](DBusMessageIter* it) {
      for (const char* v : values) dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &v);
    };
  };
  // Builds the arguments of Properties.Set: interface, property name, and the value in a variant
  // of the given type. Only the address of the value is kept, so `id` and `text` below have to
  // live until the cases have run.
  auto setting = [](const char* interface, const char* name, int type, const void* value) {
    return [=](DBusMessageIter* it) {
      dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &interface);
      dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &name);
      // A variant needs its content's signature as a string; for a basic type that is the type's
      // own character and a terminating zero.
      const char signature[2] = {char(type), 0};
      DBusMessageIter variant;
      dbus_message_iter_open_container(it, DBUS_TYPE_VARIANT, signature, &variant);
      dbus_message_iter_append_basic(&variant, type, value);
      dbus_message_iter_close_container(it, &variant);
    };
  };
  const int32_t id = 7, zero = 0;
  const uint32_t screen = 0;
  const char* text = "seven";
  auto ints = [](std::vector<int32_t> values) {
    return [values](DBusMessageIter* it) {
      for (int32_t v : values) dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &v);
    };
  };
  struct Case {
    const char* name;
    // A reference, so it must be bound to a string that outlives the table, such as `app` or
    // `press`, and not to a temporary.
    const std::string& path;
    const char* interface;
    const char* method;
    std::function<void(DBusMessageIter*)> fill;
    const char* error;  // "" for an answer
  };
  // Some refused calls stand beside an accepted one of the same method: Id set to a string and to
  // a number, GetLocale without and with its category. That shows the arguments are refused and
  // not the method. Setting a name has well-formed arguments and fails for another reason, as
  // read-only.
  const Case cases[] = {
      {"the Id set with no value", app, kProperties, "Set", strings({"org.a11y.atspi.Application", "Id"}),
       DBUS_ERROR_INVALID_ARGS},
      {"the Id set to a string", app, kProperties, "Set", setting("org.a11y.atspi.Application", "Id", DBUS_TYPE_STRING, &text),
       DBUS_ERROR_INVALID_ARGS},
      {"the Id set to a number", app, kProperties, "Set", setting("org.a11y.atspi.Application", "Id", DBUS_TYPE_INT32, &id),
       ""},
      {"a name set", press, kProperties, "Set", setting(kAccessible, "Name", DBUS_TYPE_STRING, &text),
       DBUS_ERROR_PROPERTY_READ_ONLY},
      {"a property asked without its name", app, kProperties, "Get", strings({kAccessible}), DBUS_ERROR_INVALID_ARGS},
      {"the role asked with an argument", press, kAccessible, "GetRole", ints({1}), DBUS_ERROR_INVALID_ARGS},
      {"a child asked with two indices", app, kAccessible, "GetChildAtIndex", ints({0, 0}), DBUS_ERROR_INVALID_ARGS},
      {"extents asked in a text's coordinates", press, "org.a11y.atspi.Component", "GetExtents", strings({"screen"}),
       DBUS_ERROR_INVALID_ARGS},
      {"the locale asked without its category", app, "org.a11y.atspi.Application", "GetLocale", ints({}),
       DBUS_ERROR_INVALID_ARGS},
      {"the locale asked with its category", app, "org.a11y.atspi.Application", "GetLocale",
       [&](DBusMessageIter* it) { dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &screen); }, ""},
      {"the action done with a second index", press, "org.a11y.atspi.Action", "DoAction", ints({zero, zero}),
       DBUS_ERROR_INVALID_ARGS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reader.callWith(program, c.path, c.interface, c.method, c.fill)->error, c.error);
  }
  // A tap from the refused DoAction could still be waiting in the loop; after this turn it would
  // show in the count.
  program.engine->loop().runTurn();
  EXPECT_EQ(program.presses, 0);
}

// The (so) a reply holds, in a variant or not.
std::pair<std::string, std::string> refOf(const Reader::Reply& r) {
  // Gives two empty strings when the reply is missing or holds no struct. The pair copies both
  // texts, since the pointers libdbus hands out are valid only as long as the message.
  DBusMessageIter it, inner, fields;
  if (!r.message || !dbus_message_iter_init(r.message, &it)) return {};
  if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&it, &inner);
    it = inner;
  }
  if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRUCT) return {};
  dbus_message_iter_recurse(&it, &fields);
  const char* name = "";
  const char* path = "";
  dbus_message_iter_get_basic(&fields, &name);
  dbus_message_iter_next(&fields);
  dbus_message_iter_get_basic(&fields, &path);
  return {name, path};
}

// The registry on the accessibility bus, as far as a program registers: it answers Embed with
// the desktop's reference it is given (once told, when held) and counts Unembed.
class FakeRegistry {
 public:
  // The service is started last, after the fields its handler reads, because calls are handled on
  // the service's own thread and may come at once.
  FakeRegistry(const std::string& address, bool hold)
      : holding_(hold), service_(address, "org.a11y.atspi.Registry", &FakeRegistry::handle, this) {}
  ~FakeRegistry() {
    if (held_) dbus_message_unref(held_);
  }
  bool running() const { return service_.running(); }
  const char* name() const { return service_.name(); }
  bool embedded() const { return embeds_ > 0; }
  int unembeds() const { return unembeds_; }
  // Answers the Embed it holds, or the next one, with (`name`, `path`).
  void answer(std::string name, std::string path) {
    {
      // The lock covers only the change of the two fields. It has to be released before
      // desktopFor() is called below, which takes the same mutex, and a std::mutex locked twice by
      // one thread would hang.
      std::lock_guard<std::mutex> lock(mutex_);
      desktop_ = {std::move(name), std::move(path)};
      holding_ = false;
    }
    // The exchange takes the held call out in one step, so it is answered and released once, and
    // the destructor finds null.
    if (DBusMessage* held = held_.exchange(nullptr)) {
      service_.send(desktopFor(held));
      dbus_message_unref(held);
    }
  }

 private:
  // Takes the mutex itself, so callers must not hold it. The name goes out as a plain string,
  // which lets a test send one that is no bus name; the path has the object path type, for which
  // libdbus demands a valid path.
  DBusMessage* desktopFor(DBusMessage* call) {
    std::lock_guard<std::mutex> lock(mutex_);
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it, s;
    dbus_message_iter_init_append(reply, &it);
    dbus_message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &s);
    const char* name = desktop_.first.c_str();
    const char* path = desktop_.second.c_str();
    dbus_message_iter_append_basic(&s, DBUS_TYPE_STRING, &name);
    dbus_message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &path);
    dbus_message_iter_close_container(&it, &s);
    return reply;
  }
  static DBusHandlerResult handle(DBusConnection* connection, DBusMessage* m, void* self) {
    auto* registry = static_cast<FakeRegistry*>(self);
    // Only counted: no reply is sent, so the bridge's end cannot depend on getting one.
    if (dbus_message_is_method_call(m, "org.a11y.atspi.Socket", "Unembed")) {
      ++registry->unembeds_;
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    if (!dbus_message_is_method_call(m, "org.a11y.atspi.Socket", "Embed")) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    ++registry->embeds_;
    bool holding = false;
    {
      std::lock_guard<std::mutex> lock(registry->mutex_);
      holding = registry->holding_;
    }
    if (holding) {
      // libdbus releases the message after the handler returns, so holding it takes a reference of
      // our own. Reporting it as handled keeps libdbus from answering with an error meanwhile.
      registry->held_ = dbus_message_ref(m);
      return DBUS_HANDLER_RESULT_HANDLED;
    }
    DBusMessage* reply = registry->desktopFor(m);
    dbus_connection_send(connection, reply, nullptr);
    // Sending takes its own reference to the message, so this one is dropped here.
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
  }

  // Guards `holding_` and `desktop_`, which the test's thread writes and the service's thread
  // reads. The counters and the held call are atomic instead, so they can be read without it.
  std::mutex mutex_;
  bool holding_;
  std::pair<std::string, std::string> desktop_;
  std::atomic<DBusMessage*> held_ = nullptr;
  std::atomic<int> embeds_ = 0;
  std::atomic<int> unembeds_ = 0;
  testing_support::BusServiceForTests service_;  // last: its thread stops first
};

// Turns the program's loop until `done`; false after a generous deadline (a failure, never a
// measure of speed).
bool turnUntil(Program& program, const std::function<bool()>& done) {
  return testing_support::dispatchUntil(*program.atspi, [&] { program.atspi->dispatch(); }, done, 10);
}

// The registry's answer to Embed names the application's parent, and the bridge's end goes to
// the registry: from the registry only, with a name and path a reader can use, however the
// answer or others that pose as it read.
TEST(AtspiBridge, TheDesktopIsTakenOnlyFromTheRegistrysAnswer) {
  constexpr char kRoot[] = "/org/a11y/atspi/accessible/root";
  // A marker for the table: the registry's unique name exists only once it is connected, so
  // named() puts it in for each case, in the answer as well as in the expected parent.
  constexpr char kOwnName[] = "(the registry's own name)";
  struct Case {
    const char* name;
    std::pair<std::string, std::string> answer;
    bool othersAnswerFirst;
    std::pair<std::string, std::string> parent;
  };
  // An unusable name discards the whole answer, not just its half: "/org/a11y/desktop" is a valid
  // path, but the expected parent is the default name together with the default root path.
  const Case cases[] = {
      {"the registry names itself", {kOwnName, kRoot}, false, {kOwnName, kRoot}},
      {"the registry names the desktop by its well-known name", {"org.a11y.atspi.Registry", "/org/a11y/desktop"}, false,
       {"org.a11y.atspi.Registry", "/org/a11y/desktop"}},
      {"the registry's name is no name", {"not a bus name!", "/org/a11y/desktop"}, false,
       {"org.a11y.atspi.Registry", kRoot}},
      {"the registry's name is empty", {"", kRoot}, false, {"org.a11y.atspi.Registry", kRoot}},
      {"another peer answers Embed before the registry", {kOwnName, kRoot}, true, {kOwnName, kRoot}},
  };
  testing_support::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made before the program, so that the bridge finds a registry to embed in, and told to hold
    // its answer, so that the Embed is still open while another peer sends replies.
    FakeRegistry registry(bus.address(), true);
    ASSERT_TRUE(registry.running());
    auto named = [&](const std::pair<std::string, std::string>& ref) {
      return std::pair<std::string, std::string>{ref.first == kOwnName ? registry.name() : ref.first, ref.second};
    };
    Program program(bus.address());
    ASSERT_NE(program.atspi, nullptr);
    ASSERT_TRUE(turnUntil(program, [&] { return registry.embedded(); }));
    if (c.othersAnswerFirst) {
      testing_support::BusPeerForTests peer(bus.address());
      ASSERT_TRUE(peer.connected());
      // The other peer does not know the serial of the Embed, so it answers 1 to 64. Serials on a
      // connection count up from 1 and Embed goes out early, so one of these is meant to match.
      // The replies are well formed; what sets them apart is who sent them.
      for (uint32_t serial = 1; serial <= 64; ++serial) {
        DBusMessage* reply = testing_support::BusPeerForTests::replyTo(serial);
        DBusMessageIter it, s;
        const char* name = "org.example.Forged";
        const char* path = "/org/example/forged";
        dbus_message_iter_init_append(reply, &it);
        dbus_message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &s);
        dbus_message_iter_append_basic(&s, DBUS_TYPE_STRING, &name);
        dbus_message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &path);
        dbus_message_iter_close_container(&it, &s);
        peer.sendTo({program.atspi->busName()}, reply);
      }
      // The round trip makes sure the bridge has read the 64 replies before the registry's own
      // answer is let go; otherwise the order the case is about would be left to chance.
      ASSERT_TRUE(peer.roundTrip(program.atspi->busName(), [&] { program.atspi->dispatch(); }));
    }
    const auto [name, path] = named(c.answer);
    registry.answer(name, path);
    Reader reader(bus.address());
    ASSERT_TRUE(reader.connected());
    // A reader's call goes after the answer: both pass the same bus, which keeps their order.
    EXPECT_EQ(refOf(*reader.call(program, atspi::kApplicationPath, kProperties, "Get", {}, {kAccessible, "Parent"})),
              named(c.parent));

    program.atspi.reset();
    // Unembed is counted on the registry's thread, some time after the bridge has gone, so it is
    // polled for: up to 1000 waits of 10 ms, about ten seconds.
    for (int i = 0; i < 1000 && registry.unembeds() == 0; ++i) usleep(10000);
    EXPECT_EQ(registry.unembeds(), 1) << "the registry hears that the application went";
  }
}

// A bus whose daemon stops reading while the tree changes a lot: the loop goes on, what the
// socket does not take goes once the bus reads again, and the bridge's end waits only a moment.
// Should anything wait on the bus, the alarm ends the test program instead of leaving it
// hanging.
TEST(AtspiBridge, ABusThatStopsReadingHoldsNeitherTheLoopNorTheEnd) {
  testing_support::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  Program program(bus.address());
  ASSERT_NE(program.atspi, nullptr);
  Reader reader(bus.address());
  ASSERT_TRUE(reader.connected());
  (void)reader.events(program);
  // Each round shows 64 KiB of text, so 64 rounds put at least 4 MiB through the tree. The number
  // appended makes each banner's text different from the one before.
  const std::string text(64 * 1024, 'x');
  auto changeALot = [&] {
    for (int i = 0; i < 64; ++i) {
      program.show(true, text + std::to_string(i));
      // Showing and hiding are followed by different calls, so both flush() and dispatch() run
      // many times against a socket that takes nothing more.
      program.atspi->flush();
      program.show(false);
      program.atspi->dispatch();
    }
  };
  alarm(120);
  bus.pause();
  changeALot();
  EXPECT_TRUE(program.atspi->wantsToWrite()) << "the socket took everything: nothing was left waiting";
  bus.resume();
  // The backlog goes first on the bridge's connection, so this answer can arrive only once the
  // waiting bytes have been written; a message cut off half way would break the connection and the
  // name would not come back.
  EXPECT_EQ(stringOf(*reader.call(program, atspi::kApplicationPath, kProperties, "Get", {}, {kAccessible, "Name"})),
            "Remote");
  EXPECT_FALSE(reader.events(program).empty());

  bus.pause();
  changeALot();
  // The bridge ends with unsent bytes and a daemon that does not read. Had its destructor waited
  // for the bus, this line would not return, since resume() comes after it.
  program.atspi.reset();
  bus.resume();
  // Cancels the alarm, which would otherwise end the process during a later test.
  alarm(0);
}

}  // namespace atspi_bridge_test
}  // namespace ve
