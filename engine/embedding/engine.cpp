#include "engine/embedding/engine.h"

#include <cstdio>
#include <exception>
#include <iostream>

#include "engine/embedding/lifecycle_debug_log.h"
#include "engine/embedding/shared_library.h"
#include "engine/embedding/startup_trace.h"
#include "engine/text/font_collection.h"

namespace ve {
namespace {

std::string displayPath(const std::filesystem::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// Every creation failure passes through here: one line on stderr, then null.
std::unique_ptr<Engine> creationFailed(const std::string& message, std::string* error) {
  std::fprintf(stderr, "engine: %s\n", message.c_str());
  std::fflush(stderr);
  if (error) *error = message;
  return nullptr;
}

void reportProgramError(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "engine: the UI program's %s failed: %s\n", where, e.what());
  } catch (...) {
    std::fprintf(stderr, "engine: the UI program's %s failed\n", where);
  }
  std::fflush(stderr);
}

}  // namespace

std::unique_ptr<Engine> Engine::create(EngineProperties properties, std::string* error) {
  traceStartup("engine creation");
  const std::filesystem::path base = properties.baseFolder.empty() ? executableFolder() : properties.baseFolder;
  auto resolve = [&](const std::filesystem::path& p) { return p.empty() || p.is_absolute() ? p : base / p; };
  if (properties.aotLibraryPath.empty()) return creationFailed("no UI program was given", error);

  const std::filesystem::path programFile = resolve(properties.aotLibraryPath);
  std::string why;
  std::unique_ptr<SharedLibrary> program = SharedLibrary::open(programFile, &why);
  if (!program) return creationFailed("cannot load the UI program " + displayPath(programFile) + ": " + why, error);

  const std::string mainName = properties.entryPoint.empty() ? kProgramMainEntryName : properties.entryPoint;
  auto mainEntry = reinterpret_cast<ProgramEntry>(program->symbol(mainName.c_str()));
  if (!mainEntry) {
    return creationFailed("the UI program " + displayPath(programFile) + " has no entry point " + mainName, error);
  }

  traceStartup("program loaded");
  std::unique_ptr<Engine> engine(new Engine());
  if (mouseAsTouchRequested()) engine->mouseAsTouch_.emplace();
  engine->registrationEntry_ = reinterpret_cast<ProgramEntry>(program->symbol(kProgramRegistrationEntryName));
  engine->mainEntry_ = mainEntry;
  engine->program_ = std::move(program);
  engine->arguments_ = std::move(properties.arguments);
  engine->assetsPath_ = resolve(properties.assetsPath);
  engine->icuDataPath_ = resolve(properties.icuDataPath);
  // Faces are read lazily; this only lists the folder. A missing folder leaves the built-in
  // fallback face, so text still lays out.
  if (!engine->assetsPath_.empty()) engine->text_.fonts.loadDirectory(engine->assetsPath_ / "fonts");
  engine->loop_ = std::make_unique<EventLoop>(std::move(properties.clock));
  engine->accessibility_ = std::make_unique<AccessibilityBridge>(*engine->loop_);
  engine->messenger_ = std::make_unique<Messenger>(*engine->loop_);
  Engine* self = engine.get();
  engine->loop_->setFrameHook([self] { self->drawFrame(); });
  engine->loop_->setWakeHook([self] {
    if (self->view_) self->view_->requestWake();
  });
  return engine;
}

Engine::~Engine() {
  // The program sees itself detached while everything still works.
  if (content_ && loop_) {
    logLifecycleReport(AppLifecycleState::detached);
    content_->setLifecycleState(AppLifecycleState::detached);
    loop_->runMicrotasks();
  }
  // The program's objects go before its code: content first, then every pending callback
  // (with the loop), then the channel handlers. The library is unloaded last.
  self_.reset();
  if (view_) view_->setClient(nullptr);
  view_ = nullptr;
  if (content_) content_->setViewServices(nullptr);
  accessibility_.reset();
  content_.reset();
  clipboardQueries_.clear();
  nextFrameCallback_ = nullptr;
  if (messenger_) messenger_->clear();
  registrars_.clear();
  loop_.reset();
  messenger_.reset();
}

void Engine::run() {
  if (hasRun_) return;
  hasRun_ = true;
  traceStartup("program start");
  if (registrationEntry_) {
    try {
      registrationEntry_(this);
    } catch (...) {
      reportProgramError("platform-service registration");
    }
  }
  try {
    mainEntry_(this);
  } catch (...) {
    reportProgramError("main entry");
  }
  loop_->runMicrotasks();
}

