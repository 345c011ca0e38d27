// What peers on the desktop's buses can send the AT-SPI bridge, the colour-scheme follower and
// the accessibility status. Each connects to a stand-in bus in this process, which answers as a
// bus does (Hello, GetNameOwner with owners drawn from the input) and then delivers random
// messages to them: calls, returns, errors and signals, from the bus, from a service's owner or
// from anyone, with random serials, reply serials (often those of the client's own calls) and
// arguments of random signatures, in valid framing built with libdbus.
//
// No input may crash the program or break one of libdbus's preconditions (libdbus aborts);
// every client answers a call after each message; and the colour scheme, whether assistive
// technology is on and the accessibility bus's address change only by a message from the
// owner of the service's name as the bus last announced it (clearing the address: or the bus).
#include <dbus/dbus.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/linux/atspi/atspi_bridge.h"
#include "engine/embedding/linux/atspi/atspi_status.h"
#include "engine/embedding/linux/dbus/bus_for_tests.h"
#include "engine/embedding/linux/dbus/desktop_color_scheme.h"
#include "engine/runtime/event_loop.h"
#include "engine/text/text_resources.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace ve;

constexpr char kBus[] = "org.freedesktop.DBus";
constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kLauncher[] = "org.a11y.Bus";
constexpr char kRegistry[] = "org.a11y.atspi.Registry";
constexpr char kPinger[] = ":1.77";  // the peer whose calls tell that a client has caught up

// ---- The stand-in bus -----------------------------------------------------------------------

// A server in this process where every client's connection ends; the fuzzer speaks as the bus
// on each connection it takes.
class StandInBus {
 public:
  StandInBus() {
    DBusError error;
    dbus_error_init(&error);
    server_ = dbus_server_listen("unix:tmpdir=/tmp", &error);
    dbus_error_free(&error);
    VE_FUZZ_CHECK(server_ != nullptr);
    dbus_server_set_new_connection_function(server_, &StandInBus::accepted, this, nullptr);
    VE_FUZZ_CHECK(dbus_server_set_watch_functions(server_, &StandInBus::addWatch, &StandInBus::removeWatch,
                                                  &StandInBus::toggleWatch, this, nullptr));
    char* address = dbus_server_get_address(server_);
    address_ = address;
    dbus_free(address);
  }
  const std::string& address() const { return address_; }

  // Takes the connections that wait, without blocking.
  void accept() {
    const std::vector<DBusWatch*> watches = watches_;
    for (DBusWatch* w : watches) {
      if (!dbus_watch_get_enabled(w)) continue;
      pollfd p{dbus_watch_get_unix_fd(w), POLLIN, 0};
      if (poll(&p, 1, 0) > 0) dbus_watch_handle(w, DBUS_WATCH_READABLE);
    }
  }
  // The connection taken last; null when none is new since the last call.
  DBusConnection* takeNew() {
    DBusConnection* c = fresh_;
    fresh_ = nullptr;
    return c;
  }

 private:
  static void accepted(DBusServer*, DBusConnection* connection, void* self) {
    dbus_connection_ref(connection);
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    static_cast<StandInBus*>(self)->fresh_ = connection;
  }
  static dbus_bool_t addWatch(DBusWatch* watch, void* self) {
    static_cast<StandInBus*>(self)->watches_.push_back(watch);
    return TRUE;
  }
  static void removeWatch(DBusWatch* watch, void* self) {
    auto& watches = static_cast<StandInBus*>(self)->watches_;
    watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
  }
  static void toggleWatch(DBusWatch*, void*) {}

  DBusServer* server_ = nullptr;
  std::string address_;
  std::vector<DBusWatch*> watches_;
  DBusConnection* fresh_ = nullptr;
};

// One client's connection, as the bus sees it.
struct Peer {
  DBusConnection* connection = nullptr;
  std::string name;             // the unique name the bus gives it
  std::string watched;          // the service whose owner it follows
  std::string owner;            // that service's owner, as the bus last announced it
  std::vector<uint32_t> calls;  // serials of its latest calls
};

// ---- Random messages ------------------------------------------------------------------------

const char* const kPaths[] = {"/org/a11y/atspi/accessible/root", "/org/a11y/atspi/accessible/1",
                              "/org/a11y/atspi/accessible/2",    "/org/a11y/atspi/accessible/3",
                              "/org/a11y/atspi/accessible/0",    "/org/a11y/atspi/accessible/4294967297",
                              "/org/a11y/atspi/cache",           "/org/a11y/atspi/null",
                              "/org/a11y/bus",                   "/org/freedesktop/portal/desktop",
                              "/org/freedesktop/DBus",           "/"};
