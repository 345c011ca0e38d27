/*
 * Connects the accessibility tree to readers on a D-Bus connection. Incoming calls go through
 * Handler to atspi::answerCall(); tree changes go through changed(), which turns them into events
 * that send() emits as signals. The owner has to keep calling dispatch() or flush(), since these
 * register with the registry and take the first picture of the tree. Either side can end first:
 * tree_ becomes null when the tree goes and bus_ when the connection closes, so methods test them
 * before use.
 */
#include "engine/embedding/linux/atspi/atspi_bridge.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <string>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/linux/atspi/atspi_answer.h"
#include "engine/embedding/linux/atspi/atspi_values.h"
#include "engine/embedding/linux/dbus/bus_connection.h"

namespace ve {
namespace {

constexpr char kSocket[] = "org.a11y.atspi.Socket";
constexpr char kAccessiblePrefix[] = "/org/a11y/atspi/accessible";
constexpr char kRegistryName[] = "org.a11y.atspi.Registry";
constexpr char kRegistryRoot[] = "/org/a11y/atspi/accessible/root";
// How long the bridge's end waits for the bus to take its Unembed.
constexpr int kUnembedFlushMs = 200;

}  // namespace

// ---- Answering ----------------------------------------------------------------------------

struct AtspiBridge::Handler {
  // Called by libdbus as a plain function pointer; self is the bridge given at registration.
  static DBusHandlerResult message(DBusConnection*, DBusMessage* m, void* self) {
    auto& b = *static_cast<AtspiBridge*>(self);
    // Signals and replies are left for the connection's other handlers.
    if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char* path = dbus_message_get_path(m);
    // Made anew for each call, as it holds references to the bridge's members and the current
    // tree_, which may have become null since the last one.
    const atspi::Objects objects(b.tree_, b.busName(), b.window_, b.desktopName_, b.desktopPath_);
    DBusMessage* reply = atspi::answerCall(m, path ? path : "", objects, b.tree_);
    if (!reply) reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_METHOD, "no such method");
    // Making even the error failed, so memory is short; this result asks libdbus to try the
    // message again later.
    if (!reply) return DBUS_HANDLER_RESULT_NEED_MEMORY;
    if (!dbus_message_get_no_reply(m)) b.bus_->send(reply);
    dbus_message_unref(reply);
    return DBUS_HANDLER_RESULT_HANDLED;
  }
};

bool AtspiBridge::registryAnswered(DBusMessage* m) {
  if (!bus_->isReplyTo(m, embedSerial_, kRegistryName)) return false;
  embedSerial_ = 0;
  // The desktop's reference: a name readers can call (the registry's) and its path. Anything
  // else keeps the registry's root.
  DBusMessageIter it, s;
  const char* name = nullptr;
  const char* path = nullptr;
  // The signature is checked before anything is read, so both values are sure to be strings. An
  // error reply does not match and leaves the desktop reference as it was, but still counts as the
  // awaited answer.
  if (dbus_message_has_signature(m, "(so)") && dbus_message_iter_init(m, &it)) {
    dbus_message_iter_recurse(&it, &s);
    dbus_message_iter_get_basic(&s, &name);
    dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &path);
    if (dbus_validate_bus_name(name, nullptr) && dbus_validate_path(path, nullptr)) {
      // Copied into the members, as name and path point into the message and end with it.
      desktopName_ = name;
      desktopPath_ = path;
    }
  }
  return true;
}

// ---- Connection and events ------------------------------------------------------------------

std::unique_ptr<AtspiBridge> AtspiBridge::connect(const std::string& address, AccessibilityBridge& tree,
                                                  Window window) {
  std::unique_ptr<BusConnection> bus = BusConnection::open(address);
  if (!bus) return nullptr;
  std::unique_ptr<AtspiBridge> bridge(new AtspiBridge(std::move(bus), tree, std::move(window)));
  // A constructor cannot return failure, so it signals one by leaving bus_ empty.
  if (!bridge->bus_) return nullptr;
  return bridge;
}

AtspiBridge::AtspiBridge(std::unique_ptr<BusConnection> bus, AccessibilityBridge& tree, Window window)
    : BusClient(std::move(bus)), tree_(&tree), window_(std::move(window)) {
  static const DBusObjectPathVTable vtable = {nullptr, &Handler::message, nullptr, nullptr, nullptr, nullptr};
  DBusConnection* connection = bus_->raw();
  // A fallback handler also gets the calls for paths below its prefix, so nodes can come and go
  // without being registered one by one. The cache lies outside that prefix and needs its own
  // entry.
  if (!dbus_connection_register_fallback(connection, kAccessiblePrefix, &vtable, this) ||
      !dbus_connection_register_object_path(connection, atspi::kCachePath, &vtable, this)) {
    bus_.reset();
    return;
  }
  bus_->addHandler([this](DBusMessage* m) { return registryAnswered(m); });
  bus_->watchName(kRegistryName);
  // Set before activate(), so changes that follow activation find a listener. The second function
  // runs when the tree ends: it drops the pointer, after which nothing here may touch the tree,
  // and forgets the known nodes.
  tree_->setListener([this](const AccessibilityChanges& changes) { changed(changes); },
                     [this] {
                       tree_ = nullptr;
                       known_.clear();
                     });
  tree_->activate();
}

