#pragma once
// The contest in which gesture recognizers compete for a pointer; exactly one wins.
//
// Recognizers join a pointer's arena while its down event is dispatched; then the arena
// closes. Each member may accept (claim the pointer) or reject (drop out) at any time:
// - a rejection removes the member; once the arena is closed, a sole remaining member wins;
// - an acceptance wins at once in a closed arena, or when it closes (an eager winner);
// - when the pointer lifts, the arena is swept: if nobody has won, the first member to have
//   joined wins (the innermost, since the hit path runs deepest first) and the rest lose.
// A member may hold the arena open past the lift (to wait for a second tap); the sweep then
// waits until it releases.
//
// Members are told acceptGesture() or rejectGesture() exactly once per pointer, and must
// leave every arena (resolve rejected) before they are destroyed.
#include <cstdint>
#include <map>
#include <vector>

namespace ve {

class GestureArenaMember {
 public:
  virtual ~GestureArenaMember() = default;
  virtual void acceptGesture(int64_t pointer) = 0;
  virtual void rejectGesture(int64_t pointer) = 0;
};

enum class GestureDisposition { accepted, rejected };

class GestureArenaManager {
 public:
  void add(int64_t pointer, GestureArenaMember& member);
  // No more members for this pointer (after its down event).
  void close(int64_t pointer);
  // The pointer lifted: decide now unless held.
  void sweep(int64_t pointer);
  void hold(int64_t pointer);
  void release(int64_t pointer);
  void resolve(int64_t pointer, GestureArenaMember& member, GestureDisposition disposition);
  // Takes a member out without telling it (it is being destroyed); the others may then win.
  void leave(int64_t pointer, GestureArenaMember& member);
  bool hasArena(int64_t pointer) const { return arenas_.count(pointer) != 0; }

 private:
  struct Arena {
    std::vector<GestureArenaMember*> members;
    bool open = true;
    bool held = false;
    bool pendingSweep = false;
    GestureArenaMember* eagerWinner = nullptr;
  };
  void tryToResolve(int64_t pointer);
  void resolveInFavorOf(int64_t pointer, GestureArenaMember& winner);

  std::map<int64_t, Arena> arenas_;
};

}  // namespace ve
