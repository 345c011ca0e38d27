#pragma once
// Notifications bubble up the element tree: a component sends one from its build context and
// every NotificationListener on the way up, nearest first, whose type matches gets it. A
// listener returns true to stop the notification there. Scrolling reports its updates this way.
//
//   struct Scrolled : Notification { double delta; };
//   make<NotificationListener<Scrolled>>([](const Scrolled& s) { ...; return false; }, child);
//   Scrolled{.delta = 4}.dispatch(context);
//
// A notification may note what it passes on the way (scroll notifications count the viewports
// they leave, their depth) by overriding visitAncestor(), which sees each ancestor before its
// listener does.
#include <functional>

#include "engine/components/core/proxy_component.h"

namespace ve {

class Notification {
 public:
  virtual ~Notification() = default;
  // Offers this notification to the listeners above `context`, nearest first.
  void dispatch(const BuildContext& context) const;

 protected:
  virtual void visitAncestor(const BuildContext& ancestor) const {}
};

class NotificationListenerBase : public ProxyComponent {
 public:
  using ProxyComponent::ProxyComponent;
  // True when it handled `notification` and it must go no further.
  virtual bool handle(const Notification& notification) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

template <class T>
class NotificationListener final : public NotificationListenerBase {
 public:
  NotificationListener(std::function<bool(const T&)> onNotification, ComponentRef child, Key key = {})
      : NotificationListenerBase(std::move(child), std::move(key)), onNotification(std::move(onNotification)) {}
  const std::function<bool(const T&)> onNotification;

  bool handle(const Notification& notification) const override {
    const auto* typed = dynamic_cast<const T*>(&notification);
    return typed && onNotification && onNotification(*typed);
  }
};

}  // namespace ve