AtspiBridge::~AtspiBridge() {
  // The listener's functions hold this, so they are removed before the bridge goes. When the tree
  // has ended first, there is nothing to detach.
  if (tree_) {
    tree_->setListener(nullptr);
    tree_->deactivate();
  }
  // Only a bridge that has embedded itself on a bus that is still connected has something to take
  // back.
  if (!bus_ || !embedded_ || !bus_->connected()) return;
  if (DBusMessage* unembed = dbus_message_new_method_call(kRegistryName, kRegistryRoot, kSocket, "Unembed")) {
    DBusMessageIter it;
    dbus_message_iter_init_append(unembed, &it);
    atspi::putRef(&it, busName(), atspi::kApplicationPath);
    // Nobody will be here to read an answer, so the registry is told not to send one.
    dbus_message_set_no_reply(unembed, TRUE);
    bus_->send(unembed);
    dbus_message_unref(unembed);
  }
  // A bus that does not read gets a moment, not the program's end.
  bus_->flush(kUnembedFlushMs);
}

void AtspiBridge::embed() {
  // Registers with the registry, once the bus has given us our name; its reply (the desktop,
  // our parent) is read when it comes.
  embedded_ = true;
  if (DBusMessage* call = dbus_message_new_method_call(kRegistryName, kRegistryRoot, kSocket, "Embed")) {
    DBusMessageIter it;
    dbus_message_iter_init_append(call, &it);
    atspi::putRef(&it, busName(), atspi::kApplicationPath);
    // The serial is kept so that registryAnswered() can tell this call's reply from other
    // messages.
    embedSerial_ = bus_->send(call);
    dbus_message_unref(call);
  }
}

// Returns a reference, so the case without a bus needs a string that outlives the call.
const std::string& AtspiBridge::busName() const {
  static const std::string none;
  return bus_ ? bus_->uniqueName() : none;
}

// Messages are handled first, as they may bring the bus name that flush() waits for before
// embedding.
void AtspiBridge::dispatch() {
  if (!bus_) return;
  bus_->dispatch();
  flush();
}

void AtspiBridge::flush() {
  if (!bus_) return;
  // Runs at most once, since embed() sets embedded_; seeding is tried again at each flush until
  // the tree is there.
  if (!embedded_ && bus_->registered()) embed();
  if (!seeded_) seed();
  // What the socket did not take goes when the owner's wait finds it writable. A closed bus
  // would make every wait return at once.
  if (!bus_->connected()) bus_.reset();
}

// Takes the starting point that later changes are held against: the nodes and the focus as they
// are now. Without a tree it leaves seeded_ false, so a later call tries again.
void AtspiBridge::seed() {
  if (!tree_ || !tree_->tree()) return;
  known_ = atspi::knownNodesOf(*tree_->tree());
  focus_ = tree_->focus();
  seeded_ = true;
}

void AtspiBridge::changed(const AccessibilityChanges& changes) {
  if (!tree_ || !bus_) return;
  if (!seeded_) seed();
  // The functions look nodes up in the live tree and hold this, so the view must not be kept
  // beyond this call.
  const atspi::TreeView view{[this](SemanticsId id) { return tree_->find(id); },
                             [this](SemanticsId id) { return tree_->announcementOf(id); }};
  for (const atspi::Event& event : atspi::eventsFor(changes, known_, view, focus_)) send(event);
}

void AtspiBridge::send(const atspi::Event& event) {
  // Before the registry has heard of us, nobody reads our events.
  if (!embedded_) return;
  // Each signal has the same body, in this order: detail text, two integers, one variant and a
  // dictionary, which is siiva{sv} as a D-Bus signature. Readers expect all five, so parts without
  // content are still written.
  DBusMessage* signal =
      dbus_message_new_signal(event.path.c_str(), event.interface.c_str(), event.member.c_str());
  if (!signal) return;
  DBusMessageIter it;
  dbus_message_iter_init_append(signal, &it);
  atspi::putString(&it, event.detail);
  atspi::putInt(&it, event.detail1);
  atspi::putInt(&it, event.detail2);
  switch (event.value) {
    case atspi::Event::Value::none:
      // The variant cannot be left out, so an event without a value carries the integer 0.
      atspi::putContainer(&it, DBUS_TYPE_VARIANT, "i", [](DBusMessageIter* v) { atspi::putInt(v, 0); });
      break;
    case atspi::Event::Value::text:
      atspi::putContainer(&it, DBUS_TYPE_VARIANT, "s",
                          [&](DBusMessageIter* v) { atspi::putString(v, event.text); });
      break;
    case atspi::Event::Value::object:
      // For this kind event.text holds an object path, which is sent together with our bus name so
      // that readers can call the object.
      atspi::putContainer(&it, DBUS_TYPE_VARIANT, "(so)",
                          [&](DBusMessageIter* v) { atspi::putRef(v, busName(), event.text); });
      break;
  }
  atspi::putContainer(&it, DBUS_TYPE_ARRAY, "{sv}", [](DBusMessageIter*) {});
  bus_->send(signal);
  // Sending does not take over the message, so our own reference is given up here.
  dbus_message_unref(signal);
}

}  // namespace ve
