/*
 * Answers assistive programs' AT-SPI calls over D-Bus from the engine's semantics tree, and sends
 * them signals when that tree changes. connect opens the bus and hooks up the callbacks and the
 * tree's listener; the owner then keeps calling dispatch and flush, which register with the
 * registry once the bus has named the connection. A call goes through handle to answer, which
 * reads the tree through a short-lived Answer. Changes go the other way: changed turns them into
 * events with the help of known_ and focus_, and send writes each out. Both ways share tree_,
 * which is null once the tree is gone.
 */
#include "engine/embedding/x11/atspi_bridge.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/x11/atspi_object.h"
#include "engine/embedding/x11/bus_connection.h"
#include "engine/text/utf8.h"

namespace ve {
namespace {

using namespace std::string_view_literals;

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr char kComponent[] = "org.a11y.atspi.Component";
constexpr char kAction[] = "org.a11y.atspi.Action";
constexpr char kApplication[] = "org.a11y.atspi.Application";
constexpr char kSocket[] = "org.a11y.atspi.Socket";
constexpr char kCache[] = "org.a11y.atspi.Cache";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kCachePath[] = "/org/a11y/atspi/cache";
// Stands for "no object" in replies, since a D-Bus object path cannot be empty.
constexpr char kNullPath[] = "/org/a11y/atspi/null";
constexpr char kAccessiblePrefix[] = "/org/a11y/atspi/accessible";
constexpr char kRegistryName[] = "org.a11y.atspi.Registry";
constexpr char kRegistryRoot[] = "/org/a11y/atspi/accessible/root";
constexpr char kClick[] = "click";
// What the cache's GetItems answers with: path, application, parent, index, child count,
// interfaces, name, role, description, states.
constexpr char kCacheItemSignature[] = "((so)(so)(so)iiassusau)";

// The values are those on the wire: a caller's number is cast straight to this type, so it may be
// none of the three. Such a number, 7 for instance, matches neither the screen nor the parent case
// and is treated like window.
enum class CoordType : uint32_t { screen = 0, window = 1, parent = 2 };
constexpr uint32_t kLayerWidget = 3;
// How long the bridge's end waits for the bus to take its Unembed.
constexpr int kUnembedFlushMs = 200;

// ---- Writing D-Bus values ------------------------------------------------------------------

void atspiAppendUtf8(std::string& out, char32_t c) {
  // Six bits go into each trailing byte and the rest into the first. U+FFFD takes the three-byte
  // branch: 0xE0 | 0xF, 0x80 | 0x3F and 0x80 | 0x3D give EF BF BD. Surrogates are not filtered out
  // here; putString validates the result.
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The program's text may hold anything, and libdbus ends the process on a string that is not
// UTF-8: what is not goes out as U+FFFD.
void putString(DBusMessageIter* it, const std::string& s) {
  // Declared outside the branch because c may point into it until the append at the end.
  std::string repaired;
  // Read as a C string from here on, so text behind an embedded NUL is not sent: "ab", NUL, "cd"
  // goes out as "ab".
  const char* c = s.c_str();
  if (!dbus_validate_utf8(c, nullptr)) {
    std::vector<char32_t> codePoints;
    decodeUtf8(std::string_view(c), codePoints);
    for (char32_t cp : codePoints) atspiAppendUtf8(repaired, cp);
    // Checked a second time, because decoded code points may still encode to something D-Bus
    // refuses. Then an empty string goes out, which costs the text but not the process.
    c = dbus_validate_utf8(repaired.c_str(), nullptr) ? repaired.c_str() : "";
  }
  dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &c);
}
void putInt(DBusMessageIter* it, int32_t v) { dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &v); }
void putUint(DBusMessageIter* it, uint32_t v) { dbus_message_iter_append_basic(it, DBUS_TYPE_UINT32, &v); }
void putBool(DBusMessageIter* it, bool v) {
  // libdbus reads a 32-bit dbus_bool_t through the pointer; the address of a C++ bool would give
  // it too few bytes.
  dbus_bool_t b = v ? TRUE : FALSE;
  dbus_message_iter_append_basic(it, DBUS_TYPE_BOOLEAN, &b);
}
// Writes the (so) pair AT-SPI uses to name an object. The path is appended as it stands, without
// putString's repair, so it must already be a valid object path.
void putRef(DBusMessageIter* it, const std::string& name, const std::string& path) {
  DBusMessageIter s;
  dbus_message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
  putString(&s, name);
  const char* p = path.c_str();
  dbus_message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &p);
  dbus_message_iter_close_container(it, &s);
}
template <typename F>
void putContainer(DBusMessageIter* it, int type, const char* signature, F fill) {
  // fill may write only to the inner iterator, as the outer one is not usable until the container
  // is closed. For arrays and variants the signature must match what fill writes; structs and dict
  // entries take null.
  DBusMessageIter inner;
  dbus_message_iter_open_container(it, type, signature, &inner);
  fill(&inner);
  dbus_message_iter_close_container(it, &inner);
}
void putInts(DBusMessageIter* it, std::initializer_list<int32_t> values) {
  putContainer(it, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
    for (int32_t v : values) putInt(s, v);
  });
}

// Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11 and -10.5 becomes -11.
int32_t pixels(double v) { return int32_t(std::lround(v)); }

// What each method the bridge answers takes, as readers call it; a call with anything else is
// refused before an argument is read.
struct AtspiCallShape {
  const char* interface;
  const char* method;
  const char* signature;
};
// Handler::answer relies on these shapes, as when it steps to the third argument of Set without
// looking whether there is one. A new method that reads arguments needs its row here.
constexpr AtspiCallShape kAtspiCallShapes[] = {
    {kProperties, "Get", "ss"},
    {kProperties, "GetAll", "s"},
    {kProperties, "Set", "ssv"},
    {kCache, "GetItems", ""},
    {kAccessible, "GetRole", ""},
    {kAccessible, "GetRoleName", ""},
    {kAccessible, "GetLocalizedRoleName", ""},
    {kAccessible, "GetState", ""},
    {kAccessible, "GetAttributes", ""},
    {kAccessible, "GetChildren", ""},
    {kAccessible, "GetChildAtIndex", "i"},
    {kAccessible, "GetIndexInParent", ""},
    {kAccessible, "GetRelationSet", ""},
    {kAccessible, "GetApplication", ""},
    {kAccessible, "GetInterfaces", ""},
    {kApplication, "GetLocale", "u"},
    {kComponent, "GetExtents", "u"},
    {kComponent, "GetPosition", "u"},
    {kComponent, "GetSize", ""},
    {kComponent, "Contains", "iiu"},
    {kComponent, "GetAccessibleAtPoint", "iiu"},
    {kComponent, "GetLayer", ""},
    {kComponent, "GetMDIZOrder", ""},
    {kComponent, "GetAlpha", ""},
    {kComponent, "GrabFocus", ""},
    {kComponent, "ScrollTo", "u"},
    {kComponent, "ScrollToPoint", "uii"},
    {kAction, "GetActions", ""},
    {kAction, "DoAction", "i"},
    {kAction, "GetName", "i"},
    {kAction, "GetLocalizedName", "i"},
    {kAction, "GetDescription", "i"},
    {kAction, "GetKeyBinding", "i"},
};

// False when `m` calls a method of the table with other arguments than it takes.
bool atspiArgumentsFit(DBusMessage* m, std::string_view interface, std::string_view method) {
  for (const AtspiCallShape& shape : kAtspiCallShapes) {
    // The signature has to match exactly: GetChildAtIndex with a "u" in place of its "i" is
    // refused, as is one with an extra argument.
    if (interface == shape.interface && method == shape.method) return dbus_message_has_signature(m, shape.signature);
  }
  // A method that is not in the table passes, so that answer can tell the caller that the object
  // or the method is unknown.
  return true;
}

}  // namespace

// ---- Answering ----------------------------------------------------------------------------

struct AtspiBridge::Handler {
  // The object a call is for: the application, or a node that is in the tree.
  struct Target {
    bool application = false;
    const SemanticsNode* node = nullptr;
  };

  // self is the bridge that the constructor registered with the path; libdbus hands it back with
  // each call.
  static DBusHandlerResult message(DBusConnection*, DBusMessage* m, void* self) {
    return handle(*static_cast<AtspiBridge*>(self), m);
  }
  static DBusHandlerResult handle(AtspiBridge& b, DBusMessage* m);
  static DBusMessage* answer(AtspiBridge& b, DBusMessage* m, std::string_view path, std::string_view interface,
                             std::string_view method);
  // Filters run before the object path handlers and see every incoming message. This one claims
  // the reply to Embed and passes everything else on.
  static DBusHandlerResult filter(DBusConnection*, DBusMessage* m, void* self) {
    auto* b = static_cast<AtspiBridge*>(self);
    if (!b->bus_->isReplyTo(m, b->embedSerial_, kRegistryName)) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    b->embedSerial_ = 0;
    // The desktop's reference: a name readers can call (the registry's) and its path. Anything
    // else keeps the registry's root.
    DBusMessageIter it, s;
    const char* name = nullptr;
    const char* path = nullptr;
    // An error reply to Embed has another signature and leaves the registry's root in place. The
    // two pointers read below point into the message, which is why the values are copied into
    // strings.
    if (dbus_message_has_signature(m, "(so)") && dbus_message_iter_init(m, &it)) {
      dbus_message_iter_recurse(&it, &s);
      dbus_message_iter_get_basic(&s, &name);
      dbus_message_iter_next(&s);
      dbus_message_iter_get_basic(&s, &path);
      // Both go into later messages through putRef, and libdbus does not accept a malformed path
      // there, so they are checked once, before they are kept.
      if (dbus_validate_bus_name(name, nullptr) && dbus_validate_path(path, nullptr)) {
        b->desktopName_ = name;
        b->desktopPath_ = path;
      }
    }
    return DBUS_HANDLER_RESULT_HANDLED;
  }
};

