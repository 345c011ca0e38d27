#pragma once
// The view's accessible objects on the desktop's accessibility bus (AT-SPI over D-Bus): made
// when assistive technology is enabled (atspi_status.h), gone when it is not.
//
// It connects to the accessibility bus, registers the application with the registry (Embed on
// the registry's root, once the bus has taken us), turns the engine's semantics tree on and
// answers, for the application
// object and one object per semantics node (paths in atspi_object.h), the interfaces
// Accessible, Component (extents in screen pixels), Action (buttons: "click" taps the node)
// and Application, with their properties. It raises the events each change of the tree means
// (atspi_events.h). A path whose node has gone, or any other path, answers the error
// org.freedesktop.DBus.Error.UnknownObject; a call with other arguments than its method takes
// answers org.freedesktop.DBus.Error.InvalidArgs. Only the registry's answer to Embed counts,
// from whoever owns the registry's name now (bus_connection.h). Each interface's methods and
// properties are rows of a table (atspi_answer.h).
//
// The loop: the owner waits on fd() with its other sources (for writing too while
// wantsToWrite()) and calls dispatch(), which answers what arrived without blocking; events
// queued while the engine ran its frame go out in flush(), as far as the bus takes them without
// waiting. Everything runs on the UI thread.
//
// libdbus stays out of this header.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/embedding/linux/atspi/atspi_events.h"
#include "engine/embedding/linux/dbus/bus_client.h"

struct DBusMessage;

namespace ve {

class AccessibilityBridge;

class AtspiBridge : public BusClient {
 public:
  struct Window {
    std::string name{};  // the application's and the window's name
    // Where the view's top-left pixel is on the screen, in pixels.
    std::function<Offset()> screenOrigin{};
    std::function<double()> devicePixelRatio{};
  };
  // Null when the bus at `address` cannot be reached. Never waits for the bus.
  [[nodiscard]] static std::unique_ptr<AtspiBridge> connect(const std::string& address, AccessibilityBridge& tree,
                                                            Window window);
  ~AtspiBridge();
  AtspiBridge(const AtspiBridge&) = delete;
  AtspiBridge& operator=(const AtspiBridge&) = delete;

  void setName(std::string name) { window_.name = std::move(name); }
  // The connection's name on the bus, which readers see as the application's; empty until the
  // bus has answered.
  const std::string& busName() const;

  // fd() is -1 once the bus has gone.
  void dispatch();
  void flush();

 private:
  struct Handler;  // libdbus's callback for method calls

  AtspiBridge(std::unique_ptr<BusConnection> bus, AccessibilityBridge& tree, Window window);
  void embed();
  void changed(const AccessibilityChanges& changes);
  void send(const atspi::Event& event);
  void seed();
  // The registry's answer to Embed.
  bool registryAnswered(DBusMessage* m);

  AccessibilityBridge* tree_;  // null once the engine has ended
  Window window_;
  // The registry's root, the application object's parent (the registry's reply to Embed).
  std::string desktopName_ = "org.a11y.atspi.Registry";
  std::string desktopPath_ = "/org/a11y/atspi/accessible/root";
  bool embedded_ = false;   // Embed went out: Unembed goes when the bridge does
  uint32_t embedSerial_ = 0;  // its answer is still to come
  atspi::KnownNodes known_;
  bool seeded_ = false;
  SemanticsId focus_ = kNoSemanticsId;
};

}  // namespace ve