const char* const kInterfaces[] = {"org.a11y.atspi.Accessible",     "org.a11y.atspi.Component",
                                   "org.a11y.atspi.Action",         "org.a11y.atspi.Application",
                                   "org.a11y.atspi.Socket",         "org.a11y.atspi.Cache",
                                   "org.freedesktop.DBus.Properties", "org.freedesktop.DBus",
                                   "org.freedesktop.portal.Settings", "org.a11y.Status",
                                   "org.a11y.Bus",                  "org.freedesktop.DBus.Peer"};
const char* const kMembers[] = {
    "GetRole",      "GetRoleName",   "GetLocalizedRoleName", "GetState",     "GetAttributes",  "GetChildren",
    "GetChildAtIndex", "GetIndexInParent", "GetRelationSet", "GetApplication", "GetInterfaces", "GetLocale",
    "GetExtents",   "GetPosition",   "GetSize",              "Contains",     "GetAccessibleAtPoint", "GetLayer",
    "GetMDIZOrder", "GetAlpha",      "GrabFocus",            "ScrollTo",     "ScrollToPoint",  "GetActions",
    "DoAction",     "GetName",       "GetLocalizedName",     "GetDescription", "GetKeyBinding", "Get",
    "GetAll",       "Set",           "GetItems",             "Embed",        "Unembed",        "SettingChanged",
    "PropertiesChanged", "NameOwnerChanged", "NameAcquired",  "NameLost",     "Read",           "GetAddress",
    "Hello",        "Ping"};
const char* const kErrors[] = {"org.freedesktop.DBus.Error.Failed", "org.freedesktop.DBus.Error.NameHasNoOwner",
                               "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.portal.Error.NotFound",
                               "org.freedesktop.DBus.Error.UnknownMethod"};
// Strings a client reads with meaning, and some that no name or address may be.
const char* const kWords[] = {
    "org.freedesktop.DBus", "org.freedesktop.portal.Desktop", "org.a11y.Bus", "org.a11y.atspi.Registry",
    ":1.50", ":1.51", ":1.52", ":1.99", "org.example.Other", "", "not a name!", ":", "a..b", ".x",
    "org.freedesktop.appearance", "color-scheme", "accent-color", "org.a11y.Status", "org.a11y.atspi.Application",
    "org.a11y.atspi.Accessible", "org.a11y.atspi.Action", "IsEnabled", "ScreenReaderEnabled", "Name", "Parent",
    "ChildCount", "Id", "NActions", "Description", "ToolkitName", "unix:path=/nonexistent/bus", "unix:abstract=x",
    "click", "/org/a11y/atspi/accessible/root"};
const char* const kSenders[] = {kBus, ":1.50", ":1.51", ":1.52", ":1.99", "org.example.Other", kPortal};

class MessageMaker {
 public:
  explicit MessageMaker(FuzzedDataProvider& in) : in_(in) {}

  // A random message for `peer`, built as libdbus builds what it sends: half of the time of a
  // kind a client reads with meaning, with the words it looks for likely in its strings.
  DBusMessage* make(const Peer& peer) {
    DBusMessage* m = nullptr;
    std::string signature;
    words_ = {};
    const int type = in_.ConsumeIntegralInRange(DBUS_MESSAGE_TYPE_METHOD_CALL, DBUS_MESSAGE_TYPE_SIGNAL);
    if (in_.ConsumeBool()) {
      const Kind& kind = kKinds[in_.ConsumeIntegralInRange<size_t>(0, std::size(kKinds) - 1)];
      words_ = kind.words;
      signature = kind.signature;
      // Now and then an argument more than the kind has.
      if (in_.ConsumeIntegralInRange(0, 7) == 0) signature += randomType(1);
      m = start(kind.type, peer, kind.path ? kind.path : pick(kPaths), kind.interface, kind.member);
    } else {
      signature = in_.ConsumeBool() ? pick(kShapes) : randomTypes(3);
      m = start(type, peer, pick(kPaths), in_.ConsumeBool() ? pick(kInterfaces) : nullptr, pick(kMembers));
    }
    if (in_.ConsumeIntegralInRange(0, 7) != 0) {
      const std::string sender = in_.ConsumeBool() && !peer.owner.empty() ? peer.owner : pick(kSenders);
      dbus_message_set_sender(m, sender.c_str());
    }
    if (in_.ConsumeBool()) dbus_message_set_destination(m, peer.name.c_str());
    dbus_message_set_serial(m, in_.ConsumeIntegralInRange<uint32_t>(1, UINT32_MAX));
    dbus_message_set_no_reply(m, in_.ConsumeBool());
    DBusMessageIter it;
    dbus_message_iter_init_append(m, &it);
    appendValues(&it, signature);
    return m;
  }