namespace {

// The bridge's own answers, kept apart from libdbus's callbacks above.
class Answer {
 public:
  // Holds references to the bridge's strings and window, so it must not outlive the call it is
  // made for; Handler::answer keeps it on its stack. In the methods below a null node means the
  // application itself.
  Answer(const AccessibilityBridge* tree, const std::string& busName, const AtspiBridge::Window& window,
         const std::string& desktopName, const std::string& desktopPath)
      : tree_(tree), busName_(busName), window_(window), desktopName_(desktopName), desktopPath_(desktopPath) {}

  // Null node and false application: no such object.
  bool find(std::string_view path, bool* application, const SemanticsNode** node) const {
    *application = path == atspi::kApplicationPath;
    *node = nullptr;
    // The application is found even without a tree; it then has the window's name and no children.
    if (*application) return true;
    const SemanticsId id = atspi::idOfPath(path);
    if (id == kNoSemanticsId || !tree_) return false;
    *node = tree_->find(id);
    return *node != nullptr;
  }

  const SemanticsNode* root() const { return tree_ ? tree_->find(tree_->rootId()) : nullptr; }

  void putSelf(DBusMessageIter* it, const SemanticsNode* node) const {
    putRef(it, busName_, node ? atspi::pathOf(node->id) : atspi::kApplicationPath);
  }
  // For replies that must hold a reference although there is nothing to name, such as a child
  // index out of range.
  void putNull(DBusMessageIter* it) const { putRef(it, busName_, kNullPath); }

  std::string nameOf(const SemanticsNode* node) const {
    if (!node) return window_.name;
    std::string name = AccessibilityBridge::nameOf(*node);
    // A root without a name of its own takes the window's, so readers have something to announce
    // for it.
    if (name.empty() && node->id == tree_->rootId()) return window_.name;
    return name;
  }
  atspi::Role roleOf(const SemanticsNode* node) const {
    return node ? atspi::roleOf(tree_->roleOf(*node)) : atspi::Role::application;
  }
  std::vector<SemanticsId> childrenOf(const SemanticsNode* node) const {
    // The application has the tree's root as its one child, the counterpart of putParent, which
    // names the application as the parent of a node without one. The two must agree or a reader
    // walking up and down would get lost.
    if (node) return node->children;
    const SemanticsNode* r = root();
    return r ? std::vector<SemanticsId>{r->id} : std::vector<SemanticsId>{};
  }
  void putParent(DBusMessageIter* it, const SemanticsNode* node) const {
    if (!node) return putRef(it, desktopName_, desktopPath_);
    if (node->parent == kNoSemanticsId) return putRef(it, busName_, atspi::kApplicationPath);
    putRef(it, busName_, atspi::pathOf(node->parent));
  }
  int indexInParent(const SemanticsNode* node) const {
    // The application's place among the desktop's children is not known here.
    if (!node) return -1;
    const SemanticsNode* parent = tree_->find(node->parent);
    // Without a parent node this is the root, the first and only child of the application.
    if (!parent) return 0;
    const auto it = std::find(parent->children.begin(), parent->children.end(), node->id);
    return it == parent->children.end() ? -1 : int(it - parent->children.begin());
  }
  atspi::StateSet statesOf(const SemanticsNode* node) const {
    if (!node) return {};
    return atspi::statesOf(*node, node->id == tree_->rootId(), node->id == tree_->focus());
  }
  std::vector<const char*> interfacesOf(const SemanticsNode* node) const {
    if (!node) return {kAccessible, kApplication};
    // Must agree with the branches in Handler::answer, which serve the action interface under the
    // same canTap condition.
    if (node->canTap) return {kAccessible, kComponent, kAction};
    return {kAccessible, kComponent};
  }
  // The node's rect in pixels, relative to what `type` names.
  Rect extentsOf(const SemanticsNode& node, CoordType type) const {
    // Both window callbacks may be left unset: the ratio is then 1, and screen coordinates come
    // out the same as window ones.
    const double ratio = window_.devicePixelRatio ? window_.devicePixelRatio() : 1.0;
    Rect r = tree_->rectInView(node, ratio);
    Offset shift;
    if (type == CoordType::screen && window_.screenOrigin) shift = window_.screenOrigin();
    // A node whose left edge is at 110 in a parent whose left edge is at 100 is reported at 10. A
    // node without a parent stays relative to the view.
    if (type == CoordType::parent) {
      if (const SemanticsNode* parent = tree_->find(node.parent)) {
        const Rect p = tree_->rectInView(*parent, ratio);
        shift = Offset(-p.left, -p.top);
      }
    }
    return Rect(r.left + shift.dx, r.top + shift.dy, r.right + shift.dx, r.bottom + shift.dy);
  }
  // The deepest node at a point given in `type`'s pixels, relative to `node`'s parent for "parent".
  SemanticsId nodeAt(const SemanticsNode& node, int x, int y, CoordType type) const {
    const double ratio = window_.devicePixelRatio ? window_.devicePixelRatio() : 1.0;
    Offset view(x, y);
    // Undoes the shift of extentsOf: what is added there for the screen is subtracted here, and
    // the parent's corner is added back below.
    if (type == CoordType::screen && window_.screenOrigin) view = view - window_.screenOrigin();
    if (type == CoordType::parent) {
      if (const SemanticsNode* parent = tree_->find(node.parent)) {
        const Rect p = tree_->rectInView(*parent, ratio);
        view = view + Offset(p.left, p.top);
      }
    }
    // The tree is asked in logical units: at a ratio of 1.5 the pixel (300, 150) is the point
    // (200, 100).
    SemanticsId at = tree_->nodeAt(view / ratio);
    // Only what is inside this node.
    for (SemanticsId up = at; up != kNoSemanticsId;) {
      // Climbs from the hit towards the root until it meets this node. If 7 is hit and its
      // ancestors are 3 and 1, asking node 3 gives 7, while asking its sibling 5 runs out at the
      // root and gives none.
      if (up == node.id) return at;
      const SemanticsNode* n = tree_->find(up);
      up = n ? n->parent : kNoSemanticsId;
    }
    return kNoSemanticsId;
  }

