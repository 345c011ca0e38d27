// The view's UI Automation provider driven in-process through its COM interfaces, as a client
// would see it: a small tree of our own where it shows a fault best, and the real program.
#include "engine/embedding/win32/uia_provider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/components/basic/flex.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/focus/focus.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/view_controller.h"
#include "engine/embedding/win32/uia_fragment.h"
#include "engine/embedding/win32/win32_view.h"

namespace ve::win32 {
namespace uia_provider_test {

// One COM reference, released at the end of its scope.
template <typename T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {}
  ~Ref() { reset(); }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** put() {
    reset();
    return &p_;
  }
  // Gives the reference up; what Release() answered (0: the object is gone).
  ULONG release() { return std::exchange(p_, nullptr)->Release(); }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }

 private:
  T* p_ = nullptr;
};

template <typename To, typename From>
Ref<To> query(From* from) {
  Ref<To> to;
  if (from) from->QueryInterface(__uuidof(To), reinterpret_cast<void**>(to.put()));
  return to;
}

// Properties of a missing element read as nothing (the test's own expectation then fails).
VARIANT property(IRawElementProviderSimple* e, PROPERTYID id, HRESULT* result = nullptr) {
  VARIANT v;
  VariantInit(&v);
  HRESULT r = e ? e->GetPropertyValue(id, &v) : E_POINTER;
  if (result) *result = r;
  return v;
}
std::string text(IRawElementProviderSimple* e, PROPERTYID id) {
  VARIANT v = property(e, id);
  if (v.vt != VT_BSTR) return v.vt == VT_EMPTY ? "" : "<not text>";
  std::string out;
  for (const wchar_t* c = v.bstrVal; *c; ++c) out += *c < 128 ? char(*c) : '?';
  VariantClear(&v);
  return out;
}
int number(IRawElementProviderSimple* e, PROPERTYID id) {
  VARIANT v = property(e, id);
  return v.vt == VT_I4 ? int(v.lVal) : -1;
}
bool flag(IRawElementProviderSimple* e, PROPERTYID id) {
  VARIANT v = property(e, id);
  return v.vt == VT_BOOL && v.boolVal == VARIANT_TRUE;
}
std::string nameOf(IRawElementProviderSimple* e) { return text(e, UIA_NamePropertyId); }
std::string idOf(IRawElementProviderSimple* e) { return text(e, UIA_AutomationIdPropertyId); }

Ref<IRawElementProviderFragment> go(IRawElementProviderFragment* from, NavigateDirection direction) {
  Ref<IRawElementProviderFragment> to;
  EXPECT_EQ(from->Navigate(direction, to.put()), S_OK);
  return to;
}
Ref<IRawElementProviderSimple> simple(IRawElementProviderFragment* f) { return query<IRawElementProviderSimple>(f); }

// Every element below `root` in reading order, as a client walks them (first child, next
// sibling), with each step checked against the way back (parent, previous sibling, last child).
void walk(IRawElementProviderFragment* parent, std::vector<Ref<IRawElementProviderSimple>>& out) {
  Ref<IRawElementProviderFragment> previous;
  for (Ref<IRawElementProviderFragment> child = go(parent, NavigateDirection_FirstChild); child;) {
    Ref<IRawElementProviderFragment> up = go(child.get(), NavigateDirection_Parent);
    EXPECT_EQ(simple(up.get()).get(), simple(parent).get()) << "the parent of " << idOf(simple(child.get()).get());
    Ref<IRawElementProviderFragment> back = go(child.get(), NavigateDirection_PreviousSibling);
    EXPECT_EQ(back.get(), previous.get());
    out.push_back(simple(child.get()));
    walk(child.get(), out);
    Ref<IRawElementProviderFragment> next = go(child.get(), NavigateDirection_NextSibling);
    previous = std::move(child);
    child = std::move(next);
  }
  Ref<IRawElementProviderFragment> last = go(parent, NavigateDirection_LastChild);
  EXPECT_EQ(last.get(), previous.get());
}
std::vector<Ref<IRawElementProviderSimple>> everythingBelow(IRawElementProviderSimple* root) {
  std::vector<Ref<IRawElementProviderSimple>> all;
  Ref<IRawElementProviderFragment> fragment = query<IRawElementProviderFragment>(root);
  if (fragment) walk(fragment.get(), all);
  return all;
}

