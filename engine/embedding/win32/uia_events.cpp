#include "engine/embedding/win32/uia_events.h"

#include "engine/embedding/win32/uia_core.h"

namespace ve::win32::uia {
namespace {

// Failures are ignored: an event nobody can hear changes nothing for the program.
class SystemEventSink final : public EventSink {
 public:
  void focusChanged(IRawElementProviderSimple* element) override {
    if (core().raiseAutomationEvent) core().raiseAutomationEvent(element, kFocusChangedEvent);
  }
  void childrenChanged(IRawElementProviderSimple* parent, const std::vector<int>& runtimeId) override {
    if (!core().raiseStructureChangedEvent) return;
    std::vector<int> id = runtimeId;  // the call takes a mutable array
    core().raiseStructureChangedEvent(parent, kChildrenInvalidated, id.data(), int(id.size()));
  }
  void liveRegionChanged(IRawElementProviderSimple* region) override {
    if (core().raiseAutomationEvent) core().raiseAutomationEvent(region, kLiveRegionChangedEvent);
  }
  void disconnecting(IRawElementProviderSimple* element) override {
    if (core().disconnectProvider) core().disconnectProvider(element);
  }
};

}  // namespace

std::shared_ptr<EventSink> systemEventSink() { return std::make_shared<SystemEventSink>(); }

}  // namespace ve::win32::uia
