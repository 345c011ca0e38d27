#pragma once
// The desktop's light or dark preference on Linux: the appearance setting "color-scheme" that
// the desktop portal publishes on the session bus (1 prefers dark, 2 prefers light, 0 or
// nothing says nothing, which is light here).
//
// It is read once, when the object is made, with a short bounded wait for the answer, so the
// first frame already has the right theme; an answer that comes later (a bus or portal slow to
// start) counts when it comes. Changes arrive as the portal's SettingChanged signal on the
// connection, whose file descriptor the owner's event loop waits on together with its other
// sources (fd(), then dispatch()). Only the portal's answer and signals count, from whoever owns
// its name on the bus now (bus_connection.h). Without a session bus, or when the bus goes away,
// it stays at what it last knew and its fd() is -1: nothing fails.
//
// The settings followed are rows of a table (desktop_color_scheme.cpp): following another of
// the portal's settings is a row and the member it sets.
//
// libdbus stays out of this header.
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/view_metrics.h"
#include "engine/embedding/linux/dbus/bus_client.h"

struct DBusMessage;
struct DBusMessageIter;

namespace ve {

class DesktopColorScheme : public BusClient {
 public:
  // The session bus at `address`; the empty string means the user's session bus (as the
  // environment names it), and no bus when there is none. The portal's first answer is waited
  // for at most `startWaitMs` (0: not at all, for a caller that runs the bus's other end).
  explicit DesktopColorScheme(const std::string& address = {}, int startWaitMs = kStartWaitMs);
  // A portal that is there answers at once; one that is being started may take a while, and a
  // program must not hang at its start for it. A change arrives later as a signal anyway.
  static constexpr int kStartWaitMs = 500;
  ~DesktopColorScheme();
  DesktopColorScheme(const DesktopColorScheme&) = delete;
  DesktopColorScheme& operator=(const DesktopColorScheme&) = delete;

  Brightness brightness() const { return brightness_; }
  // Reads what has arrived, without blocking, and handles it. True when the brightness changed.
  bool dispatch();

 private:
  // One of the portal's settings: its namespace and key, and what its value sets.
  struct Setting {
    const char* ns;
    const char* key;
    void (*apply)(DesktopColorScheme& self, DBusMessageIter* value);
  };
  static constexpr size_t kSettingCount = 1;
  static const Setting kSettings[kSettingCount];

  // The portal's answer to a Read, or its SettingChanged signal.
  bool handle(DBusMessage* message);

  std::array<uint32_t, kSettingCount> readSerials_{};  // each Read whose answer is still to come; 0: none
  Brightness brightness_ = Brightness::light;
};

}  // namespace ve
