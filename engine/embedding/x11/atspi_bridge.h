#pragma once
// The view's accessible objects on the desktop's accessibility bus (AT-SPI over D-Bus): made
// when assistive technology is enabled (atspi_status.h), gone when it is not.
//
// It connects to the accessibility bus, registers the application with the registry (Embed on
// the registry's root), turns the engine's semantics tree on and answers, for the application
// object and one object per semantics node (paths in atspi_object.h), the interfaces
// Accessible, Component (extents in screen pixels), Action (buttons: "click" taps the node)
// and Application, with their properties. It raises the events each change of the tree means
// (atspi_events.h). A path whose node has gone, or any other path, answers the error
// org.freedesktop.DBus.Error.UnknownObject.
//
// The loop: the owner waits on fd() with its other sources and calls dispatch(), which
// answers what arrived without blocking; events queued while the engine ran its frame go out
// in flush(). Everything runs on the UI thread.
//
// libdbus stays out of this header.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/embedding/x11/atspi_events.h"

struct DBusConnection;
struct DBusMessage;

namespace ve {

class AccessibilityBridge;

class AtspiBridge {
 public:
  struct Window {
    std::string name{};  // the application's and the window's name
    // Where the view's top-left pixel is on the screen, in pixels.
    std::function<Offset()> screenOrigin{};
    std::function<double()> devicePixelRatio{};
  };
  // Null when the bus at `address` cannot be reached.
  [[nodiscard]] static std::unique_ptr<AtspiBridge> connect(const std::string& address, AccessibilityBridge& tree,
                                                            Window window);
  ~AtspiBridge();
  AtspiBridge(const AtspiBridge&) = delete;
  AtspiBridge& operator=(const AtspiBridge&) = delete;

  void setName(std::string name) { window_.name = std::move(name); }
  // The connection's name on the bus, which readers see as the application's.
  const std::string& busName() const { return busName_; }

  int fd() const { return fd_; }
  bool hasPending() const;
  void dispatch();
  void flush();

 private:
  struct Handler;  // libdbus's callbacks: method calls and the registry's replies

  AtspiBridge(DBusConnection* connection, AccessibilityBridge& tree, Window window);
  void changed(const AccessibilityChanges& changes);
  void send(const atspi::Event& event);
  void seed();
  void disconnect();

  DBusConnection* connection_ = nullptr;
  int fd_ = -1;
  std::string busName_;
  AccessibilityBridge* tree_;  // null once the engine has ended
  Window window_;
  // The registry's root, the application object's parent (the registry's reply to Embed).
  std::string desktopName_ = "org.a11y.atspi.Registry";
  std::string desktopPath_ = "/org/a11y/atspi/accessible/root";
  uint32_t embedSerial_ = 0;
  atspi::KnownNodes known_;
  bool seeded_ = false;
  SemanticsId focus_ = kNoSemanticsId;
};

}  // namespace ve
