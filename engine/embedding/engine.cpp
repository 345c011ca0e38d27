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
  engine->registrationEntry_ = reinterpret_cast<ProgramEntry>(program->symbol(kProgramRegistrationEntryName));
  engine->mainEntry_ = mainEntry;
  engine->program_ = std::move(program);
  engine->arguments_ = std::move(properties.arguments);
  engine->assetsPath_ = resolve(properties.assetsPath);
  engine->icuDataPath_ = resolve(properties.icuDataPath);
  // Faces are read lazily; this only lists the folder. A missing folder leaves the built-in
  // fallback face, so text still lays out.
  if (!engine->assetsPath_.empty()) engine->text_.fonts.loadDirectory(engine->assetsPath_ / "fonts");
  engine->session_ = std::make_unique<ViewSession>(std::move(properties.clock));
  engine->session_->setMouseAsTouch(mouseAsTouchRequested());
  engine->messenger_ = std::make_unique<Messenger>(engine->session_->loop());
  return engine;
}

Engine::~Engine() {
  // The program's objects go before its code: the content first (seeing itself detached while
  // everything still works), then the channel handlers, then every pending callback with the
  // loop. The library is unloaded last.
  if (session_) session_->end();
  if (messenger_) messenger_->clear();
  registrars_.clear();
  session_.reset();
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
  loop().runMicrotasks();
}

PluginRegistrar& Engine::registrar(std::string_view name) {
  auto it = registrars_.find(name);
  if (it == registrars_.end()) {
    it = registrars_.emplace(std::string(name), std::make_unique<PluginRegistrar>(std::string(name), *this, *messenger_))
             .first;
  }
  return *it->second;
}

void Engine::reloadSystemFonts() {
  text_.fonts.reload();
  // Text may measure differently now: the content repaints what it needs when asked.
  loop().requestFrame();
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

}  // namespace ve
