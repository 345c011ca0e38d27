#pragma once
// The engine: it loads the UI program and owns the message channels its plugins use and the
// view session (view_session.h) that runs the program's loop and turns its view content into
// frames on a platform view. Hosts reach it through the C interface (vorna_engine/embedder.h);
// the program through this class, which its entry points receive.
//
// Life: create() loads the program, finds its entry points and loads the fonts of the assets
// folder ("fonts" inside it) into the process's font collection; run() (the view controller
// calls it once a view is attached) runs the platform-service registrations and then the
// main entry. Destroying the engine first takes the content to the detached lifecycle state,
// then drops the content, all pending work, unanswered clipboard queries and every channel
// handler before the program's code is unloaded.
//
// The platform: the session relays lifecycle, input, cursor and clipboard between the content
// and the attached view. With VE_MOUSE_AS_TOUCH=1 in the environment the views' mouse reaches
// the content as touch (mouse_as_touch.h).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/embedding/messenger.h"
#include "engine/embedding/program_entry.h"
#include "engine/embedding/plugin_registrar.h"
#include "engine/embedding/view_session.h"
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

class Engine final {
 public:
  // Loads the program. On failure writes one line to stderr, stores it in *error when given,
  // and returns null.
  [[nodiscard]] static std::unique_ptr<Engine> create(EngineProperties properties, std::string* error = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- For the program -----------------------------------------------------------------
  EventLoop& loop() { return session_->loop(); }
  Messenger& messenger() { return *messenger_; }
  const std::vector<std::string>& arguments() const { return arguments_; }
  const std::filesystem::path& assetsPath() const { return assetsPath_; }
  const std::filesystem::path& icuDataPath() const { return icuDataPath_; }
  // The fonts (from the assets folder) and the glyph cache this engine draws text with.
  TextResources& textResources() { return text_; }
  // Shows `content` in the view from the next frame on (a frame is requested).
  void setContent(std::unique_ptr<ViewContent> content) { session_->setContent(std::move(content)); }
  ViewContent* content() const { return session_->content(); }
  // The attached view's metrics, or defaults when no view is attached.
  ViewMetrics viewMetrics() const { return session_->viewMetrics(); }

  // ---- For hosts -----------------------------------------------------------------------
  // The registrar of the plugin called `name`; the same one on every call with that name.
  PluginRegistrar& registrar(std::string_view name);
  // Runs once, after the next frame has been presented. Replaces a callback not yet run.
  void setNextFrameCallback(std::function<void()> callback) { session_->setNextFrameCallback(std::move(callback)); }
  // Draws and presents the whole view again in the next frame, even if nothing changed.
  void forceRedraw() { session_->forceRedraw(); }
  // Reads the fonts folder again and asks for a frame.
  void reloadSystemFonts();
  // Makes the engine's output follow the process's standard streams after a host reopened them.
  static void resyncOutputStreams();

  // ---- For view controllers ------------------------------------------------------------
  ViewSession& session() { return *session_; }
  // Connects a view (null disconnects). The view must stay alive while attached.
  void attachView(PlatformView* view) { session_->attachView(view); }
  PlatformView* view() const { return session_->view(); }
  // Runs the registrations and the main entry the first time; later calls do nothing.
  void run();
  bool hasRun() const { return hasRun_; }
  // How many frames have been presented.
  int64_t presentedFrameCount() const { return session_->presentedFrameCount(); }
  // The content's tree for assistive technology; the platform's accessibility layer turns it
  // on when a client first asks.
  AccessibilityBridge* accessibility() { return session_->accessibility(); }
  // The lifecycle state the view last reported (resumed until it reports one).
  AppLifecycleState lifecycleState() const { return session_->lifecycleState(); }

 private:
  Engine() = default;

  // Declared first, so it is unloaded last: everything below may hold the program's code.
  std::unique_ptr<SharedLibrary> program_;
  ProgramEntry registrationEntry_ = nullptr;
  ProgramEntry mainEntry_ = nullptr;
  std::vector<std::string> arguments_;
  std::filesystem::path assetsPath_;
  std::filesystem::path icuDataPath_;
  TextResources text_;  // before the session's content, which draws with it
  std::unique_ptr<ViewSession> session_;
  std::unique_ptr<Messenger> messenger_;
  std::map<std::string, std::unique_ptr<PluginRegistrar>, std::less<>> registrars_;
  bool hasRun_ = false;
};

}  // namespace ve
