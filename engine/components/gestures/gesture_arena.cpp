/*
 * Keeps one arena per pointer id and decides which of its members gets the pointer. Members are
 * added while the arena is open; after close() a decision can come from resolve(), from leave() or
 * from sweep(). A winner is told after the arena has been taken out of the map, so a call it makes
 * back into the manager for that pointer finds nothing left to decide.
 */
#include "engine/components/gestures/gesture_arena.h"

#include <algorithm>

namespace ve {

void GestureArenaManager::add(int64_t pointer, GestureArenaMember& member) {
  Arena& arena = arenas_[pointer];
  // A member added twice keeps its first place, and that place matters because sweep() picks the
  // front.
  if (std::find(arena.members.begin(), arena.members.end(), &member) == arena.members.end())
    arena.members.push_back(&member);
}

void GestureArenaManager::close(int64_t pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  it->second.open = false;
  tryToResolve(pointer);
}

void GestureArenaManager::sweep(int64_t pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  if (it->second.held) {
    it->second.pendingSweep = true;
    return;
  }
  std::vector<GestureArenaMember*> members = std::move(it->second.members);
  arenas_.erase(it);
  if (members.empty()) return;
  // Here the winner is told before the losers, the reverse of resolveInFavorOf().
  members.front()->acceptGesture(pointer);
  for (size_t i = 1; i < members.size(); ++i) members[i]->rejectGesture(pointer);
}

void GestureArenaManager::hold(int64_t pointer) {
  if (auto it = arenas_.find(pointer); it != arenas_.end()) it->second.held = true;
}

void GestureArenaManager::release(int64_t pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  it->second.held = false;
  if (it->second.pendingSweep) sweep(pointer);
}

void GestureArenaManager::resolve(int64_t pointer, GestureArenaMember& member, GestureDisposition disposition) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;  // already decided
  Arena& arena = it->second;
  auto at = std::find(arena.members.begin(), arena.members.end(), &member);
  if (at == arena.members.end()) return;
  if (disposition == GestureDisposition::rejected) {
    arena.members.erase(at);
    // A member that dropped out must not be picked as the eager winner when the arena closes.
    if (arena.eagerWinner == &member) arena.eagerWinner = nullptr;
    member.rejectGesture(pointer);
    // While the arena is open more members may still join, so being alone does not yet mean
    // winning.
    if (!arena.open) tryToResolve(pointer);
  } else if (arena.open) {
    // The first claim stands; later ones made before the close are ignored.
    if (!arena.eagerWinner) arena.eagerWinner = &member;
  } else {
    resolveInFavorOf(pointer, member);
  }
}

void GestureArenaManager::leave(int64_t pointer, GestureArenaMember& member) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  Arena& arena = it->second;
  std::erase(arena.members, &member);
  if (arena.eagerWinner == &member) arena.eagerWinner = nullptr;
  if (!arena.open) tryToResolve(pointer);
}

void GestureArenaManager::tryToResolve(int64_t pointer) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  Arena& arena = it->second;
  if (arena.members.empty()) {
    arenas_.erase(it);
  } else if (arena.eagerWinner) {
    resolveInFavorOf(pointer, *arena.eagerWinner);
  } else if (arena.members.size() == 1) {
    // Erasing the arena destroys its member list, so the pointer is copied out first.
    GestureArenaMember* sole = arena.members.front();
    arenas_.erase(it);
    sole->acceptGesture(pointer);
  }
}

void GestureArenaManager::resolveInFavorOf(int64_t pointer, GestureArenaMember& winner) {
  auto it = arenas_.find(pointer);
  if (it == arenas_.end()) return;
  std::vector<GestureArenaMember*> members = std::move(it->second.members);
  arenas_.erase(it);
  // The losers give up before the winner acts on its win.
  for (GestureArenaMember* m : members)
    if (m != &winner) m->rejectGesture(pointer);
  winner.acceptGesture(pointer);
}

}  // namespace ve