 private:
  struct Kind {
    int type;
    const char* path;  // null: any
    const char* interface;
    const char* member;
    const char* signature;
    std::vector<const char*> words;
  };
  static inline const Kind kKinds[] = {
      // What the colour scheme follows: the portal's signal and its answer to Read.
      {DBUS_MESSAGE_TYPE_SIGNAL, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
       "SettingChanged", "ssv", {"org.freedesktop.appearance", "color-scheme"}},
      {DBUS_MESSAGE_TYPE_METHOD_RETURN, nullptr, nullptr, nullptr, "v", {}},
      // What the status follows: the launcher's signal, the bus's, and the answers to GetAll and
      // GetAddress.
      {DBUS_MESSAGE_TYPE_SIGNAL, "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "PropertiesChanged", "sa{sv}as",
       {"org.a11y.Status", "IsEnabled"}},
      {DBUS_MESSAGE_TYPE_SIGNAL, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameOwnerChanged", "sss",
       {"org.a11y.Bus", "org.freedesktop.portal.Desktop", "org.a11y.atspi.Registry", ":1.50", ":1.51", ":1.99", ""}},
      {DBUS_MESSAGE_TYPE_METHOD_RETURN, nullptr, nullptr, nullptr, "a{sv}", {"IsEnabled", "ScreenReaderEnabled"}},
      {DBUS_MESSAGE_TYPE_METHOD_RETURN, nullptr, nullptr, nullptr, "s", {"unix:path=/nonexistent/bus", ""}},
      {DBUS_MESSAGE_TYPE_ERROR, nullptr, nullptr, nullptr, "", {}},
      // What the bridge hears: the registry's answer to Embed, and readers' calls.
      {DBUS_MESSAGE_TYPE_METHOD_RETURN, nullptr, nullptr, nullptr, "(so)",
       {":1.50", "org.a11y.atspi.Registry", "not a name!", "", "/org/a11y/atspi/accessible/root"}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Accessible", "GetRole", "", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Accessible", "GetChildren", "", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Accessible", "GetChildAtIndex", "i", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Accessible", "GetState", "", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Accessible", "GetAttributes", "", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, DBUS_INTERFACE_PROPERTIES, "Get", "ss",
       {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application", "org.a11y.atspi.Action", "Name", "Parent",
        "ChildCount", "Id", "NActions", "ToolkitName"}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, DBUS_INTERFACE_PROPERTIES, "GetAll", "s",
       {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application", "org.a11y.atspi.Action"}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, DBUS_INTERFACE_PROPERTIES, "Set", "ssv",
       {"org.a11y.atspi.Application", "Id", "org.a11y.atspi.Accessible", "Name"}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Component", "GetExtents", "u", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Component", "Contains", "iiu", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Action", "DoAction", "i", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Action", "GetName", "i", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, nullptr, "org.a11y.atspi.Application", "GetLocale", "u", {}},
      {DBUS_MESSAGE_TYPE_METHOD_CALL, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems", "", {}},
  };
  // Argument lists the clients read.
  static constexpr const char* kShapes[] = {"",    "(so)", "a{sv}", "v",   "ssv", "sss", "s",  "ss",
                                            "i",   "u",    "iiu",   "ii",  "uii", "sa{sv}as", "b", "sv"};

  // A message of `type` with the header fields that type has.
  DBusMessage* start(int type, const Peer& peer, const char* path, const char* interface, const char* member) {
    DBusMessage* m = nullptr;
    if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
      m = dbus_message_new_method_call(nullptr, path, interface, member ? member : pick(kMembers));
    } else if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
      m = dbus_message_new_signal(path, interface ? interface : pick(kInterfaces), member ? member : pick(kMembers));
    } else {
      m = dbus_message_new(type);
      if (type == DBUS_MESSAGE_TYPE_ERROR) dbus_message_set_error_name(m, pick(kErrors));
      dbus_message_set_reply_serial(m, replySerial(peer));
    }
    VE_FUZZ_CHECK(m != nullptr);
    return m;
  }

