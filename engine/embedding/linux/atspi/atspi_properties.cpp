// The objects' properties (org.freedesktop.DBus.Properties): one row per interface and name.
#include <string>

#include "engine/embedding/linux/atspi/atspi_answer.h"
#include "engine/embedding/linux/atspi/atspi_values.h"

namespace ve::atspi {
namespace {

using namespace std::string_view_literals;

// Shared by the rows whose value is an empty string, so readers get an answer rather than an
// unknown property.
void writeEmpty(const Call&, DBusMessageIter* v) { putString(v, ""); }

// A row holds interface, name, value signature, the objects it applies to and the function that
// writes the value. Get and GetAll both read this table, so a new property needs just a row here.
// Writers for Target::any must cope with a null node, which stands for the application object.
const Property kPropertyRows[] = {
    {kAccessible, "Name", "s", Target::any,
     [](const Call& c, DBusMessageIter* v) { putString(v, c.objects.nameOf(c.node)); }},
    {kAccessible, "Description", "s", Target::any, &writeEmpty},
    {kAccessible, "Parent", "(so)", Target::any,
     [](const Call& c, DBusMessageIter* v) { c.objects.putParent(v, c.node); }},
    {kAccessible, "ChildCount", "i", Target::any,
     [](const Call& c, DBusMessageIter* v) { putInt(v, int32_t(c.objects.childrenOf(c.node).size())); }},
    {kAccessible, "Locale", "s", Target::any, &writeEmpty},
    {kAccessible, "AccessibleId", "s", Target::any,
     [](const Call& c, DBusMessageIter* v) { putString(v, c.node ? std::to_string(c.node->id) : ""); }},
    {kAccessible, "HelpText", "s", Target::any, &writeEmpty},
    {kApplication, "ToolkitName", "s", Target::application,
     [](const Call&, DBusMessageIter* v) { putString(v, "Vorna Engine"); }},
    {kApplication, "Version", "s", Target::application, [](const Call&, DBusMessageIter* v) { putString(v, "1.0"); }},
    {kApplication, "AtspiVersion", "s", Target::application,
     [](const Call&, DBusMessageIter* v) { putString(v, "2.1"); }},
    {kApplication, "Id", "i", Target::application, [](const Call&, DBusMessageIter* v) { putInt(v, 0); }},
    {kAction, "NActions", "i", Target::tappableNode, [](const Call&, DBusMessageIter* v) { putInt(v, 1); }},
};

// The variant is opened with the row's signature before the value is written, so the row's
// function must append exactly one value of that type.
void putPropertyValue(const Call& c, DBusMessageIter* it, const Property& p) {
  putContainer(it, DBUS_TYPE_VARIANT, p.signature, [&](DBusMessageIter* v) { p.write(c, v); });
}

const Method kPropertiesMethods[] = {
    {kProperties, "Get", "ss", Target::any,
     [](const Call& c) {
       const char* interface = nullptr;
       const char* name = nullptr;
       if (!c.args(DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
         return Answered::invalidArgs;
       }
       // Interface, name and kind of object must all match. A row meant for another kind of object
       // is passed over, so asking a node for ToolkitName ends as an unknown property. The
       // string_view makes the comparison go by text and not by pointer.
       for (const Property& p : kPropertyRows) {
         if (p.interface != std::string_view(interface) || p.name != std::string_view(name) ||
             !hasTarget(p.target, c.node)) {
           continue;
         }
         putPropertyValue(c, c.out, p);
         return Answered::yes;
       }
       return Answered::unknownProperty;
     }},
    {kProperties, "GetAll", "s", Target::any,
     [](const Call& c) {
       const char* interface = nullptr;
       if (!c.args(DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID)) return Answered::invalidArgs;
       // An interface without matching rows gives an empty array and still succeeds, unlike Get.
       putContainer(c.out, DBUS_TYPE_ARRAY, "{sv}", [&](DBusMessageIter* array) {
         for (const Property& p : kPropertyRows) {
           if (p.interface != std::string_view(interface) || !hasTarget(p.target, c.node)) continue;
           // libdbus wants a null signature for a dict entry; its types are already given by
           // "{sv}" on the array. The key must be written before the value.
           putContainer(array, DBUS_TYPE_DICT_ENTRY, nullptr, [&](DBusMessageIter* entry) {
             putString(entry, p.name);
             putPropertyValue(c, entry, p);
           });
         }
       });
       return Answered::yes;
     }},
    {kProperties, "Set", "ssv", Target::any,
     [](const Call& c) {
       // Readers set the application's Id, a 32-bit number; nothing else can be set.
       const char* interface = nullptr;
       const char* name = nullptr;
       // Reads the two strings only; the variant that follows is reached with an iterator below.
       if (!c.args(DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
         return Answered::invalidArgs;
       }
       // Checked before the value is looked at, so another property answers read-only whatever
       // type was sent.
       if (c.node || interface != std::string_view(kApplication) || name != "Id"sv) return Answered::readOnly;
       DBusMessageIter value, inner;
       // The iterator starts at the first argument; two steps pass the interface and the name and
       // land on the variant, and recursing opens it to show the type inside. Only that type
       // decides the answer.
       dbus_message_iter_init(c.message, &value);
       dbus_message_iter_next(&value);
       dbus_message_iter_next(&value);
       dbus_message_iter_recurse(&value, &inner);
       return dbus_message_iter_get_arg_type(&inner) == DBUS_TYPE_INT32 ? Answered::yes : Answered::invalidArgs;
     }},
};

}  // namespace

// The span points into a table with static storage, so it stays valid after the call.
std::span<const Method> propertiesMethods() { return kPropertiesMethods; }

}  // namespace ve::atspi