// What the provider sent to its sink, by kind, with the element's automation id and name as
// they were then.
struct Recorder final : uia::EventSink {
  struct Event {
    std::string kind, id, name;
  };
  std::vector<Event> events;
  void record(const char* kind, IRawElementProviderSimple* e) { events.push_back({kind, idOf(e), nameOf(e)}); }
  void focusChanged(IRawElementProviderSimple* e) override { record("focus", e); }
  void childrenChanged(IRawElementProviderSimple* e, const std::vector<int>&) override { record("children", e); }
  void liveRegionChanged(IRawElementProviderSimple* e) override { record("live", e); }
  void disconnecting(IRawElementProviderSimple* e) override { record("disconnecting", e); }
  std::vector<std::string> of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const Event& e : events) {
      if (e.kind == kind) out.push_back(e.name.empty() ? e.id : e.name);
    }
    return out;
  }
};

// Dispatches what is queued for the thread, as the host's loop would.
void pumpQueued() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// Runs the thread's message loop until `done` or, as a guard against a hang, a generous bound.
template <typename Done>
bool pumpUntil(Done done) {
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < 20000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpQueued();
  }
  return done();
}

// A plain visible top-level window at a known place, to put the view in.
class HostWindow {
 public:
  HostWindow(int width, int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"UiaTestHost";
    RegisterClassW(&wc);
    window = CreateWindowExW(0, L"UiaTestHost", L"automation test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 50,
                             width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~HostWindow() {
    if (IsWindow(window)) DestroyWindow(window);
  }
  void adopt(HWND child, int width, int height) const {
    SetParent(child, window);
    MoveWindow(child, 0, 0, width, height, TRUE);
  }
  HWND window;
};

struct Screen {
  bool banner = false;  // a live region holding one line
  bool focusPress = false;
  bool actionlessButton = false;  // a button with nothing to do when pressed
};

// A small screen of our own in a real Win32 view: a header, two buttons (one disabled, one named
// by its tooltip), maybe a third with no action, and a banner that comes and goes.
struct SmallTree {
  HostWindow host{320, 260};
  std::unique_ptr<Win32View> view = Win32View::create(240, 200);
  std::unique_ptr<Engine> engine;
  Binding* binding = nullptr;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  int presses = 0;

  // Without recording, events go to the system's automation core.
  explicit SmallTree(bool record = true) {
    host.adopt(view->window(), 240, 200);
    if (record) view->setAutomationEventSink(recorder);
    EngineProperties p;
    p.aotLibraryPath = VE_TEST_PROGRAM;
    p.clock = std::make_unique<FakeClock>();
    engine = Engine::create(std::move(p));
    engine->attachView(view.get());
    auto content = std::make_unique<BindingContent>(engine->loop(), engine->textResources(), view->metrics());
    binding = &content->binding();
    engine->setContent(std::move(content));
  }
  ~SmallTree() {
    if (engine) engine->attachView(nullptr);
    view.reset();
    engine.reset();
  }

  void show(const Screen& s) {
    std::vector<ComponentRef> rows;
    rows.push_back(Semantics::container({.label = "Title", .header = true}, make<SizedBox>(200.0, 40.0)));
    ComponentRef press = make<Semantics>(
        SemanticsProperties{.label = "Press", .tooltip = "Presses it", .button = true, .enabled = true},
        [this] { ++presses; }, make<SizedBox>(100.0, 40.0));
    rows.push_back(make<Focus>(press, FocusOptions{.autofocus = s.focusPress}));
    rows.push_back(make<Semantics>(SemanticsProperties{.tooltip = "Off", .button = true, .enabled = false},
                                   [this] { ++presses; }, make<SizedBox>(100.0, 30.0)));
    if (s.actionlessButton) {
      rows.push_back(make<Semantics>(SemanticsProperties{.label = "Soon", .button = true, .enabled = true},
                                     make<SizedBox>(100.0, 30.0)));
    }
    if (s.banner) {
      rows.push_back(Semantics::container(
          {.liveRegion = true}, make<Semantics>(SemanticsProperties{.label = "Saved."}, make<SizedBox>(200.0, 30.0))));
    }
    binding->attachRootComponent(
        make<Column>(std::move(rows), FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}));
    frame();
  }
  void frame() { engine->loop().runTurn(); }
  AccessibilityBridge& bridge() { return *engine->accessibility(); }

  // The root as a client gets it, with the tree built.
  Ref<IRawElementProviderSimple> root() {
    uia::Provider* provider = view->automation();
    if (!provider) return {};
    Ref<IRawElementProviderSimple> r(provider->root());
    frame();
    return r;
  }
};

IRawElementProviderSimple* named(const std::vector<Ref<IRawElementProviderSimple>>& all, const std::string& name) {
  for (const auto& e : all) {
    if (nameOf(e.get()) == name) return e.get();
  }
  return nullptr;
}

TEST(UiaProvider, TheFirstRootRequestTurnsTheTreeOnAndAClientWalksTheSemanticsTree) {
  SmallTree fresh;
  fresh.show({.actionlessButton = true});
  SendMessageW(fresh.view->window(), WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT));
  EXPECT_FALSE(fresh.bridge().active()) << "only an automation client's request costs anything";
  SendMessageW(fresh.view->window(), WM_GETOBJECT, 0, LPARAM(uia::kRootObjectId));
  EXPECT_TRUE(fresh.bridge().active());