  template <size_t N>
  const char* pick(const char* const (&pool)[N]) {
    return pool[in_.ConsumeIntegralInRange<size_t>(0, N - 1)];
  }
  uint32_t replySerial(const Peer& peer) {
    if (!peer.calls.empty() && in_.ConsumeBool()) {
      return peer.calls[in_.ConsumeIntegralInRange<size_t>(0, peer.calls.size() - 1)];
    }
    return in_.ConsumeIntegralInRange<uint32_t>(1, 64);
  }
  std::string text() {
    if (!words_.empty() && in_.ConsumeBool()) return words_[in_.ConsumeIntegralInRange<size_t>(0, words_.size() - 1)];
    if (in_.ConsumeBool()) return pick(kWords);
    std::string s = in_.ConsumeRandomLengthString(40);
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
    return dbus_validate_utf8(s.c_str(), nullptr) ? s : std::string();
  }
  std::string path() {
    if (in_.ConsumeBool()) return pick(kPaths);
    const std::string s = "/" + text();
    return dbus_validate_path(s.c_str(), nullptr) ? s : "/";
  }

  // `count` random complete types, nested at most `depth` deep.
  std::string randomTypes(int depth) {
    std::string s;
    for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n) s += randomType(depth);
    return s;
  }
  std::string basicType() { return std::string(1, "ybnqiuxtdsog"[in_.ConsumeIntegralInRange(0, 11)]); }
  std::string randomType(int depth) {
    const int k = in_.ConsumeIntegralInRange(0, depth > 0 ? 15 : 11);
    if (k <= 11) return std::string(1, "ybnqiuxtdsog"[k]);
    if (k == 12) return "v";
    if (k == 13) return "a" + randomType(depth - 1);
    if (k == 14) {
      std::string members;
      for (int n = in_.ConsumeIntegralInRange(1, 3); n > 0; --n) members += randomType(depth - 1);
      return "(" + members + ")";
    }
    return "a{" + basicType() + randomType(depth - 1) + "}";
  }
  // A variant's content: mostly what the clients look for inside one.
  std::string variantType() {
    if (in_.ConsumeBool()) {
      static const char* const kInside[] = {"u", "i", "b", "s", "v", "(so)", "x"};
      return pick(kInside);
    }
    return randomType(2);
  }

  void appendValues(DBusMessageIter* it, const std::string& signature) {
    DBusSignatureIter type;
    if (signature.empty()) return;
    VE_FUZZ_CHECK(dbus_signature_validate(signature.c_str(), nullptr));
    dbus_signature_iter_init(&type, signature.c_str());
    do {
      appendValue(it, &type, 4);
    } while (dbus_signature_iter_next(&type));
  }
  void appendValue(DBusMessageIter* it, DBusSignatureIter* type, int depth) {
    const int code = dbus_signature_iter_get_current_type(type);
    DBusMessageIter inner;
    switch (code) {
      case DBUS_TYPE_ARRAY: {
        DBusSignatureIter element;
        dbus_signature_iter_recurse(type, &element);
        char* elementSignature = dbus_signature_iter_get_signature(&element);
        dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, elementSignature, &inner);
        for (int n = in_.ConsumeIntegralInRange(0, 3); n > 0; --n) appendValue(&inner, &element, depth - 1);
        dbus_message_iter_close_container(it, &inner);
        dbus_free(elementSignature);
        return;
      }
      case DBUS_TYPE_STRUCT:
      case DBUS_TYPE_DICT_ENTRY: {
        DBusSignatureIter member;
        dbus_signature_iter_recurse(type, &member);
        dbus_message_iter_open_container(it, code, nullptr, &inner);
        do {
          appendValue(&inner, &member, depth - 1);
        } while (dbus_signature_iter_next(&member));
        dbus_message_iter_close_container(it, &inner);
        return;
      }
      case DBUS_TYPE_VARIANT: {
        const std::string content = depth > 0 ? variantType() : "u";
        DBusSignatureIter contentType;
        dbus_signature_iter_init(&contentType, content.c_str());
        dbus_message_iter_open_container(it, DBUS_TYPE_VARIANT, content.c_str(), &inner);
        appendValue(&inner, &contentType, depth - 1);
        dbus_message_iter_close_container(it, &inner);
        return;
      }
      case DBUS_TYPE_STRING: {
        const std::string s = text();
        const char* c = s.c_str();
        dbus_message_iter_append_basic(it, code, &c);
        return;
      }
      case DBUS_TYPE_OBJECT_PATH: {
        const std::string s = path();
        const char* c = s.c_str();
        dbus_message_iter_append_basic(it, code, &c);
        return;
      }
      case DBUS_TYPE_SIGNATURE: {
        static const char* const kSignatures[] = {"", "s", "a{sv}", "(so)", "v", "u"};
        const char* c = pick(kSignatures);
        dbus_message_iter_append_basic(it, code, &c);
        return;
      }
      case DBUS_TYPE_BOOLEAN: {
        const dbus_bool_t b = in_.ConsumeBool();
        dbus_message_iter_append_basic(it, code, &b);
        return;
      }
      case DBUS_TYPE_DOUBLE: {
        const double d = fuzzing::awkwardDouble(in_);
        dbus_message_iter_append_basic(it, code, &d);
        return;
      }
      default: {
        // The integers: the low bytes of a 64-bit number, small ones (indices, enum values) likelier.
        const uint64_t v = in_.ConsumeBool() ? in_.ConsumeIntegralInRange<uint64_t>(0, 4) : in_.ConsumeIntegral<uint64_t>();
        dbus_message_iter_append_basic(it, code, &v);
        return;
      }
    }
  }

  FuzzedDataProvider& in_;
  std::vector<const char*> words_;  // what the strings of the message being made are likely to be
};

