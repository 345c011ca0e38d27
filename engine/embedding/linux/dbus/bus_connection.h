#pragma once
// The engine's one D-Bus client: each of its connections to a bus (the session bus, the
// accessibility bus) is one of these, which the clients hold through BusClient (bus_client.h).
// Private, so that no other library in the process shares or closes them, never ending the
// program when the bus goes away, and never waiting on the bus. Registering (Hello), asking who owns a name
// and every call go out at once; what comes back is handled in dispatch(), which the owner's
// loop calls when fd() is ready (for reading, and for writing while wantsToWrite()). A bus that
// accepts the connection and never answers leaves the connection unregistered: its clients run
// without it and pick it up when it answers.
//
// Who may say what, checked here for every client. Anyone on a bus can send a message straight
// to us, with any serial in its reply field; match rules filter only broadcasts. So a reply
// counts only from the current owner of the well-known name the call went to (or an error from
// the bus, which answers for a name nobody owns), and a service's signal only from the current
// owner of its name, both as the bus last announced it: watchName() asks the bus (GetNameOwner)
// and follows its NameOwnerChanged. The bus announces a service it starts for a call before
// that service can answer, so the owner is known by the time its answer comes.
//
// A client adds its handler (addHandler()) and the signals it listens to (listen()); following
// one more of a service's signals is one rule and a few lines in its handler.
//
// libdbus stays out of this header.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusMessage;
struct DBusWatch;

namespace ve {

class BusConnection {
 public:
  // Connects to the bus at `address` and sends Hello, without waiting for an answer. Null when
  // the address is empty or nothing can be reached there.
  [[nodiscard]] static std::unique_ptr<BusConnection> open(const std::string& address);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  // For the client's object paths and messages; still this object's.
  DBusConnection* raw() const { return connection_; }
  // Hands every message to `handler` after the bus's own bookkeeping, in the order added; true
  // from a handler: handled, no later handler or object path sees it.
  void addHandler(std::function<bool(DBusMessage*)> handler);
  bool connected() const;
  // Our unique name, which the bus gave in its answer to Hello; empty until then.
  const std::string& uniqueName() const { return uniqueName_; }
  bool registered() const { return !uniqueName_.empty(); }

  // Follows who owns the well-known `name` from now on. Call it before calling the name's
  // owner or listening to its signals.
  void watchName(const std::string& name);
  // The watched name's owner (a unique name) as the bus last said; empty: nobody, or not known.
  std::string ownerOf(const std::string& name) const;

  // A signal to listen to: the bus delivers the broadcasts that match (sender, path, interface,
  // member and the first string arguments; null or empty: any). Asked without waiting.
  struct SignalRule {
    const char* sender = nullptr;
    const char* path = nullptr;
    const char* interface = nullptr;
    const char* member = nullptr;
    std::vector<std::string> args{};
  };
  void listen(const SignalRule& rule);
  static std::string matchRule(const SignalRule& rule);

  // A message the bus itself sent (its signals, its answers).
  static bool isFromBus(DBusMessage* message);
  // A signal from the current owner of the watched `name`.
  bool isSignalFromOwnerOf(DBusMessage* message, const std::string& name) const;
  // The answer (a return or an error) to the call with `serial` that went to the watched
  // `name`: from its current owner, or an error from the bus. False for serial 0.
  bool isReplyTo(DBusMessage* message, uint32_t serial, const std::string& name) const;

  // Queues `message` to go out with the next I/O; its serial, or 0 when it was not queued (no
  // memory, or the bus has stopped reading and kMaxQueuedBytes wait already).
  uint32_t send(DBusMessage* message);
  static constexpr long kMaxQueuedBytes = 16L << 20;

  // The descriptor to wait on; -1 once the connection is closed.
  int fd() const;
  // Whether libdbus has bytes it can write now (the owner waits for writability too).
  bool wantsToWrite() const;
  // Messages already read but not handled: the owner must not sleep.
  bool hasPending() const;
  // Reads and writes what the socket takes without blocking, then handles every message that
  // arrived. False once the connection is closed.
  bool dispatch();
  // Waits, for at most `timeoutMs` in all, on the bus and dispatches until `done()` (a short
  // bounded wait at start-up, where an answer is wanted before the first frame).
  void dispatchUntil(const std::function<bool()>& done, int timeoutMs);
  // Tries, for at most `timeoutMs`, to write what is queued (before closing).
  void flush(int timeoutMs);

 private:
  struct Callbacks;  // libdbus's filter and watch functions
  struct Watched {
    std::string owner{};
    uint32_t question = 0;  // the serial of the GetNameOwner still unanswered
  };

  explicit BusConnection(DBusConnection* connection);
  // Sleeps until the connection has something (`events` of poll()) or `timeoutMs` pass.
  void waitFor(short events, int timeoutMs) const;

  DBusConnection* connection_ = nullptr;
  std::vector<DBusWatch*> watches_;
  uint32_t helloSerial_ = 0;
  std::string uniqueName_;
  std::map<std::string, Watched, std::less<>> watched_;
  std::vector<std::function<bool(DBusMessage*)>> handlers_;
};

}  // namespace ve
