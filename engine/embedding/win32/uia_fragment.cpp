/*
 * Answers UI Automation clients about one node of the semantics tree, or about the view itself for
 * the root. A fragment keeps only its owner and a node id, and looks the node up again in each
 * call that needs it, so answers follow the current tree and a node that has gone gives
 * kElementNotAvailable. The client-facing queries first check the out pointer, clear or default
 * the result, and then check connected(). Neighbours, focus and hit tests are resolved to ids by
 * the owner or its bridge, turned into fragments by the owner, and handed out through giveOut()
 * with a reference the client must release.
 */
#include "engine/embedding/win32/uia_fragment.h"

#include <string>

#include "engine/embedding/win32/uia_core.h"
#include "engine/embedding/win32/uia_provider.h"

namespace ve::win32::uia {
namespace {

// Converts in two passes, one to measure and one to fill. SysAllocStringLen adds the terminator
// itself, so n counts only the characters. The result belongs to the caller; it is null when the
// allocator was not found or had no memory.
BSTR toBstr(const std::string& utf8) {
  if (!core().sysAllocStringLen) return nullptr;
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  BSTR text = core().sysAllocStringLen(nullptr, UINT(n));
  if (text && n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text, n);
  return text;
}

void setBool(VARIANT* v, bool b) {
  v->vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so a C++ bool cannot be stored as it is.
  v->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

void setInt(VARIANT* v, int i) {
  v->vt = VT_I4;
  v->lVal = i;
}

void setText(VARIANT* v, const std::string& utf8) {
  if (utf8.empty()) return;  // empty: the core's default (no value) stands
  if (BSTR text = toBstr(utf8)) {
    v->vt = VT_BSTR;
    v->bstrVal = text;
  }
}

int controlTypeOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::window: return kWindowControlType;
    case AccessibleRole::button: return kButtonControlType;
    // A header is text that titles what follows it; its heading level says so.
    case AccessibleRole::heading:
    case AccessibleRole::text: return kTextControlType;
    case AccessibleRole::group: return kGroupControlType;
  }
  // Reached only by a value outside the cases above.
  return kGroupControlType;
}

// Hands a fragment to the caller with a reference of its own (null stays null).
template <typename Interface>
HRESULT giveOut(Fragment* fragment, Interface** out) {
  *out = fragment;
  if (fragment) fragment->AddRef();
  // Null with S_OK tells the client that there is no such element, not that the call failed.
  return S_OK;
}

}  // namespace

Fragment::Fragment(Provider& owner, SemanticsId id) : owner_(&owner), id_(id) {}

std::vector<int> Fragment::runtimeId() const {
  // The root gives no id of its own, since its window's host provider identifies it. Any other
  // node, say 7, gives {kAppendRuntimeId, 7}, which the core completes with the window's id.
  if (isRoot()) return {};
  // Ids are counted up from 1 for the engine's life; 32 bits last for billions of nodes.
  return {kAppendRuntimeId, int(id_)};
}

bool Fragment::invokable() const {
  // Only what has a tap action, as on AT-SPI: a pattern offered and then refused would tell a
  // client there is something to press.
  const SemanticsNode* n = owner_ ? owner_->node(id_) : nullptr;
  return n && !isRoot() && n->canTap;
}

// ---- IUnknown ---------------------------------------------------------------------------------