// ---- One run: three clients on the stand-in bus ---------------------------------------------

class Run {
 public:
  Run(StandInBus& bus, FuzzedDataProvider& in) : bus_(bus), in_(in), maker_(in) {
    // Who owns the services' names when each client asks; nobody, or another peer.
    for (const char* name : {kPortal, kLauncher, kRegistry}) {
      static const char* const kOwners[] = {"", ":1.50", ":1.51", ":1.52"};
      owners_[name] = kOwners[in_.ConsumeIntegralInRange(0, 3)];
    }
    ViewMetrics metrics;
    metrics.physicalSize = Size(200, 200);
    content_.setMetrics(metrics);
    showBanner(in_.ConsumeBool(), "Saved");
    tree_.setContent(&content_);

    scheme_ = std::make_unique<DesktopColorScheme>(bus_.address(), 0);
    peers_.push_back(take(kPortal, ":1.10"));
    status_ = std::make_unique<AtspiStatus>(bus_.address());
    peers_.push_back(take(kLauncher, ":1.11"));
    bridge_ = AtspiBridge::connect(bus_.address(), tree_, {"Fuzz", [] { return Offset(10, 20); }, [] { return 1.5; }});
    peers_.push_back(take(kRegistry, ":1.12"));
    VE_FUZZ_CHECK(scheme_->fd() >= 0 && status_->fd() >= 0 && bridge_ != nullptr);
    // The services answer what the clients ask at the start; later, only the input does.
    answering_ = true;
    for (size_t i = 0; i < peers_.size(); ++i) catchUp(i);
    frame();
    for (size_t i = 0; i < peers_.size(); ++i) catchUp(i);
    answering_ = false;
  }

  ~Run() {
    bridge_.reset();
    status_.reset();
    scheme_.reset();
    for (Peer& p : peers_) {
      dbus_connection_close(p.connection);
      dbus_connection_unref(p.connection);
    }
  }

  void play() {
    for (int n = 0; n < 48 && in_.remaining_bytes() > 0; ++n) {
      const int op = in_.ConsumeIntegralInRange(0, 9);
      if (op == 8) {
        frame();
        continue;
      }
      if (op == 9) {
        showBanner(in_.ConsumeBool(), in_.ConsumeRandomLengthString(16));
        frame();
        continue;
      }
      deliver(size_t(op % 3));
    }
  }

