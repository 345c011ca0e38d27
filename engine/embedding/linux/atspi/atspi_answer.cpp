/*
 * Turns a D-Bus method call into a reply, an error message or null. answerCall() looks up the row
 * for the interface and method, resolves the path to an object, checks that the object has the
 * method, and lets the row's function append to the reply. The caller owns the returned message
 * and has to unref it; null leaves the choice of error to the caller.
 */
#include "engine/embedding/linux/atspi/atspi_answer.h"

#include <map>
#include <utility>

namespace ve::atspi {
namespace {

// Every interface's rows by (interface, method).
const Method* findMethod(std::string_view interface, std::string_view member) {
  // Built once, at the first call. The keys are views and the values pointers into the tables,
  // which therefore must have static storage.
  static const auto* const table = [] {
    // Kept for the process's life: no destructor runs at its end.
    auto* t = new std::map<std::pair<std::string_view, std::string_view>, const Method*>();
    for (auto rows : {accessibleMethods(), componentMethods(), actionMethods(), propertiesMethods()}) {
      for (const Method& m : rows) t->emplace(std::make_pair(std::string_view(m.interface), m.member), &m);
    }
    return t;
  }();
  const auto it = table->find({interface, member});
  return it == table->end() ? nullptr : it->second;
}

}  // namespace

// A null node stands for the application here, so callers must rule out unknown objects first, as
// answerCall() does through find().
bool hasTarget(Target target, const SemanticsNode* node) {
  switch (target) {
    case Target::any: return true;
    case Target::application: return !node;
    case Target::node: return node != nullptr;
    case Target::tappableNode: return node && node->canTap;
    case Target::cache: return false;  // only on the cache's own path
  }
  return false;
}

DBusMessage* answerCall(DBusMessage* m, std::string_view path, const Objects& objects, AccessibilityBridge* tree) {
  const char* interface = dbus_message_get_interface(m);
  const char* member = dbus_message_get_member(m);
  // A call may come without an interface, and a string_view must not be made from a null pointer.
  const Method* method = findMethod(interface ? interface : "", member ? member : "");
  // Arguments are checked before one is read, whatever the object.
  if (method && !dbus_message_has_signature(m, method->signature)) {
    return dbus_message_new_error(m, DBUS_ERROR_INVALID_ARGS, "invalid arguments");
  }
  bool application = false;
  const SemanticsNode* node = nullptr;
  // The cache has a path but is no object, so it skips find() and accepts only rows meant for it;
  // elsewhere hasTarget() refuses those rows.
  if (path == kCachePath) {
    if (!method || method->target != Target::cache) return nullptr;
  } else if (!objects.find(path, &application, &node)) {
    return dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_OBJECT, "no such object");
  } else if (!method || !hasTarget(method->target, node)) {
    return nullptr;
  }
  DBusMessage* reply = dbus_message_new_method_return(m);
  if (!reply) return nullptr;
  DBusMessageIter out;
  dbus_message_iter_init_append(reply, &out);
  // The function appends straight to the reply, so after a failure the reply may be half written:
  // it is dropped and a fresh error message takes its place.
  const Answered answered = method->answer(Call{m, objects, node, tree, &out});
  if (answered == Answered::yes) return reply;
  dbus_message_unref(reply);
  switch (answered) {
    case Answered::invalidArgs: return dbus_message_new_error(m, DBUS_ERROR_INVALID_ARGS, "invalid arguments");
    case Answered::unknownProperty: return dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
    case Answered::readOnly: return dbus_message_new_error(m, DBUS_ERROR_PROPERTY_READ_ONLY, "read-only property");
    case Answered::yes: break;
  }
  return nullptr;
}

}  // namespace ve::atspi
