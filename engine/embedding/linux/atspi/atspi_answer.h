#pragma once
// How the bridge answers readers' calls: the objects as readers see them, and one table row per
// (interface, method) and per (interface, property), each interface's rows in its own file
// (atspi_accessible.cpp, atspi_component.cpp, atspi_action.cpp, atspi_properties.cpp).
// answerCall() finds the row, checks the arguments against its signature before one is read,
// and makes the reply or the error. Inside the AT-SPI folder only.
#include <dbus/dbus.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/linux/atspi/atspi_bridge.h"
#include "engine/embedding/linux/atspi/atspi_object.h"

namespace ve::atspi {

inline constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
inline constexpr char kComponent[] = "org.a11y.atspi.Component";
inline constexpr char kAction[] = "org.a11y.atspi.Action";
inline constexpr char kApplication[] = "org.a11y.atspi.Application";
inline constexpr char kCache[] = "org.a11y.atspi.Cache";
inline constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
inline constexpr char kCachePath[] = "/org/a11y/atspi/cache";
inline constexpr char kNullPath[] = "/org/a11y/atspi/null";

enum class CoordType : uint32_t { screen = 0, window = 1, parent = 2 };

// The bridge's objects as readers see them: the application (a null node) and one per node.
class Objects {
 public:
  Objects(const AccessibilityBridge* tree, const std::string& busName, const AtspiBridge::Window& window,
          const std::string& desktopName, const std::string& desktopPath)
      : tree_(tree), busName_(busName), window_(window), desktopName_(desktopName), desktopPath_(desktopPath) {}

  // Null node and false application: no such object.
  bool find(std::string_view path, bool* application, const SemanticsNode** node) const;
  const std::string& busName() const { return busName_; }
  void putNull(DBusMessageIter* it) const { putRefTo(it, kNullPath); }
  void putRefTo(DBusMessageIter* it, const std::string& path) const;

  std::string nameOf(const SemanticsNode* node) const;
  Role roleOf(const SemanticsNode* node) const;
  std::vector<SemanticsId> childrenOf(const SemanticsNode* node) const;
  void putParent(DBusMessageIter* it, const SemanticsNode* node) const;
  int indexInParent(const SemanticsNode* node) const;
  StateSet statesOf(const SemanticsNode* node) const;
  std::vector<const char*> interfacesOf(const SemanticsNode* node) const;
  // The node's rect in pixels, relative to what `type` names.
  Rect extentsOf(const SemanticsNode& node, CoordType type) const;
  // The deepest node at a point given in `type`'s pixels, relative to `node`'s parent for "parent".
  SemanticsId nodeAt(const SemanticsNode& node, int x, int y, CoordType type) const;

 private:
  const SemanticsNode* root() const { return tree_ ? tree_->find(tree_->rootId()) : nullptr; }
  double ratio() const { return window_.devicePixelRatio ? window_.devicePixelRatio() : 1.0; }

  const AccessibilityBridge* tree_;
  const std::string& busName_;
  const AtspiBridge::Window& window_;
  const std::string& desktopName_;
  const std::string& desktopPath_;
};

// One call to an object that is there.
struct Call {
  DBusMessage* message;
  const Objects& objects;
  const SemanticsNode* node;  // null: the application
  AccessibilityBridge* tree;  // what actions run on; null once the engine has ended
  DBusMessageIter* out;       // the reply's arguments

  // Reads the arguments as dbus_message_get_args() takes them; false when they do not fit.
  template <typename... Rest>
  bool args(int first, Rest... rest) const {
    DBusError error;
    dbus_error_init(&error);
    const bool ok = dbus_message_get_args(message, &error, first, rest...);
    dbus_error_free(&error);
    return ok;
  }
};

// Which objects have an interface's method or property.
enum class Target { any, application, node, tappableNode, cache };
bool hasTarget(Target target, const SemanticsNode* node);

enum class Answered { yes, invalidArgs, unknownProperty, readOnly };
struct Method {
  const char* interface;
  const char* member;
  const char* signature;  // what readers call it with; anything else is refused
  Target target;
  Answered (*answer)(const Call&);
};
struct Property {
  const char* interface;
  const char* name;
  const char* signature;
  Target target;
  void (*write)(const Call&, DBusMessageIter*);
};

std::span<const Method> accessibleMethods();  // Accessible, Application and Cache
std::span<const Method> componentMethods();
std::span<const Method> actionMethods();
std::span<const Method> propertiesMethods();  // Get, GetAll and Set of the properties' rows

// The reply to `m` (a method call to `path`), or an error; null for a method nobody has.
DBusMessage* answerCall(DBusMessage* m, std::string_view path, const Objects& objects, AccessibilityBridge* tree);

}  // namespace ve::atspi
