#pragma once
// The engine: it loads the UI program, owns the event loop that runs it and the message
// channels its plugins use, and turns the program's view content into frames on a platform
// view. Hosts reach it through the C interface (vorna_engine/embedder.h); the program through
// this class, which its entry points receive.
//
// Life: create() loads the program, finds its entry points and loads the fonts of the assets
// folder ("fonts" inside it) into the process's font collection; run() (the view controller
// calls it once a view is attached) runs the platform-service registrations and then the
// main entry. Destroying the engine first takes the content to the detached lifecycle state,
// then drops the content, all pending work, unanswered clipboard queries and every channel
// handler before the program's code is unloaded.
//
// The platform: the view's lifecycle reports reach the content (which starts as resumed), and
// the content's cursor and clipboard requests reach the attached view (see ViewServices). With
// VE_MOUSE_AS_TOUCH=1 in the environment the views' mouse reaches the content as touch
// (mouse_as_touch.h).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/embedding/accessibility_bridge.h"
#include "engine/embedding/messenger.h"
#include "engine/embedding/mouse_as_touch.h"
#include "engine/embedding/platform_view.h"
#include "engine/embedding/program_entry.h"
#include "engine/embedding/plugin_registrar.h"
#include "engine/embedding/view_content.h"
#include "engine/runtime/event_loop.h"
#include "engine/text/text_resources.h"

namespace ve {

class SharedLibrary;

struct EngineProperties {
  // Relative paths are resolved against `baseFolder`, or the executable's folder when empty.
  std::filesystem::path assetsPath;
  std::filesystem::path icuDataPath;  // optional on disk: nothing the engine does needs it yet
  std::filesystem::path aotLibraryPath;  // the compiled UI program, data/app.so
  std::string entryPoint;             // empty: the program's default main entry
  std::vector<std::string> arguments;  // handed to the program unchanged
  std::filesystem::path baseFolder;
  std::unique_ptr<Clock> clock;  // null: the system clock
};

class Engine final : private PlatformViewClient, private ViewServices {
 public:
  // Loads the program. On failure writes one line to stderr, stores it in *error when given,
  // and returns null.
  [[nodiscard]] static std::unique_ptr<Engine> create(EngineProperties properties, std::string* error = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- For the program -----------------------------------------------------------------
  EventLoop& loop() { return *loop_; }
  Messenger& messenger() { return *messenger_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  const std::filesystem::path& assetsPath() const { return assetsPath_; }
  const std::filesystem::path& icuDataPath() const { return icuDataPath_; }
  // The fonts (from the assets folder) and the glyph cache this engine draws text with.
  TextResources& textResources() { return text_; }
  // Shows `content` in the view from the next frame on (a frame is requested).
  void setContent(std::unique_ptr<ViewContent> content);
  ViewContent* content() const { return content_.get(); }
  // The attached view's metrics, or defaults when no view is attached.
  ViewMetrics viewMetrics() const;

  // ---- For hosts -----------------------------------------------------------------------
  // The registrar of the plugin called `name`; the same one on every call with that name.
  PluginRegistrar& registrar(std::string_view name);
  // Runs once, after the next frame has been presented. Replaces a callback not yet run.
  void setNextFrameCallback(std::function<void()> callback);
  // Draws and presents the whole view again in the next frame, even if nothing changed.
  void forceRedraw();
  // Reads the fonts folder again and asks for a frame.
  void reloadSystemFonts();
  // Makes the engine's output follow the process's standard streams after a host reopened them.
  static void resyncOutputStreams();

  // ---- For view controllers ------------------------------------------------------------
  // Connects a view (null disconnects). The view must stay alive while attached.
  void attachView(PlatformView* view);
  PlatformView* view() const { return view_; }
  // Runs the registrations and the main entry the first time; later calls do nothing.
  void run();
  bool hasRun() const { return hasRun_; }
  // How many frames have been presented.
  int64_t presentedFrameCount() const { return presentedFrames_; }
  // The content's tree for assistive technology; the platform's accessibility layer turns it
  // on when a client first asks.
  AccessibilityBridge* accessibility() override { return accessibility_.get(); }
  // The lifecycle state the view last reported (resumed until it reports one).
  AppLifecycleState lifecycleState() const { return lifecycle_; }

 private:
  Engine() = default;

  void drawFrame();
  void viewMetricsChanged(const ViewMetrics& metrics) override;
  void viewPointerEvent(const PointerEvent& event) override;
  void viewKeyEvent(const KeyEvent& event) override;
  std::optional<Duration> runDueWork() override;
  void viewLifecycleChanged(AppLifecycleState state) override;
  void setMouseCursor(MouseCursor cursor) override;
  void queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) override;

  // Declared first, so it is unloaded last: everything below may hold the program's code.
  std::unique_ptr<SharedLibrary> program_;
  ProgramEntry registrationEntry_ = nullptr;
  ProgramEntry mainEntry_ = nullptr;
  std::vector<std::string> arguments_;
  std::filesystem::path assetsPath_;
  std::filesystem::path icuDataPath_;
  TextResources text_;  // before the content, which draws with it
  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<Messenger> messenger_;
  std::map<std::string, std::unique_ptr<PluginRegistrar>, std::less<>> registrars_;
  std::unique_ptr<ViewContent> content_;
  // After the content: it lets go of the content's semantics before the content goes.
  std::unique_ptr<AccessibilityBridge> accessibility_;
  std::function<void()> nextFrameCallback_;
  PlatformView* view_ = nullptr;
  AppLifecycleState lifecycle_ = AppLifecycleState::resumed;
  MouseCursor cursor_ = MouseCursor::basic;
  std::optional<MouseAsTouch> mouseAsTouch_;
  // Clipboard answers on their way, by query: the view's callback holds only the number and a
  // weak reference, so an answer after the engine is gone runs none of the program's code.
  std::map<uint64_t, std::function<void(ClipboardAnswer)>> clipboardQueries_;
  uint64_t nextClipboardQuery_ = 1;
  std::shared_ptr<Engine*> self_ = std::make_shared<Engine*>(this);
  bool hasRun_ = false;
  bool fullRedrawPending_ = false;
  int64_t presentedFrames_ = 0;
};

}  // namespace ve
