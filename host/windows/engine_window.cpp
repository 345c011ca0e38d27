#include "host/windows/engine_window.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "host/windows/host_plugins.h"

EngineWindow::EngineWindow(const ProjectDescription& description) : projectDescription(description) {}

EngineWindow::~EngineWindow() {
  // As in DestroyContent: the field is empty before the controller goes, so the messages its
  // view's destruction sends to this window (WM_PARENTNOTIFY) find no controller to offer them to.
  ViewControllerPtr controller = std::move(viewController);
  controller.reset();
}

bool EngineWindow::CreateContent() {
  if (!Win32Window::CreateContent()) return false;
  const RECT frame = ClientRect();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;

  EngineCalls& engineApi = engineCalls();
  std::vector<const char*> argv;
  for (const std::string& argument : projectDescription.entryPointArguments) argv.push_back(argument.c_str());
  VeEngineProperties properties{};
  properties.assets_path = projectDescription.assetsPath.c_str();
  properties.icu_data_path = projectDescription.icuDataPath.c_str();
  properties.aot_library_path = projectDescription.aotLibraryPath.c_str();
  properties.entry_point = projectDescription.entryPoint.c_str();
  properties.entry_point_argc = int(argv.size());
  properties.entry_point_argv = argv.empty() ? nullptr : argv.data();

  VeEngineRef engine = engineApi.createEngine(&properties);
  ViewControllerPtr created(engine ? engineApi.createViewController(width, height, engine) : nullptr);
  VeViewRef view = created ? engineApi.controllerView(created.get()) : nullptr;
  // A controller already held is destroyed after the new one is in place.
  ViewControllerPtr previous = std::exchange(viewController, std::move(created));
  previous.reset();
  // The engine says why it could not be created; a view that could not be made is said here.
  if (engine && !view) {
    std::fprintf(stderr, "window: the engine's view could not be created\n");
    std::fflush(stderr);
  }
  if (!engine || !viewController || !view) return false;

  VeEngineRef running = engineApi.controllerEngine(viewController.get());
  RegisterHostPlugins(running);
  AdoptContent(engineApi.viewWindow(view));
  engineApi.setNextFrameCallback(
      running, [](void* window) { static_cast<EngineWindow*>(window)->MakeVisible(); }, this);
  engineApi.forceRedraw(viewController.get());
  return true;
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  EngineCalls& engineApi = engineCalls();
  if (viewController) {
    LRESULT result = 0;
    if (engineApi.offerTopLevelMessage(viewController.get(), window, message, wparam, lparam, &result)) {
      return result;
    }
  }
  if (message == WM_FONTCHANGE && viewController) {
    engineApi.reloadSystemFonts(engineApi.controllerEngine(viewController.get()));
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::DestroyContent() {
  if (viewController) {
    // The field is empty before the controller goes: messages sent while it is destroyed reach
    // only the base handling.
    ViewControllerPtr controller = std::move(viewController);
    controller.reset();
  }
  Win32Window::DestroyContent();
}
