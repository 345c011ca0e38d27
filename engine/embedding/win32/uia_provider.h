#pragma once
// The view's UI Automation provider: what the view answers a client's WM_GETOBJECT with, and
// the keeper of one COM fragment (uia_fragment.h) per semantics node a client has reached.
//
// It exists from a client's first request on, and turns the engine's accessibility bridge on
// then: until then the semantics tree costs nothing. Fragments are made when a client (or an
// event) first needs them and kept by node id while the node lives; the bridge's changes
// disconnect those whose nodes went and send the events clients should hear to one sink
// (uia_events.h). When the bridge ends, or the provider itself (the view or its window goes),
// every fragment is disconnected: clients still holding one get "element not available".
//
// Coordinates: the bridge gives the view's physical pixels; the window's client origin on the
// screen is added, so clients get screen pixels, and points from them are taken back the same
// way.
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/win32/uia_definitions.h"
#include "engine/embedding/win32/uia_events.h"

namespace ve::win32::uia {

class Fragment;

class Provider {
 public:
  Provider(HWND window, AccessibilityBridge& bridge, std::function<double()> devicePixelRatio,
           std::shared_ptr<EventSink> sink);
  ~Provider();
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;

  // The root fragment with a reference for the caller; null once disconnected.
  IRawElementProviderSimple* root();
  // The answer to WM_GETOBJECT for the automation root (through the automation core; 0 when
  // the core cannot give one).
  LRESULT answer(WPARAM wparam, LPARAM lparam);
  // False once the bridge or the window went: a new request needs a new provider.
  bool connected() const { return bridge_ != nullptr; }
  void setEventSink(std::shared_ptr<EventSink> sink) { sink_ = std::move(sink); }
  // The window is going: every fragment stops answering.
  void disconnectAll();

  // ---- For the fragments (null or empty once disconnected) -------------------------------
  Fragment* rootFragment() { return root_; }
  const AccessibilityBridge* bridge() const { return bridge_; }
  HWND window() const { return window_; }
  // The node a fragment stands for (the tree's root for the root fragment); null when gone.
  const SemanticsNode* node(SemanticsId fragmentId) const;
  // The fragment of node `id` (the root fragment for the tree's root), made on first use;
  // borrowed, no reference added. Null when no such node is in the tree.
  Fragment* fragmentFor(SemanticsId id);
  UiaRect screenRect(const SemanticsNode& node) const;
  // The node under a point in screen pixels; none outside the tree.
  SemanticsId nodeAtScreen(double x, double y) const;
  bool invoke(SemanticsId id) { return bridge_ && bridge_->invoke(id); }

 private:
  void changed(const AccessibilityChanges& changes);
  void bridgeGone();
  POINT clientOrigin() const;

  HWND window_;
  AccessibilityBridge* bridge_;
  std::function<double()> devicePixelRatio_;
  std::shared_ptr<EventSink> sink_;
  Fragment* root_;  // one reference held; null once disconnected
  std::unordered_map<SemanticsId, Fragment*> fragments_;  // one reference held each
};

}  // namespace ve::win32::uia
