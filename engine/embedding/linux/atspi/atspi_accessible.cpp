// The interfaces every object has (Accessible), the application object's (Application), and
// the cache readers may ask for.
#include <algorithm>
#include <map>

#include "engine/embedding/linux/atspi/atspi_answer.h"
#include "engine/embedding/linux/atspi/atspi_values.h"

namespace ve::atspi {

// Turns an object path into what the other methods take: a null node for the application,
// otherwise the tree's node. The application is found even when there is no tree; a node's path
// then finds nothing.
bool Objects::find(std::string_view path, bool* application, const SemanticsNode** node) const {
  *application = path == kApplicationPath;
  *node = nullptr;
  if (*application) return true;
  const SemanticsId id = idOfPath(path);
  if (id == kNoSemanticsId || !tree_) return false;
  *node = tree_->find(id);
  // The path may be well formed and still name a node that has since left the tree.
  return *node != nullptr;
}

void Objects::putRefTo(DBusMessageIter* it, const std::string& path) const { putRef(it, busName_, path); }

// The application bears the window's name, and so does a root node that has no name of its own.
// Other nodes may answer with an empty name.
std::string Objects::nameOf(const SemanticsNode* node) const {
  if (!node) return window_.name;
  std::string name = AccessibilityBridge::nameOf(*node);
  if (name.empty() && node->id == tree_->rootId()) return window_.name;
  return name;
}

// A non-null node came from tree_, so tree_ is used here without a test; only the application can
// be asked about when there is no tree.
Role Objects::roleOf(const SemanticsNode* node) const {
  return node ? atspi::roleOf(tree_->roleOf(*node)) : Role::application;
}

// The application's only child is the tree's root, or it has none while there is no root. This has
// to agree with putParent() and indexInParent(), or readers walking up and down would see two
// different trees.
std::vector<SemanticsId> Objects::childrenOf(const SemanticsNode* node) const {
  if (node) return node->children;
  const SemanticsNode* r = root();
  return r ? std::vector<SemanticsId>{r->id} : std::vector<SemanticsId>{};
}

// Going up, a node leads to its parent node, the root to the application, and the application to
// the desktop reference, which lies outside this process.
void Objects::putParent(DBusMessageIter* it, const SemanticsNode* node) const {
  if (!node) return putRef(it, desktopName_, desktopPath_);
  if (node->parent == kNoSemanticsId) return putRefTo(it, kApplicationPath);
  putRefTo(it, pathOf(node->parent));
}

// The application gets -1, as its place in the desktop is not known here. A node without a parent
// in the tree gets 0, being the application's single child. For parent children {7, 9, 12}, node 9
// gives 1.
int Objects::indexInParent(const SemanticsNode* node) const {
  if (!node) return -1;
  const SemanticsNode* parent = tree_->find(node->parent);
  if (!parent) return 0;
  const auto it = std::find(parent->children.begin(), parent->children.end(), node->id);
  return it == parent->children.end() ? -1 : int(it - parent->children.begin());
}

StateSet Objects::statesOf(const SemanticsNode* node) const {
  if (!node) return {};
  return atspi::statesOf(*node, node->id == tree_->rootId(), node->id == tree_->focus());
}

// Action is listed only for nodes that can be tapped, the same condition hasTarget() applies to
// Target::tappableNode, so a reader is not offered an interface whose calls would be refused.
std::vector<const char*> Objects::interfacesOf(const SemanticsNode* node) const {
  if (!node) return {kAccessible, kApplication};
  if (node->canTap) return {kAccessible, kComponent, kAction};
  return {kAccessible, kComponent};
}

namespace {

// What the cache's GetItems answers with: path, application, parent, index, child count,
// interfaces, name, role, description, states.
constexpr char kCacheItemSignature[] = "((so)(so)(so)iiassusau)";

// Serves both the plain and the localized name, so the two are the same text.
Answered answerRoleName(const Call& c) {
  putString(c.out, roleNameOf(c.objects.roleOf(c.node)));
  return Answered::yes;
}

// answerCall() has matched the arguments with the row's signature and the object with its target
// before a function here runs. Rows for Target::any also get the application, so c.node may be
// null and is handed to Objects methods that accept that.
const Method kAccessibleMethods[] = {
    {kAccessible, "GetRole", "", Target::any,
     [](const Call& c) {
       putUint(c.out, uint32_t(c.objects.roleOf(c.node)));
       return Answered::yes;
     }},
    {kAccessible, "GetRoleName", "", Target::any, &answerRoleName},
    {kAccessible, "GetLocalizedRoleName", "", Target::any, &answerRoleName},
    {kAccessible, "GetState", "", Target::any,
     [](const Call& c) {
       const StateSet states = c.objects.statesOf(c.node);
       // The state set travels as an array of exactly two 32-bit words, low word first.
       putContainer(c.out, DBUS_TYPE_ARRAY, "u", [&](DBusMessageIter* array) {
         putUint(array, states.words[0]);
         putUint(array, states.words[1]);
       });
       return Answered::yes;
     }},
    {kAccessible, "GetAttributes", "", Target::any,
     [](const Call& c) {
       // The application has no attributes, so it answers with an empty dictionary instead of an
       // error.
       const auto attributes = c.node ? attributesOf(*c.node) : std::map<std::string, std::string>{};
       putContainer(c.out, DBUS_TYPE_ARRAY, "{ss}", [&](DBusMessageIter* array) {
         for (const auto& attribute : attributes) {
           // D-Bus wants a null signature for dictionary entries and structs; their types follow
           // from what is appended.
           putContainer(array, DBUS_TYPE_DICT_ENTRY, nullptr, [&](DBusMessageIter* entry) {
             putString(entry, attribute.first);
             putString(entry, attribute.second);
           });
         }
       });
       return Answered::yes;
     }},
    {kAccessible, "GetChildren", "", Target::any,
     [](const Call& c) {
       putContainer(c.out, DBUS_TYPE_ARRAY, "(so)", [&](DBusMessageIter* array) {
         for (SemanticsId child : c.objects.childrenOf(c.node)) c.objects.putRefTo(array, pathOf(child));
       });
       return Answered::yes;
     }},
    {kAccessible, "GetChildAtIndex", "i", Target::any,
     [](const Call& c) {
       int32_t index = 0;
       if (!c.args(DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) return Answered::invalidArgs;
       const std::vector<SemanticsId> children = c.objects.childrenOf(c.node);
       // An index out of range is answered with the null reference, not an error: with three
       // children, both -1 and 3 get it. The sign is tested first, as a negative index cast to
       // size_t would become huge.
       if (index >= 0 && size_t(index) < children.size()) {
         c.objects.putRefTo(c.out, pathOf(children[size_t(index)]));
       } else {
         c.objects.putNull(c.out);
       }
       return Answered::yes;
     }},
    {kAccessible, "GetIndexInParent", "", Target::any,
     [](const Call& c) {
       putInt(c.out, c.objects.indexInParent(c.node));
       return Answered::yes;
     }},
    {kAccessible, "GetRelationSet", "", Target::any,
     [](const Call& c) {
       // The array is opened and closed even when empty, so that the reply still has the type
       // readers expect.
       putContainer(c.out, DBUS_TYPE_ARRAY, "(ua(so))", [](DBusMessageIter*) {});
       return Answered::yes;
     }},
    {kAccessible, "GetApplication", "", Target::any,
     [](const Call& c) {
       c.objects.putRefTo(c.out, kApplicationPath);
       return Answered::yes;
     }},
    {kAccessible, "GetInterfaces", "", Target::any,
     [](const Call& c) {
       putContainer(c.out, DBUS_TYPE_ARRAY, "s", [&](DBusMessageIter* array) {
         for (const char* i : c.objects.interfacesOf(c.node)) putString(array, i);
       });
       return Answered::yes;
     }},
    {kApplication, "GetLocale", "u", Target::application,
     [](const Call& c) {
       putString(c.out, "");
       return Answered::yes;
     }},
    // Readers ask each object for what they need; nothing is pushed into their caches.
    {kCache, "GetItems", "", Target::cache,
     [](const Call& c) {
       putContainer(c.out, DBUS_TYPE_ARRAY, kCacheItemSignature, [](DBusMessageIter*) {});
       return Answered::yes;
     }},
};

}  // namespace

std::span<const Method> accessibleMethods() { return kAccessibleMethods; }

}  // namespace ve::atspi
