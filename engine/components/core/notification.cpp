/*
 * Walks up from the sender, letting the notification note each ancestor before a listener there
 * may handle it; handle() returning true ends the walk.
 */
#include "engine/components/core/notification.h"

namespace ve {

void Notification::dispatch(const BuildContext& context) const {
  context.visitAncestors([this](BuildContext& ancestor) {
    visitAncestor(ancestor);
    const auto* listener = dynamic_cast<const NotificationListenerBase*>(&ancestor.component());
    return !(listener && listener->handle(*this));
  });
}

std::unique_ptr<Element> NotificationListenerBase::createElement() const { return std::make_unique<ProxyElement>(); }

}  // namespace ve
