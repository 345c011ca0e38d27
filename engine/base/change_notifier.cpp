#include "engine/base/change_notifier.h"

#include <algorithm>

namespace ve {

ChangeNotifier::~ChangeNotifier() {
  // Entries may still be referenced by a round in progress; mark them so it stops calling them.
  for (auto& e : listeners_) e->removed = true;
}

ListenerId ChangeNotifier::addListener(std::function<void()> listener) {
  ListenerId id = nextId_++;
  listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  return id;
}

void ChangeNotifier::removeListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e->id == id; });
  if (it == listeners_.end()) return;
  (*it)->removed = true;
  listeners_.erase(it);
}

bool ChangeNotifier::hasListeners() const { return !listeners_.empty(); }

void ChangeNotifier::notifyListeners() {
  if (listeners_.empty()) return;
  if (!alive_) alive_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> alive = alive_;
  // The snapshot keeps each entry alive while it runs, whatever the listener does to the list.
  std::vector<std::shared_ptr<Entry>> round = listeners_;
  for (const auto& entry : round) {
    if (alive.expired()) return;
    if (entry->removed) continue;
    // Copied so that a listener removing itself does not destroy the function it runs in.
    auto callback = entry->callback;
    callback();
  }
}

}  // namespace ve
