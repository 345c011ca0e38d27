// What can be done to a node (Action): a node that can be tapped has one action, "click".
#include "engine/embedding/linux/atspi/atspi_answer.h"
#include "engine/embedding/linux/atspi/atspi_values.h"

namespace ve::atspi {
namespace {

// Shared by GetActions and the name calls, so both give the action the same name.
constexpr char kClick[] = "click";

// The action's name (GetName, GetLocalizedName), or its empty description or key binding.
Answered answerActionText(const Call& c, bool name) {
  // An index other than 0 is not an error: it gets an empty text, like the fields the action
  // leaves empty. Only arguments that cannot be read give invalidArgs.
  int32_t index = 0;
  if (!c.args(DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) return Answered::invalidArgs;
  putString(c.out, index == 0 && name ? kClick : "");
  return Answered::yes;
}

// Each row requires a tappable node, so c.node is never null in these functions.
const Method kActionMethods[] = {
    {kAction, "GetActions", "", Target::tappableNode,
     [](const Call& c) {
       // One struct for the one action: its name, then the empty description and key binding,
       // agreeing with what answerActionText() gives for index 0.
       putContainer(c.out, DBUS_TYPE_ARRAY, "(sss)", [&](DBusMessageIter* array) {
         putContainer(array, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
           putString(s, kClick);
           putString(s, "");
           putString(s, "");
         });
       });
       return Answered::yes;
     }},
    {kAction, "DoAction", "i", Target::tappableNode,
     [](const Call& c) {
       int32_t index = 0;
       if (!c.args(DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) return Answered::invalidArgs;
       // The tests run left to right, so invoke() is reached only for index 0 and while the
       // engine's tree is there. Otherwise the reader gets a normal reply holding false.
       putBool(c.out, index == 0 && c.tree && c.tree->invoke(c.node->id));
       return Answered::yes;
     }},
    {kAction, "GetName", "i", Target::tappableNode, [](const Call& c) { return answerActionText(c, true); }},
    {kAction, "GetLocalizedName", "i", Target::tappableNode, [](const Call& c) { return answerActionText(c, true); }},
    {kAction, "GetDescription", "i", Target::tappableNode, [](const Call& c) { return answerActionText(c, false); }},
    {kAction, "GetKeyBinding", "i", Target::tappableNode, [](const Call& c) { return answerActionText(c, false); }},
};

}  // namespace

std::span<const Method> actionMethods() { return kActionMethods; }

}  // namespace ve::atspi