void Engine::setContent(std::unique_ptr<ViewContent> content) {
  if (content_) content_->setViewServices(nullptr);
  accessibility_->setContent(nullptr);
  content_ = std::move(content);
  accessibility_->setContent(content_.get());
  if (content_) {
    content_->setLifecycleState(lifecycle_);
    content_->setViewServices(this);
  }
  if (content_ && view_) content_->setMetrics(view_->metrics());
  loop_->requestFrame();
}

ViewMetrics Engine::viewMetrics() const { return view_ ? view_->metrics() : ViewMetrics{}; }

PluginRegistrar& Engine::registrar(std::string_view name) {
  auto it = registrars_.find(name);
  if (it == registrars_.end()) {
    it = registrars_.emplace(std::string(name), std::make_unique<PluginRegistrar>(std::string(name), *this, *messenger_))
             .first;
  }
  return *it->second;
}

void Engine::setNextFrameCallback(std::function<void()> callback) { nextFrameCallback_ = std::move(callback); }

void Engine::forceRedraw() {
  fullRedrawPending_ = true;
  loop_->requestFrame();
}

void Engine::reloadSystemFonts() {
  text_.fonts.reload();
  // Text may measure differently now: the content repaints what it needs when asked.
  loop_->requestFrame();
}

void Engine::resyncOutputStreams() {
  // The C streams may have been reopened on a new console: flush what is buffered, keep stderr
  // unbuffered, and tie the C++ streams to them again (clearing errors from writes that had
  // nowhere to go).
  std::fflush(stdout);
  std::fflush(stderr);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
  std::clog.clear();
}

void Engine::attachView(PlatformView* view) {
  if (view_ == view) return;
  if (view_) view_->setClient(nullptr);
  view_ = view;
  if (!view_) return;
  view_->setClient(this);
  view_->setMouseCursor(cursor_);
  if (content_) content_->setMetrics(view_->metrics());
  fullRedrawPending_ = true;
  loop_->requestFrame();
}

void Engine::drawFrame() {
  if (!view_) return;
  PixelBuffer& target = view_->buffer();
  Rect dirty;
  bool changed = content_ && content_->paint(target, &dirty);
  if (fullRedrawPending_) {
    fullRedrawPending_ = false;
    dirty = Rect(0, 0, target.width(), target.height());
    changed = true;
  }
  if (!changed) return;
  view_->present(dirty);
  ++presentedFrames_;
  if (presentedFrames_ == 1) traceStartup("first frame presented");
  if (nextFrameCallback_) {
    std::function<void()> callback = std::move(nextFrameCallback_);
    nextFrameCallback_ = nullptr;
    callback();
  }
}

void Engine::viewMetricsChanged(const ViewMetrics& metrics) {
  if (content_) content_->setMetrics(metrics);
  loop_->requestFrame();
}

void Engine::viewPointerEvent(const PointerEvent& event) {
  if (content_) {
    if (mouseAsTouch_) {
      for (const PointerEvent& e : mouseAsTouch_->convert(event)) content_->handlePointer(e);
    } else {
      content_->handlePointer(event);
    }
  }
  loop_->runMicrotasks();
}

void Engine::viewKeyEvent(const KeyEvent& event) {
  if (content_) content_->handleKey(event);
  loop_->runMicrotasks();
}

void Engine::viewLifecycleChanged(AppLifecycleState state) {
  logLifecycleReport(state);
  lifecycle_ = state;
  if (content_) content_->setLifecycleState(state);
  loop_->runMicrotasks();
}

void Engine::setMouseCursor(MouseCursor cursor) {
  cursor_ = cursor;
  if (view_) view_->setMouseCursor(cursor);
}

void Engine::queryClipboardHasText(std::function<void(ClipboardAnswer)> answer) {
  const uint64_t id = nextClipboardQuery_++;
  clipboardQueries_.emplace(id, std::move(answer));
  auto deliver = [weak = std::weak_ptr<Engine*>(self_), id](ClipboardAnswer a) {
    std::shared_ptr<Engine*> engine = weak.lock();
    if (!engine) return;
    auto& queries = (*engine)->clipboardQueries_;
    auto it = queries.find(id);
    if (it == queries.end()) return;
    std::function<void(ClipboardAnswer)> f = std::move(it->second);
    queries.erase(it);
    f(a);
  };
  if (view_ && view_->queryClipboardHasText(deliver)) return;
  // No view, or one without a clipboard: a failure, answered from the loop like any answer.
  loop_->post([deliver] { deliver(ClipboardAnswer::failed); });
}

std::optional<Duration> Engine::runDueWork() {
  loop_->runTurn();
  return loop_->timeUntilNextDeadline();
}

}  // namespace ve