HRESULT Fragment::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // COM compares objects by their IUnknown pointer, so that request must get the same base every
  // time. A direct cast to IUnknown would also be ambiguous, as several of the interfaces derive
  // from it.
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
    *out = static_cast<IRawElementProviderSimple*>(this);
  } else if (iid == __uuidof(IRawElementProviderFragment)) {
    *out = static_cast<IRawElementProviderFragment*>(this);
  } else if (iid == __uuidof(IRawElementProviderFragmentRoot) && isRoot()) {
    *out = static_cast<IRawElementProviderFragmentRoot*>(this);
  } else if (iid == __uuidof(IInvokeProvider) && invokable()) {
    *out = static_cast<IInvokeProvider*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG Fragment::AddRef() { return ++references_; }

ULONG Fragment::Release() {
  // The count is kept in a local because no member may be read once the object has deleted itself.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// ---- IRawElementProviderSimple --------------------------------------------------------------

HRESULT Fragment::get_ProviderOptions(ProviderOptions* options) {
  // ProviderOptions_UseComThreading makes the core follow COM's threading rules: calls to a
  // provider that lives in a single-threaded apartment arrive on that apartment's thread.
  if (!options) return E_INVALIDARG;
  *options = ProviderOptions(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  return connected() ? S_OK : kElementNotAvailable;
}

HRESULT Fragment::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
  if (!provider) return E_INVALIDARG;
  *provider = nullptr;
  if (!connected()) return kElementNotAvailable;
  // A pattern that is not offered is a null provider with S_OK, not an error.
  if (pattern == UIA_InvokePatternId && invokable()) {
    *provider = static_cast<IInvokeProvider*>(this);
    AddRef();
  }
  return S_OK;
}

HRESULT Fragment::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (!value) return E_INVALIDARG;
  // Set before the first failure return, so the caller gets a valid, empty VARIANT on every path
  // below. Together with S_OK, empty means the core uses its default for the property.
  value->vt = VT_EMPTY;
  if (!connected()) return kElementNotAvailable;
  const SemanticsNode* n = owner_->node(id_);
  if (!n) {
    // The root stands for the view even before the first tree is built.
    if (!isRoot()) return kElementNotAvailable;
    if (property == UIA_ControlTypePropertyId) setInt(value, kWindowControlType);
    return S_OK;
  }
  const AccessibleRole role = AccessibilityBridge::roleOf(*n, isRoot());
  const std::string name = AccessibilityBridge::nameOf(*n);
  // A node that says nothing about being enabled counts as enabled.
  const bool enabled = n->properties.enabled.value_or(true);
  switch (property) {
    case UIA_ControlTypePropertyId: setInt(value, controlTypeOf(role)); break;
    case UIA_NamePropertyId: setText(value, name); break;
    case UIA_HelpTextPropertyId:
      // A tooltip that only repeats the name is left out, so clients do not get the same words
      // twice.
      if (n->properties.tooltip != name) setText(value, n->properties.tooltip);
      break;
    case UIA_HeadingLevelPropertyId:
      setInt(value, role == AccessibleRole::heading ? kHeadingLevel1 : kHeadingLevelNone);
      break;
    case UIA_IsEnabledPropertyId: setBool(value, enabled); break;
    case UIA_HasKeyboardFocusPropertyId: setBool(value, owner_->bridge()->focus() == n->id); break;
    case UIA_IsKeyboardFocusablePropertyId: setBool(value, role == AccessibleRole::button && enabled); break;
    case UIA_IsControlElementPropertyId: setBool(value, true); break;
    // A group that says nothing only holds the nodes that do.
    case UIA_IsContentElementPropertyId: setBool(value, role != AccessibleRole::group || !name.empty()); break;
    case UIA_LiveSettingPropertyId:
      // Live regions are reported as polite, never as assertive; for other nodes the value stays
      // empty.
      if (n->properties.liveRegion) setInt(value, kLivePolite);
      break;
    case UIA_AutomationIdPropertyId: setText(value, isRoot() ? "root" : "node-" + std::to_string(id_)); break;
    default: break;
  }
  return S_OK;
}

HRESULT Fragment::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (!host) return E_INVALIDARG;
  *host = nullptr;
  if (!connected()) return kElementNotAvailable;
  // The root is hosted by the view's window, which gives the window's own properties.
  if (isRoot() && core().hostProviderFromHwnd) return core().hostProviderFromHwnd(owner_->window(), host);
  return S_OK;
}

// ---- IRawElementProviderFragment ------------------------------------------------------------