  // Writes one property's value as a variant (null `it`: only tells); false when the object
  // has no such property.
  bool putProperty(DBusMessageIter* it, const SemanticsNode* node, std::string_view interface,
                   std::string_view name) const {
    // With a null `it` nothing is written and the answer is just that the property exists. GetAll
    // needs this before it opens a dictionary entry.
    auto variant = [&](const char* signature, auto fill) {
      if (it) putContainer(it, DBUS_TYPE_VARIANT, signature, fill);
      return true;
    };
    if (interface == kAccessible) {
      if (name == "Name") return variant("s", [&](DBusMessageIter* v) { putString(v, nameOf(node)); });
      if (name == "Description" || name == "Locale" || name == "HelpText") {
        return variant("s", [&](DBusMessageIter* v) { putString(v, ""); });
      }
      if (name == "AccessibleId") {
        return variant("s", [&](DBusMessageIter* v) { putString(v, node ? std::to_string(node->id) : ""); });
      }
      if (name == "Parent") return variant("(so)", [&](DBusMessageIter* v) { putParent(v, node); });
      if (name == "ChildCount") {
        // Counted through childrenOf, so the number agrees with what GetChildren and
        // GetChildAtIndex hand out.
        return variant("i", [&](DBusMessageIter* v) { putInt(v, int32_t(childrenOf(node).size())); });
      }
      return false;
    }
    if (interface == kApplication && !node) {
      if (name == "ToolkitName") return variant("s", [&](DBusMessageIter* v) { putString(v, "Vorna Engine"); });
      if (name == "Version") return variant("s", [&](DBusMessageIter* v) { putString(v, "1.0"); });
      if (name == "AtspiVersion") return variant("s", [&](DBusMessageIter* v) { putString(v, "2.1"); });
      if (name == "Id") return variant("i", [&](DBusMessageIter* v) { putInt(v, 0); });
      return false;
    }
    if (interface == kAction && node && node->canTap) {
      // One action, the click at index 0, as GetActions and DoAction have it.
      if (name == "NActions") return variant("i", [&](DBusMessageIter* v) { putInt(v, 1); });
      return false;
    }
    return false;
  }

  const AccessibilityBridge* tree_;
  const std::string& busName_;
  const AtspiBridge::Window& window_;
  const std::string& desktopName_;
  const std::string& desktopPath_;
};

DBusMessage* error(DBusMessage* call, const char* name, const char* text) {
  return dbus_message_new_error(call, name, text);
}

}  // namespace