 private:
  // Sends one random message to a client and checks what it changed.
  void deliver(size_t index) {
    Peer& peer = peers_[index];
    DBusMessage* m = maker_.make(peer);
    const std::string sender = dbus_message_get_sender(m) ? dbus_message_get_sender(m) : "";
    const bool fromOwner = !peer.owner.empty() && sender == peer.owner;
    const bool fromBus = sender == kBus;
    followAnnouncement(peer, m);
    const Brightness brightness = scheme_->brightness();
    const bool enabled = status_->enabled();
    const std::string address = status_->busAddress();
    dbus_connection_send(peer.connection, m, nullptr);
    dbus_message_unref(m);
    catchUp(index);
    if (index == 0 && scheme_->brightness() != brightness) VE_FUZZ_CHECK(fromOwner);
    if (index == 1) {
      // The bus answers with an error for a launcher that is not there: then nothing is on.
      if (status_->enabled() != enabled) VE_FUZZ_CHECK(fromOwner || (fromBus && !status_->enabled()));
      if (status_->busAddress() != address) VE_FUZZ_CHECK(fromOwner || (fromBus && status_->busAddress().empty()));
    }
  }

  // A NameOwnerChanged from the bus, as the client follows it: the owner it announces.
  static void followAnnouncement(Peer& peer, DBusMessage* m) {
    const char* sender = dbus_message_get_sender(m);
    const char *name = nullptr, *before = nullptr, *after = nullptr;
    if (!sender || std::string(sender) != kBus || !dbus_message_is_signal(m, DBUS_INTERFACE_DBUS, "NameOwnerChanged") ||
        !dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before, DBUS_TYPE_STRING, &after,
                               DBUS_TYPE_INVALID) ||
        peer.watched != name) {
      return;
    }
    peer.owner = dbus_validate_bus_name(after, nullptr) ? after : "";
  }

  // The client that connected last, as the bus sees it.
  Peer take(const char* watched, const char* name) {
    DBusConnection* connection = nullptr;
    for (int i = 0; i < 1000 && !connection; ++i) {
      bus_.accept();
      connection = bus_.takeNew();
    }
    VE_FUZZ_CHECK(connection != nullptr);
    return Peer{connection, name, watched, owners_[watched], {}};
  }

  // Calls the client and turns every side until it answers: then it has handled all that was
  // sent to it before. A client that no longer answers is a finding.
  void catchUp(size_t index) {
    Peer& peer = peers_[index];
    DBusMessage* ping = dbus_message_new_method_call(peer.name.c_str(), "/org/example/Fuzz", "org.example.Fuzz", "Ping");
    dbus_message_set_sender(ping, kPinger);
    const uint32_t serial = ++pings_;
    dbus_message_set_serial(ping, serial);
    dbus_connection_send(peer.connection, ping, nullptr);
    dbus_message_unref(ping);
    bool answered = false;
    for (int turn = 0; turn < 2000 && !answered; ++turn) {
      for (size_t i = 0; i < peers_.size(); ++i) answered |= serve(i, index, serial);
      scheme_->dispatch();
      status_->dispatch();
      if (bridge_) bridge_->dispatch();
      if (!answered) {
        // Everything is in this process: a turn without news waits a moment for the kernel.
        pollfd p{scheme_->fd(), POLLIN, 0};
        poll(&p, 1, turn < 100 ? 0 : 1);
      }
    }
    VE_FUZZ_CHECK(answered);
  }

  // Reads what a client sent and answers as the bus (and, at the start, as the services);
  // true when it was the answer to ping `serial` from client `pinged`.
  bool serve(size_t index, size_t pinged, uint32_t serial) {
    Peer& peer = peers_[index];
    dbus_connection_read_write(peer.connection, 0);
    bool pong = false;
    while (DBusMessage* m = dbus_connection_pop_message(peer.connection)) {
      if (dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        peer.calls.push_back(dbus_message_get_serial(m));
        if (peer.calls.size() > 32) peer.calls.erase(peer.calls.begin());
        answer(peer, m);
      } else if (index == pinged && dbus_message_get_reply_serial(m) == serial) {
        pong = true;
      }
      dbus_message_unref(m);
    }
    return pong;
  }

  void answer(Peer& peer, DBusMessage* call) {
    const char* destination = dbus_message_get_destination(call);
    const bool toBus = destination && std::string(destination) == kBus;
    if (!toBus && !answering_) return;
    DBusMessage* reply = nullptr;
    if (toBus && dbus_message_is_method_call(call, DBUS_INTERFACE_DBUS, "Hello")) {
      reply = dbus_message_new_method_return(call);
      const char* name = peer.name.c_str();
      dbus_message_append_args(reply, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    } else if (toBus && dbus_message_is_method_call(call, DBUS_INTERFACE_DBUS, "GetNameOwner")) {
      const char* name = "";
      dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
      const auto owner = owners_.find(name);
      if (owner == owners_.end() || owner->second.empty()) {
        reply = dbus_message_new_error(call, DBUS_ERROR_NAME_HAS_NO_OWNER, "nobody");
      } else {
        reply = dbus_message_new_method_return(call);
        const char* unique = owner->second.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_STRING, &unique, DBUS_TYPE_INVALID);
      }
    } else if (toBus) {
      if (dbus_message_get_no_reply(call)) return;
      reply = dbus_message_new_method_return(call);
    } else if (peer.owner.empty()) {
      reply = dbus_message_new_error(call, DBUS_ERROR_SERVICE_UNKNOWN, "nobody");
      toBusReply(reply, peer);
      return send(peer, reply);
    } else {
      // The service's own answer, in the shape it has.
      reply = dbus_message_new_method_return(call);
      DBusMessageIter it, inner;
      dbus_message_iter_init_append(reply, &it);
      if (dbus_message_is_method_call(call, "org.freedesktop.portal.Settings", "Read")) {
        const uint32_t scheme = in_.ConsumeIntegralInRange<uint32_t>(0, 2);
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "u", &inner);
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_UINT32, &scheme);
        dbus_message_iter_close_container(&it, &inner);
      } else if (dbus_message_is_method_call(call, DBUS_INTERFACE_PROPERTIES, "GetAll")) {
        testing_support::appendStatusProperties(&it, in_.ConsumeBool());
      } else if (dbus_message_is_method_call(call, "org.a11y.Bus", "GetAddress")) {
        const char* address = "unix:path=/nonexistent/accessibility";
        dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &address);
      } else if (dbus_message_is_method_call(call, "org.a11y.atspi.Socket", "Embed")) {
        const char* name = peer.owner.c_str();
        const char* path = "/org/a11y/atspi/accessible/root";
        dbus_message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &inner);
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_STRING, &name);
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_OBJECT_PATH, &path);
        dbus_message_iter_close_container(&it, &inner);
      }
      dbus_message_set_sender(reply, peer.owner.c_str());
      return send(peer, reply);
    }
    toBusReply(reply, peer);
    send(peer, reply);
  }
  static void toBusReply(DBusMessage* reply, const Peer& peer) {
    dbus_message_set_sender(reply, kBus);
    dbus_message_set_destination(reply, peer.name.c_str());
  }
  static void send(Peer& peer, DBusMessage* m) {
    dbus_connection_send(peer.connection, m, nullptr);
    dbus_message_unref(m);
  }

  // The engine's frame: tasks (actions readers asked for), then build, layout and semantics.
  void frame() {
    loop_.runTurn();
    Rect dirty;
    content_.paint(pixels_, &dirty);
    if (bridge_) bridge_->flush();
  }

  void showBanner(bool banner, const std::string& text) {
    std::vector<ComponentRef> rows;
    rows.push_back(Semantics::container({.label = "Title", .header = true}, make<SizedBox>(200.0, 40.0)));
    rows.push_back(make<Semantics>(SemanticsProperties{.label = "Press", .button = true, .enabled = true},
                                   [this] { ++presses_; }, make<SizedBox>(100.0, 40.0)));
    if (banner) {
      rows.push_back(Semantics::container(
          {.liveRegion = true}, make<Semantics>(SemanticsProperties{.label = text}, make<SizedBox>(200.0, 40.0))));
    }
    content_.binding().attachRootComponent(
        make<Column>(std::move(rows), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}));
  }

  StandInBus& bus_;
  FuzzedDataProvider& in_;
  MessageMaker maker_;
  std::map<std::string, std::string> owners_;
  std::vector<Peer> peers_;  // the colour scheme's, the status's and the bridge's
  bool answering_ = false;
  uint32_t pings_ = 0x40000000;
  int presses_ = 0;
  EventLoop loop_{std::make_unique<FakeClock>()};
  TextResources text_;
  BindingContent content_{loop_, text_};
  PixelBuffer pixels_;
  AccessibilityBridge tree_{loop_};
  std::unique_ptr<DesktopColorScheme> scheme_;
  std::unique_ptr<AtspiStatus> status_;
  std::unique_ptr<AtspiBridge> bridge_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static StandInBus* bus = new StandInBus();
  FuzzedDataProvider in(data, size);
  Run run(*bus, in);
  run.play();
  return 0;
}