HRESULT Fragment::Navigate(NavigateDirection direction, IRawElementProviderFragment** found) {
  if (!found) return E_INVALIDARG;
  *found = nullptr;
  if (!connected()) return kElementNotAvailable;
  const SemanticsNode* n = owner_->node(id_);
  // Before the first tree is built the root still exists but has no neighbours; for any other
  // fragment a missing node means it has gone.
  if (!n) return isRoot() ? S_OK : kElementNotAvailable;
  // The root's parent and siblings are the window's, which the host provider gives.
  const SemanticsNode* parent = isRoot() ? nullptr : owner_->bridge()->find(n->parent);
  switch (direction) {
    case NavigateDirection_Parent:
      return giveOut(parent ? owner_->fragmentFor(parent->id) : nullptr, found);
    case NavigateDirection_FirstChild:
      return giveOut(n->children.empty() ? nullptr : owner_->fragmentFor(n->children.front()), found);
    case NavigateDirection_LastChild:
      return giveOut(n->children.empty() ? nullptr : owner_->fragmentFor(n->children.back()), found);
    case NavigateDirection_NextSibling:
    case NavigateDirection_PreviousSibling: {
      // This is the root, or a node whose parent was not found: no siblings, and no error.
      if (!parent) return S_OK;
      const std::vector<SemanticsId>& siblings = parent->children;
      // The position is searched for in the parent's list on each call. With children 4, 7 and 9,
      // going next from 7 gives 9 and previous gives 4; next from 9 fails the bounds check and
      // finds nothing.
      for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != n->id) continue;
        const bool next = direction == NavigateDirection_NextSibling;
        if (next && i + 1 < siblings.size()) return giveOut(owner_->fragmentFor(siblings[i + 1]), found);
        if (!next && i > 0) return giveOut(owner_->fragmentFor(siblings[i - 1]), found);
        // Leaves only the loop; the return after it reports the end of the list as null with S_OK.
        break;
      }
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

HRESULT Fragment::GetRuntimeId(SAFEARRAY** id) {
  if (!id) return E_INVALIDARG;
  *id = nullptr;
  if (!connected()) return kElementNotAvailable;
  const std::vector<int> parts = runtimeId();
  // Only the root has no parts, and a null array with S_OK is its valid answer.
  if (parts.empty()) return S_OK;
  const Core& c = core();
  SAFEARRAY* array = c.safeArrayCreateVector && c.safeArrayPutElement
                         ? c.safeArrayCreateVector(VT_I4, 0, ULONG(parts.size()))
                         : nullptr;
  // Also the answer when oleaut32's array functions could not be looked up.
  if (!array) return E_OUTOFMEMORY;
  for (LONG i = 0; i < LONG(parts.size()); ++i) {
    int part = parts[size_t(i)];
    // The element is copied out of the local, whose int matches the array's VT_I4. The finished
    // array belongs to the caller.
    c.safeArrayPutElement(array, &i, &part);
  }
  *id = array;
  return S_OK;
}

HRESULT Fragment::get_BoundingRectangle(UiaRect* rect) {
  if (!rect) return E_INVALIDARG;
  *rect = UiaRect{0, 0, 0, 0};
  if (!connected()) return kElementNotAvailable;
  const SemanticsNode* n = owner_->node(id_);
  // The root without a tree keeps the zero rectangle set above.
  if (!n) return isRoot() ? S_OK : kElementNotAvailable;
  *rect = owner_->screenRect(*n);
  return S_OK;
}

HRESULT Fragment::GetEmbeddedFragmentRoots(SAFEARRAY** roots) {
  if (!roots) return E_INVALIDARG;
  *roots = nullptr;
  // The null array says that no other fragment roots are hosted inside this one.
  return connected() ? S_OK : kElementNotAvailable;
}

HRESULT Fragment::SetFocus() {
  // Accepted and ignored: the engine moves its focus by its own input (Tab, clicks), and the
  // content offers no way to put it on a node from outside yet.
  return connected() ? S_OK : kElementNotAvailable;
}

HRESULT Fragment::get_FragmentRoot(IRawElementProviderFragmentRoot** root) {
  if (!root) return E_INVALIDARG;
  *root = nullptr;
  if (!connected()) return kElementNotAvailable;
  return giveOut(owner_->rootFragment(), root);
}

// ---- IRawElementProviderFragmentRoot --------------------------------------------------------

HRESULT Fragment::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** found) {
  if (!found) return E_INVALIDARG;
  *found = nullptr;
  if (!connected()) return kElementNotAvailable;
  return giveOut(owner_->fragmentFor(owner_->nodeAtScreen(x, y)), found);
}

HRESULT Fragment::GetFocus(IRawElementProviderFragment** found) {
  if (!found) return E_INVALIDARG;
  *found = nullptr;
  if (!connected()) return kElementNotAvailable;
  const AccessibilityBridge* bridge = owner_->bridge();
  // Without a bridge there is no focus to report, so the client gets null with S_OK.
  return giveOut(bridge ? owner_->fragmentFor(bridge->focus()) : nullptr, found);
}

// ---- IInvokeProvider ------------------------------------------------------------------------

HRESULT Fragment::Invoke() {
  if (!connected()) return kElementNotAvailable;
  const SemanticsNode* n = owner_->node(id_);
  if (!n) return kElementNotAvailable;
  // A client may have kept this interface since before the node was disabled or removed, so both
  // are checked again here. The order picks the error: gone, then disabled, then a tap the owner
  // did not take.
  if (!n->properties.enabled.value_or(true)) return kElementNotEnabled;
  // The tap runs in a task of its own, after this call has returned to the client.
  return owner_->invoke(n->id) ? S_OK : kInvalidOperation;
}

}  // namespace ve::win32::uia