DBusHandlerResult AtspiBridge::Handler::handle(AtspiBridge& b, DBusMessage* m) {
  // Signals and replies are left to whoever else listens on the connection.
  if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  // Each of these getters gives null when the header is missing, as the interface may be in a
  // D-Bus call, and a string_view must not be built from null.
  const std::string_view path = dbus_message_get_path(m) ? dbus_message_get_path(m) : "";
  const std::string_view interface = dbus_message_get_interface(m) ? dbus_message_get_interface(m) : "";
  const std::string_view method = dbus_message_get_member(m) ? dbus_message_get_member(m) : "";
  DBusMessage* reply = answer(b, m, path, interface, method);
  // Null from answer means it knows no such method. Null again after this line means that the
  // error could not be allocated either, and libdbus is told so.
  if (!reply) reply = error(m, DBUS_ERROR_UNKNOWN_METHOD, "no such method");
  if (!reply) return DBUS_HANDLER_RESULT_NEED_MEMORY;
  // A caller that wants no reply still has its call carried out; only the answer is dropped.
  if (!dbus_message_get_no_reply(m)) b.bus_->send(reply);
  dbus_message_unref(reply);
  return DBUS_HANDLER_RESULT_HANDLED;
}

// Returns a new message, a reply or an error, that the caller must unref, or null for an unknown
// method. The order matters: arguments first, then the cache's path, then the object, and only
// then the interface.
DBusMessage* AtspiBridge::Handler::answer(AtspiBridge& b, DBusMessage* m, std::string_view path,
                                          std::string_view interface, std::string_view method) {
  const std::string& busName_ = b.busName();
  Answer a(b.tree_, busName_, b.window_, b.desktopName_, b.desktopPath_);
  if (!atspiArgumentsFit(m, interface, method)) return error(m, DBUS_ERROR_INVALID_ARGS, "invalid arguments");
  // The cache is no accessible object, so it is served before find, which would report its path as
  // unknown.
  if (path == kCachePath) {
    if (interface != kCache || method != "GetItems") return nullptr;
    // Readers ask each object for what they need; nothing is pushed into their caches.
    DBusMessage* reply = dbus_message_new_method_return(m);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    // Empty, yet with the full element signature, so that the reader gets an array of the type it
    // expects.
    putContainer(&it, DBUS_TYPE_ARRAY, kCacheItemSignature, [](DBusMessageIter*) {});
    return reply;
  }
  bool application = false;
  const SemanticsNode* node = nullptr;
  // A reader may still hold the path of a node that has left the tree; it gets this error.
  if (!a.find(path, &application, &node)) return error(m, DBUS_ERROR_UNKNOWN_OBJECT, "no such object");

  DBusError parseError;
  dbus_error_init(&parseError);
  // The strings this hands out belong to m and are good as long as the call is being answered. The
  // error is freed at once because its text is not used, which also leaves it ready for another
  // call.
  auto args = [&](int first, auto... rest) {
    const bool ok = dbus_message_get_args(m, &parseError, first, rest...);
    dbus_error_free(&parseError);
    return ok;
  };
  // From here on each way out must hand the reply on or release it: done returns it, while invalid
  // and none unref it before they answer otherwise.
  DBusMessage* reply = dbus_message_new_method_return(m);
  DBusMessageIter it;
  dbus_message_iter_init_append(reply, &it);
  auto done = [&]() { return reply; };
  auto invalid = [&]() {
    dbus_message_unref(reply);
    return error(m, DBUS_ERROR_INVALID_ARGS, "invalid arguments");
  };
  auto none = [&]() {
    dbus_message_unref(reply);
    return static_cast<DBusMessage*>(nullptr);
  };

  if (interface == kProperties) {
    const char* iface = nullptr;
    const char* name = nullptr;
    if (method == "Get") {
      if (!args(DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) return invalid();
      // False means that nothing was written, so the reply is dropped for an error.
      if (!a.putProperty(&it, node, iface, name)) {
        dbus_message_unref(reply);
        return error(m, DBUS_ERROR_UNKNOWN_PROPERTY, "no such property");
      }
      return done();
    }
    if (method == "GetAll") {
      if (!args(DBUS_TYPE_STRING, &iface, DBUS_TYPE_INVALID)) return invalid();
      // The names of all interfaces together; putProperty picks those that fit. For a node that
      // can be tapped, asking for the action interface leaves NActions alone, and an unknown
      // interface gives an empty dictionary, not an error.
      static constexpr const char* kNames[] = {"Name", "Description", "Parent", "ChildCount", "Locale",
                                               "AccessibleId", "HelpText", "ToolkitName", "Version",
                                               "AtspiVersion", "Id", "NActions"};
      putContainer(&it, DBUS_TYPE_ARRAY, "{sv}", [&](DBusMessageIter* array) {
        for (const char* n : kNames) {
          // Asked first without writing, because an entry, once opened, must get both its key and
          // its value.
          if (!a.putProperty(nullptr, node, iface, n)) continue;
          DBusMessageIter entry;
          dbus_message_iter_open_container(array, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
          putString(&entry, n);
          a.putProperty(&entry, node, iface, n);
          dbus_message_iter_close_container(array, &entry);
        }
      });
      return done();
    }
    if (method == "Set") {
      // Readers set the application's Id, a 32-bit number; nothing else can be set.
      if (!args(DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) return invalid();
      if (application && iface == std::string_view(kApplication) && name == "Id"sv) {
        DBusMessageIter value, inner;
        // Starts at the interface name; two steps pass the names and reach the variant. The "ssv"
        // check made at the start guarantees that it is there.
        dbus_message_iter_init(m, &value);
        dbus_message_iter_next(&value);
        dbus_message_iter_next(&value);
        dbus_message_iter_recurse(&value, &inner);
        // Only the type of the value is checked. The number is not kept, and Id goes on reading as
        // 0.
        return dbus_message_iter_get_arg_type(&inner) == DBUS_TYPE_INT32 ? done() : invalid();
      }
      dbus_message_unref(reply);
      return error(m, DBUS_ERROR_PROPERTY_READ_ONLY, "read-only property");
    }
    return none();
  }

  if (interface == kAccessible) {
    if (method == "GetRole") {
      putUint(&it, uint32_t(a.roleOf(node)));
    } else if (method == "GetRoleName" || method == "GetLocalizedRoleName") {
      putString(&it, atspi::roleNameOf(a.roleOf(node)));
    } else if (method == "GetState") {
      const atspi::StateSet states = a.statesOf(node);
      // The state set travels as two 32-bit words, words[0] first.
      putContainer(&it, DBUS_TYPE_ARRAY, "u", [&](DBusMessageIter* array) {
        putUint(array, states.words[0]);
        putUint(array, states.words[1]);
      });
    } else if (method == "GetAttributes") {
      const auto attributes = node ? atspi::attributesOf(*node) : std::map<std::string, std::string>{};
      putContainer(&it, DBUS_TYPE_ARRAY, "{ss}", [&](DBusMessageIter* array) {
        for (const auto& attribute : attributes) {
          putContainer(array, DBUS_TYPE_DICT_ENTRY, nullptr, [&](DBusMessageIter* entry) {
            putString(entry, attribute.first);
            putString(entry, attribute.second);
          });
        }
      });
    } else if (method == "GetChildren") {
      putContainer(&it, DBUS_TYPE_ARRAY, "(so)", [&](DBusMessageIter* array) {
        for (SemanticsId child : a.childrenOf(node)) putRef(array, busName_, atspi::pathOf(child));
      });
    } else if (method == "GetChildAtIndex") {
      int32_t index = 0;
      if (!args(DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) return invalid();
      const std::vector<SemanticsId> children = a.childrenOf(node);
      // With three children, 0 to 2 name a child, while -1 and 3 get the null reference and not an
      // error.
      if (index >= 0 && size_t(index) < children.size()) {
        putRef(&it, busName_, atspi::pathOf(children[size_t(index)]));
      } else {
        a.putNull(&it);
      }
    } else if (method == "GetIndexInParent") {
      putInt(&it, a.indexInParent(node));
    } else if (method == "GetRelationSet") {
      putContainer(&it, DBUS_TYPE_ARRAY, "(ua(so))", [](DBusMessageIter*) {});
    } else if (method == "GetApplication") {
      putRef(&it, busName_, atspi::kApplicationPath);
    } else if (method == "GetInterfaces") {
      putContainer(&it, DBUS_TYPE_ARRAY, "s", [&](DBusMessageIter* array) {
        for (const char* i : a.interfacesOf(node)) putString(array, i);
      });
    } else {
      return none();
    }
    return done();
  }

  if (interface == kApplication && application) {
    if (method == "GetLocale") {
      putString(&it, "");
      return done();
    }
    return none();
  }

  // Only nodes have a place on the screen; for the application these calls end as unknown methods.
  if (interface == kComponent && node) {
    uint32_t type = 0;
    int32_t x = 0, y = 0;
    if (method == "GetExtents" || method == "GetPosition") {
      if (!args(DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID)) return invalid();
      const Rect r = a.extentsOf(*node, CoordType(type));
      if (method == "GetExtents") {
        // The size is rounded from the exact difference, not from the rounded edges: 10.4 to 20.6
        // gives x 10 and width 10. The four numbers form one struct, while GetPosition and GetSize
        // send two separate values.
        putInts(&it, {pixels(r.left), pixels(r.top), pixels(r.right - r.left), pixels(r.bottom - r.top)});
      } else {
        putInt(&it, pixels(r.left));
        putInt(&it, pixels(r.top));
      }
    } else if (method == "GetSize") {
      // Any coordinate type would do, since a shift does not change the size.
      const Rect r = a.extentsOf(*node, CoordType::window);
      putInt(&it, pixels(r.right - r.left));
      putInt(&it, pixels(r.bottom - r.top));
    } else if (method == "Contains" || method == "GetAccessibleAtPoint") {
      if (!args(DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &type, DBUS_TYPE_INVALID)) {
        return invalid();
      }
      // Contains is answered by the same hit test: it is true when the deepest node at the point
      // is this one or lies below it. A point inside the node's rect where a node from elsewhere
      // in the tree is hit gives false.
      const SemanticsId at = a.nodeAt(*node, x, y, CoordType(type));
      if (method == "Contains") {
        putBool(&it, at != kNoSemanticsId);
      } else if (at == kNoSemanticsId) {
        a.putNull(&it);
      } else {
        putRef(&it, busName_, atspi::pathOf(at));
      }
    } else if (method == "GetLayer") {
      putUint(&it, kLayerWidget);
    } else if (method == "GetMDIZOrder") {
      // The variable must have exactly the width of the type code, as libdbus copies 16 bits from
      // its address.
      const dbus_int16_t order = 0;
      dbus_message_iter_append_basic(&it, DBUS_TYPE_INT16, &order);
    } else if (method == "GetAlpha") {
      const double alpha = 1.0;
      dbus_message_iter_append_basic(&it, DBUS_TYPE_DOUBLE, &alpha);
    } else if (method == "GrabFocus" || method == "ScrollTo" || method == "ScrollToPoint") {
      putBool(&it, false);  // the engine moves its focus only by the user's keys and taps
    } else {
      return none();
    }
    return done();
  }

  if (interface == kAction && node && node->canTap) {
    int32_t index = 0;
    if (method == "GetActions") {
      putContainer(&it, DBUS_TYPE_ARRAY, "(sss)", [&](DBusMessageIter* array) {
        putContainer(array, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter* s) {
          putString(s, kClick);
          putString(s, "");
          putString(s, "");
        });
      });
      return done();
    }
    if (method == "DoAction" || method == "GetName" || method == "GetLocalizedName" || method == "GetDescription" ||
        method == "GetKeyBinding") {
      if (!args(DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) return invalid();
      if (method == "DoAction") {
        // For any index but 0 the && stops before invoke, so nothing is triggered and the reader
        // gets false. The node is not used again after invoke.
        putBool(&it, index == 0 && b.tree_->invoke(node->id));
      } else {
        // Just the two name methods have text to give, and only for action 0; the other cases
        // answer with an empty string, not an error.
        putString(&it, index == 0 && (method == "GetName" || method == "GetLocalizedName") ? kClick : "");
      }
      return done();
    }
    return none();
  }
  return none();
}

// ---- Connection and events ------------------------------------------------------------------

std::unique_ptr<AtspiBridge> AtspiBridge::connect(const std::string& address, AccessibilityBridge& tree,
                                                  Window window) {
  std::unique_ptr<BusConnection> bus = BusConnection::open(address);
  if (!bus) return nullptr;
  std::unique_ptr<AtspiBridge> bridge(new AtspiBridge(std::move(bus), tree, std::move(window)));
  // The constructor cannot return a failure, so it drops bus_ when a registration fails, and the
  // half-built bridge is discarded here.
  if (!bridge->bus_) return nullptr;
  return bridge;
}

// Hands `this` to libdbus and to the tree's listener, so the bridge must stay at its address;
// connect therefore gives it out behind a pointer.
AtspiBridge::AtspiBridge(std::unique_ptr<BusConnection> bus, AccessibilityBridge& tree, Window window)
    : bus_(std::move(bus)), tree_(&tree), window_(std::move(window)) {
  static const DBusObjectPathVTable vtable = {nullptr, &Handler::message, nullptr, nullptr, nullptr, nullptr};
  DBusConnection* connection = bus_->raw();
  // The fallback covers the prefix and every path below it, so nodes come and go without being
  // registered. The cache is a single exact path of its own.
  if (!dbus_connection_register_fallback(connection, kAccessiblePrefix, &vtable, this) ||
      !dbus_connection_register_object_path(connection, kCachePath, &vtable, this) ||
      !dbus_connection_add_filter(connection, &Handler::filter, this, nullptr)) {
    bus_.reset();
    return;
  }
  bus_->watchName(kRegistryName);
  tree_->setListener([this](const AccessibilityChanges& changes) { changed(changes); },
                     [this] {
                       // The tree is going away before the bridge. Calls are still answered after
                       // this, but just the application is found, and changed and seed return
                       // early.
                       tree_ = nullptr;
                       known_.clear();
                     });
  // Comes after setListener, so that changes reported from activation on reach changed.
  tree_->activate();
}

AtspiBridge::~AtspiBridge() {
  // The listener holds `this`, so it is removed before the members go. If the tree went first,
  // tree_ is null and there is nothing to undo.
  if (tree_) {
    tree_->setListener(nullptr);
    tree_->deactivate();
  }
  // Only a bridge that has registered, and whose bus still lives, has anything to take back.
  if (!bus_ || !embedded_ || !bus_->connected()) return;
  if (DBusMessage* unembed = dbus_message_new_method_call(kRegistryName, kRegistryRoot, kSocket, "Unembed")) {
    DBusMessageIter it;
    dbus_message_iter_init_append(unembed, &it);
    putRef(&it, busName(), atspi::kApplicationPath);
    // By the time a reply could come, nobody is left to read it.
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
    // The reference carries our unique name, which exists only once the bus has answered; flush
    // checks for that before it calls this.
    putRef(&it, busName(), atspi::kApplicationPath);
    // The filter knows the reply by this serial. Until it comes, the application's parent is
    // whatever desktopName_ and desktopPath_ held before.
    embedSerial_ = bus_->send(call);
    dbus_message_unref(call);
  }
}

const std::string& AtspiBridge::busName() const {
  // Static, so that there is a string to return a reference to even after bus_ has been dropped.
  static const std::string none;
  return bus_ ? bus_->uniqueName() : none;
}

// -1 once the bus is closed: there is nothing left to wait on.
int AtspiBridge::fd() const { return bus_ ? bus_->fd() : -1; }

bool AtspiBridge::wantsToWrite() const { return bus_ && bus_->wantsToWrite(); }

bool AtspiBridge::hasPending() const { return bus_ && bus_->hasPending(); }

// Incoming messages go first. If they bring the bus's answer with our name, the flush after them
// can register in the same turn.
void AtspiBridge::dispatch() {
  if (!bus_) return;
  bus_->dispatch();
  flush();
}

void AtspiBridge::flush() {
  if (!bus_) return;
  // embed sets embedded_, so this happens once for the bridge, in the first flush that finds the
  // name assigned.
  if (!embedded_ && bus_->registered()) embed();
  if (!seeded_) seed();
  // What the socket did not take goes when the owner's wait finds it writable. A closed bus
  // would make every wait return at once.
  if (!bus_->connected()) bus_.reset();
}

void AtspiBridge::seed() {
  // Without a tree to read, seeded_ stays false, and the next flush or change tries again.
  if (!tree_ || !tree_->tree()) return;
  // Takes the tree as it stands as the baseline for later changes, along with the focus.
  known_ = atspi::knownNodesOf(*tree_->tree());
  focus_ = tree_->focus();
  seeded_ = true;
}

void AtspiBridge::changed(const AccessibilityChanges& changes) {
  if (!tree_ || !bus_) return;
  // A change may come before the first flush has seeded; eventsFor needs a baseline to work from.
  if (!seeded_) seed();
  // The lookups go through tree_ and are used within this call only, where it was just checked.
  const atspi::TreeView view{[this](SemanticsId id) { return tree_->find(id); },
                             [this](SemanticsId id) { return tree_->announcementOf(id); }};
  for (const atspi::Event& event : atspi::eventsFor(changes, known_, view, focus_)) send(event);
}

void AtspiBridge::send(const atspi::Event& event) {
  // Before the registry has heard of us, nobody reads our events.
  if (!embedded_) return;
  DBusMessage* signal =
      dbus_message_new_signal(event.path.c_str(), event.interface.c_str(), event.member.c_str());
  // Out of memory: this one event is dropped and the bridge carries on.
  if (!signal) return;
  DBusMessageIter it;
  dbus_message_iter_init_append(signal, &it);
  // The body has one fixed order for every event: detail, two numbers, a variant, then a
  // dictionary. Readers match on that signature, so an event with nothing to say in a field still
  // fills it.
  putString(&it, event.detail);
  putInt(&it, event.detail1);
  putInt(&it, event.detail2);
  switch (event.value) {
    case atspi::Event::Value::none:
      // The variant cannot be left out, so an event without a value carries the number 0.
      putContainer(&it, DBUS_TYPE_VARIANT, "i", [](DBusMessageIter* v) { putInt(v, 0); });
      break;
    case atspi::Event::Value::text:
      putContainer(&it, DBUS_TYPE_VARIANT, "s", [&](DBusMessageIter* v) { putString(v, event.text); });
      break;
    case atspi::Event::Value::object:
      // Here event.text is an object path, not text to show. It is sent with our bus name and must
      // be valid as a path, since putRef does not repair it.
      putContainer(&it, DBUS_TYPE_VARIANT, "(so)", [&](DBusMessageIter* v) { putRef(v, busName(), event.text); });
      break;
  }
  putContainer(&it, DBUS_TYPE_ARRAY, "{sv}", [](DBusMessageIter*) {});
  bus_->send(signal);
  dbus_message_unref(signal);
}

}  // namespace ve
