#pragma once
// One semantics node as UI Automation sees it: a COM object that is a simple provider and a
// fragment, the view's root also the fragment root, and a node that can be tapped also an
// invoke provider. It answers from the node as the tree holds it now, found by id through its
// owner (uia::Provider).
//
// Life: reference-counted by COM; the owner holds one reference while the node lives and lets
// go when the node goes. A client may hold it longer: once disconnected (the node gone, the
// tree gone, the window gone) every method answers UIA_E_ELEMENTNOTAVAILABLE and it touches
// nothing of the owner's again; the last Release() frees it.
#include <atomic>
#include <vector>

#include "engine/embedding/win32/uia_definitions.h"
#include "engine/rendering/semantics/semantics_id.h"

namespace ve::win32::uia {

class Provider;

class Fragment final : public IRawElementProviderSimple,
                       public IRawElementProviderFragment,
                       public IRawElementProviderFragmentRoot,
                       public IInvokeProvider {
 public:
  // The view's root when `id` is kNoSemanticsId: it stands for whatever root node the tree has.
  Fragment(Provider& owner, SemanticsId id);
  Fragment(const Fragment&) = delete;
  Fragment& operator=(const Fragment&) = delete;

  SemanticsId id() const { return id_; }
  bool isRoot() const { return id_ == kNoSemanticsId; }
  bool connected() const { return owner_ != nullptr; }
  // From now on every method answers UIA_E_ELEMENTNOTAVAILABLE.
  void disconnect() { owner_ = nullptr; }
  // What the fragment's GetRuntimeId() gives; empty for the root, whose window supplies it.
  std::vector<int> runtimeId() const;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction, IRawElementProviderFragment** found) override;
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* rect) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override;

  // IRawElementProviderFragmentRoot (the root only)
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** found) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** found) override;

  // IInvokeProvider (nodes that can be tapped only)
  HRESULT STDMETHODCALLTYPE Invoke() override;

 private:
  ~Fragment() = default;  // through Release() only
  bool invokable() const;

  std::atomic<ULONG> references_{1};
  Provider* owner_;
  const SemanticsId id_;
};

}  // namespace ve::win32::uia