  Ref<IRawElementProviderSimple> root = fresh.root();
  ASSERT_TRUE(root);
  ASSERT_NE(fresh.bridge().tree(), nullptr);
  ProviderOptions options{};
  EXPECT_EQ(root->get_ProviderOptions(&options), S_OK);
  EXPECT_EQ(int(options), ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
  EXPECT_TRUE(query<IRawElementProviderFragmentRoot>(root.get()));
  EXPECT_EQ(number(root.get(), UIA_ControlTypePropertyId), uia::kWindowControlType);

  // The same nodes under the same parents, in reading order, as the semantics tree.
  std::vector<std::pair<std::string, std::string>> expected, seen;
  const SemanticsTree& tree = *fresh.bridge().tree();
  auto idText = [&](SemanticsId id) { return id == tree.rootId() ? std::string("root") : "node-" + std::to_string(id); };
  std::function<void(const SemanticsNode&)> collect = [&](const SemanticsNode& n) {
    for (SemanticsId c : n.children) {
      expected.emplace_back(idText(c), idText(n.id));
      collect(*tree.find(c));
    }
  };
  collect(*tree.root());
  std::vector<Ref<IRawElementProviderSimple>> all = everythingBelow(root.get());
  for (const auto& e : all) {
    Ref<IRawElementProviderFragment> up = go(query<IRawElementProviderFragment>(e.get()).get(), NavigateDirection_Parent);
    seen.emplace_back(idOf(e.get()), idOf(simple(up.get()).get()));
  }
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(all.size(), 4u);

  // What each kind of node says.
  struct Case {
    std::string name;
    int controlType;
    int headingLevel;
    bool enabled, focusable, invokable;
    std::string helpText;
  };
  const Case cases[] = {
      {"Title", uia::kTextControlType, uia::kHeadingLevel1, true, false, false, ""},
      {"Press", uia::kButtonControlType, uia::kHeadingLevelNone, true, true, true, "Presses it"},
      // Named by its tooltip, which is then no help text besides.
      {"Off", uia::kButtonControlType, uia::kHeadingLevelNone, false, false, true, ""},
      // Nothing to invoke: no pattern that would then refuse.
      {"Soon", uia::kButtonControlType, uia::kHeadingLevelNone, true, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IRawElementProviderSimple* e = named(all, c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(number(e, UIA_ControlTypePropertyId), c.controlType);
    EXPECT_EQ(number(e, UIA_HeadingLevelPropertyId), c.headingLevel);
    EXPECT_EQ(flag(e, UIA_IsEnabledPropertyId), c.enabled);
    EXPECT_EQ(flag(e, UIA_IsKeyboardFocusablePropertyId), c.focusable);
    EXPECT_TRUE(flag(e, UIA_IsControlElementPropertyId));
    EXPECT_TRUE(flag(e, UIA_IsContentElementPropertyId));
    EXPECT_EQ(text(e, UIA_HelpTextPropertyId), c.helpText);
    Ref<IUnknown> pattern;
    EXPECT_EQ(e->GetPatternProvider(UIA_InvokePatternId, pattern.put()), S_OK);
    EXPECT_EQ(bool(pattern), c.invokable);
    EXPECT_EQ(number(e, UIA_LiveSettingPropertyId), -1) << "not a live region";
  }

  // Screen pixels: the window's client origin plus the node's rect in the view's pixels.
  IRawElementProviderSimple* press = named(all, "Press");
  Ref<IRawElementProviderFragment> pressFragment = query<IRawElementProviderFragment>(press);
  POINT origin{0, 0};
  ClientToScreen(fresh.view->window(), &origin);
  const double ratio = fresh.view->metrics().devicePixelRatio;
  UiaRect r{};
  EXPECT_EQ(pressFragment->get_BoundingRectangle(&r), S_OK);
  EXPECT_EQ(r.left, origin.x + 0.0);
  EXPECT_EQ(r.top, origin.y + 40 * ratio);
  EXPECT_EQ(r.width, 100 * ratio);
  EXPECT_EQ(r.height, 40 * ratio);
  EXPECT_GT(origin.x, 0) << "the host window is placed away from the screen's corner";

  Ref<IRawElementProviderFragmentRoot> fragmentRoot = query<IRawElementProviderFragmentRoot>(root.get());
  Ref<IRawElementProviderFragment> hit;
  EXPECT_EQ(fragmentRoot->ElementProviderFromPoint(r.left + 5, r.top + 5, hit.put()), S_OK);
  EXPECT_EQ(simple(hit.get()).get(), press);
  EXPECT_EQ(fragmentRoot->ElementProviderFromPoint(origin.x - 5.0, origin.y + 5.0, hit.put()), S_OK);
  EXPECT_FALSE(hit) << "outside the view";
  Ref<IRawElementProviderFragmentRoot> rootOfPress;
  EXPECT_EQ(pressFragment->get_FragmentRoot(rootOfPress.put()), S_OK);
  EXPECT_EQ(rootOfPress.get(), fragmentRoot.get());
}

TEST(UiaProvider, FocusStructureAndLiveRegionsReachTheSinkAndInvokingTaps) {
  SmallTree t;
  Ref<IRawElementProviderSimple> root = t.root();  // a client is there before the screen
  ASSERT_TRUE(root);
  t.show({.focusPress = true});
  ASSERT_FALSE(t.recorder->of("focus").empty());
  EXPECT_EQ(t.recorder->of("focus").back(), "Press");
  EXPECT_EQ(t.recorder->of("children"), std::vector<std::string>{"root"});
  EXPECT_TRUE(t.recorder->of("live").empty());
  std::vector<Ref<IRawElementProviderSimple>> all = everythingBelow(root.get());
  EXPECT_TRUE(flag(named(all, "Press"), UIA_HasKeyboardFocusPropertyId));
  EXPECT_FALSE(flag(named(all, "Off"), UIA_HasKeyboardFocusPropertyId));
  Ref<IRawElementProviderFragment> focused;
  EXPECT_EQ(query<IRawElementProviderFragmentRoot>(root.get())->GetFocus(focused.put()), S_OK);
  EXPECT_EQ(simple(focused.get()).get(), named(all, "Press"));

  // The banner appears: the root's children changed, and the live region speaks, politely.
  t.recorder->events.clear();
  t.show({.banner = true, .focusPress = true});
  EXPECT_EQ(t.recorder->of("children"), std::vector<std::string>{"root"});
  EXPECT_TRUE(t.recorder->of("focus").empty());
  ASSERT_EQ(t.recorder->of("live").size(), 1u);
  Ref<IRawElementProviderSimple> banner;
  for (auto& e : everythingBelow(root.get())) {
    if (idOf(e.get()) == t.recorder->of("live")[0]) banner = std::move(e);
  }
  ASSERT_TRUE(banner);
  EXPECT_EQ(number(banner.get(), UIA_LiveSettingPropertyId), uia::kLivePolite);
  EXPECT_EQ(number(banner.get(), UIA_ControlTypePropertyId), uia::kGroupControlType);
  EXPECT_EQ(number(named(everythingBelow(banner.get()), "Saved."), UIA_ControlTypePropertyId), uia::kTextControlType);

  Ref<IInvokeProvider> press = query<IInvokeProvider>(named(all, "Press"));
  ASSERT_TRUE(press);
  EXPECT_EQ(press->Invoke(), S_OK);
  EXPECT_EQ(t.presses, 0) << "the tap runs in a task of its own, after the client's call";
  t.frame();
  EXPECT_EQ(t.presses, 1);
  Ref<IInvokeProvider> off = query<IInvokeProvider>(named(all, "Off"));
  ASSERT_TRUE(off);
  EXPECT_EQ(off->Invoke(), uia::kElementNotEnabled);
  t.frame();
  EXPECT_EQ(t.presses, 1);
  EXPECT_FALSE(query<IInvokeProvider>(named(all, "Title"))) << "a header has no action";
}

// Every way a held provider can lose its node: it answers "element not available" to every call
// from then on, and the client's reference is the last one, so releasing it frees it.
TEST(UiaProvider, AHeldProviderWhoseNodeWentAnswersElementNotAvailableAndIsFreed) {
  enum class Loss { nodeRemoved, windowDestroyed, engineEnded, viewDestroyed };
  for (Loss loss : {Loss::nodeRemoved, Loss::windowDestroyed, Loss::engineEnded, Loss::viewDestroyed}) {
    SCOPED_TRACE(int(loss));
    SmallTree t;
    t.show({.banner = true});
    Ref<IRawElementProviderSimple> root = t.root();
    ASSERT_TRUE(root);
    Ref<IRawElementProviderSimple> saved;
    for (auto& e : everythingBelow(root.get())) {
      if (nameOf(e.get()) == "Saved.") saved = std::move(e);
    }
    ASSERT_TRUE(saved);
    t.recorder->events.clear();

    switch (loss) {
      case Loss::nodeRemoved: t.show({}); break;
      case Loss::windowDestroyed: DestroyWindow(t.host.window); break;
      case Loss::engineEnded: t.engine.reset(); break;
      case Loss::viewDestroyed:
        t.engine->attachView(nullptr);
        t.view.reset();
        break;
    }
    EXPECT_FALSE(t.recorder->of("disconnecting").empty());

    constexpr HRESULT gone = uia::kElementNotAvailable;
    HRESULT r = S_OK;
    VARIANT v = property(saved.get(), UIA_NamePropertyId, &r);
    EXPECT_EQ(r, gone);
    EXPECT_EQ(v.vt, VT_EMPTY);
    ProviderOptions options{};
    EXPECT_EQ(saved->get_ProviderOptions(&options), gone);
    Ref<IUnknown> pattern;
    EXPECT_EQ(saved->GetPatternProvider(UIA_InvokePatternId, pattern.put()), gone);
    Ref<IRawElementProviderSimple> host;
    EXPECT_EQ(saved->get_HostRawElementProvider(host.put()), gone);
    Ref<IRawElementProviderFragment> fragment = query<IRawElementProviderFragment>(saved.get());
    ASSERT_TRUE(fragment) << "its interfaces stay reachable";
    Ref<IRawElementProviderFragment> next;
    EXPECT_EQ(fragment->Navigate(NavigateDirection_Parent, next.put()), gone);
    EXPECT_FALSE(next);
    SAFEARRAY* id = nullptr;
    EXPECT_EQ(fragment->GetRuntimeId(&id), gone);
    UiaRect rect{};
    EXPECT_EQ(fragment->get_BoundingRectangle(&rect), gone);
    EXPECT_EQ(fragment->SetFocus(), gone);
    Ref<IRawElementProviderFragmentRoot> itsRoot;
    EXPECT_EQ(fragment->get_FragmentRoot(itsRoot.put()), gone);
    fragment.reset();

    // The root stands for the view: it goes with the window, the engine and the view only.
    ProviderOptions rootOptions{};
    EXPECT_EQ(root->get_ProviderOptions(&rootOptions) == S_OK, loss == Loss::nodeRemoved);
    EXPECT_EQ(saved.release(), 0u) << "nothing else holds it";
    EXPECT_EQ(root.release(), loss == Loss::nodeRemoved ? 1u : 0u) << "the provider holds a live root";
  }
}

// The system's automation core (Wine's here) gets the events and the disconnections: whatever it
// does with them, the program and the held providers carry on.
TEST(UiaProvider, TheSystemsAutomationCoreTakesEventsAndDisconnectionsWithoutHarm) {
  SmallTree t(false);
  t.show({});
  EXPECT_NE(SendMessageW(t.view->window(), WM_GETOBJECT, 0, LPARAM(uia::kRootObjectId)), 0)
      << "the core hands the root over to the client";
  Ref<IRawElementProviderSimple> root = t.root();
  ASSERT_TRUE(root);
  Ref<IRawElementProviderSimple> host;
  EXPECT_EQ(root->get_HostRawElementProvider(host.put()), S_OK);
  t.show({.banner = true, .focusPress = true});
  Ref<IRawElementProviderSimple> saved;
  for (auto& e : everythingBelow(root.get())) {
    if (nameOf(e.get()) == "Saved.") saved = std::move(e);
  }
  ASSERT_TRUE(saved);
  t.show({});
  EXPECT_EQ(nameOf(saved.get()), "");
  t.engine->attachView(nullptr);
  t.view.reset();
  t.show({.banner = true});
  EXPECT_EQ(saved.release(), 0u);
  EXPECT_EQ(root.release(), 0u);
}

// The real program from the build's bundle: what its window shows, as a client reads it.
TEST(UiaProvider, TheRealProgramHasOneTitleHeadingAndItsHintsButtonOpensTheClosePill) {
  HostWindow host(900, 640);
  std::unique_ptr<Win32View> created = Win32View::create(800, 560);
  ASSERT_NE(created, nullptr);
  Win32View& view = *created;
  host.adopt(view.window(), 800, 560);
  auto recorder = std::make_shared<Recorder>();
  view.setAutomationEventSink(recorder);
  EngineProperties p;
  p.aotLibraryPath = VE_APP_PROGRAM;
  p.assetsPath = VE_BUNDLE_ASSETS;
  std::string error;
  std::unique_ptr<ViewController> controller = ViewController::create(Engine::create(std::move(p), &error), std::move(created));
  ASSERT_NE(controller, nullptr) << error;
  ASSERT_TRUE(pumpUntil([&] { return controller->engine().presentedFrameCount() > 0; }));

  // What a client does first: ask the window for its root.
  SendMessageW(view.window(), WM_GETOBJECT, 0, LPARAM(uia::kRootObjectId));
  ASSERT_NE(view.automation(), nullptr);
  Ref<IRawElementProviderSimple> root(view.automation()->root());
  ASSERT_TRUE(root);
  AccessibilityBridge& bridge = *controller->engine().accessibility();
  // The tree is built with the frame after the request.
  ASSERT_TRUE(pumpUntil([&] { return bridge.tree() && bridge.tree()->root(); }));

  std::vector<Ref<IRawElementProviderSimple>> all = everythingBelow(root.get());
  std::vector<std::string> headings;
  for (const auto& e : all) {
    if (number(e.get(), UIA_HeadingLevelPropertyId) == uia::kHeadingLevel1) headings.push_back(nameOf(e.get()));
  }
  EXPECT_EQ(headings, std::vector<std::string>{"Vorna Suite Remote Control"});
  IRawElementProviderSimple* showHints = named(all, "Show hints");
  ASSERT_NE(showHints, nullptr);
  EXPECT_EQ(number(showHints, UIA_ControlTypePropertyId), uia::kButtonControlType);
  Ref<IUnknown> pattern;
  ASSERT_EQ(showHints->GetPatternProvider(UIA_InvokePatternId, pattern.put()), S_OK);
  Ref<IInvokeProvider> invoke = query<IInvokeProvider>(pattern.get());
  ASSERT_TRUE(invoke);
  recorder->events.clear();
  EXPECT_EQ(invoke->Invoke(), S_OK);

  const std::string pill = "Tap anywhere to close hints";
  ASSERT_TRUE(pumpUntil([&] { return !recorder->of("live").empty(); }));
  EXPECT_EQ(recorder->of("live"), std::vector<std::string>{pill});
  all = everythingBelow(root.get());
  IRawElementProviderSimple* close = named(all, pill);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(number(close, UIA_ControlTypePropertyId), uia::kButtonControlType);
  EXPECT_EQ(number(close, UIA_LiveSettingPropertyId), uia::kLivePolite);
  EXPECT_FALSE(recorder->of("children").empty());

  // Escape closes the overlay while the client still holds the pill: it is let go, not left
  // dangling.
  Ref<IRawElementProviderSimple> held = query<IRawElementProviderSimple>(close);
  all.clear();
  SetFocus(view.window());
  SendMessageW(view.window(), WM_KEYDOWN, VK_ESCAPE, 1);
  SendMessageW(view.window(), WM_KEYUP, VK_ESCAPE, LPARAM(0xC0000001));
  HRESULT result = S_OK;
  ASSERT_TRUE(pumpUntil([&] {
    VARIANT v = property(held.get(), UIA_NamePropertyId, &result);
    VariantClear(&v);
    return result == uia::kElementNotAvailable;
  }));
  EXPECT_EQ(named(everythingBelow(root.get()), pill), nullptr);
  EXPECT_EQ(held.release(), 0u);
}

}  // namespace uia_provider_test
}  // namespace ve::win32
