#pragma once
// Where the view's automation provider sends what clients should hear: focus moves, children
// that changed, live regions that speak, and providers that went away. The system's sink raises
// them through the automation core; tests put a recorder in its place, since the core (Wine's in
// particular) cannot be relied on to deliver events to anyone who could check them.
#include <memory>
#include <vector>

#include "engine/embedding/win32/uia_definitions.h"

namespace ve::win32::uia {

class EventSink {
 public:
  virtual ~EventSink() = default;
  // The keyboard focus moved to `element`.
  virtual void focusChanged(IRawElementProviderSimple* element) = 0;
  // `parent`'s children changed; `runtimeId` is the parent's.
  virtual void childrenChanged(IRawElementProviderSimple* parent, const std::vector<int>& runtimeId) = 0;
  // A live region appeared or its words changed (its LiveSetting says how politely to speak).
  virtual void liveRegionChanged(IRawElementProviderSimple* region) = 0;
  // `element` is about to stop answering: clients holding it should let go.
  virtual void disconnecting(IRawElementProviderSimple* element) = 0;
};

// Raises each event through the system's automation core; what the core lacks is skipped.
std::shared_ptr<EventSink> systemEventSink();

}  // namespace ve::win32::uia
