// The Linux host: creates the engine from the bundle's data folder, shows its window once the
// first frame is ready and runs the loop until the window is closed.
// Exit code 0 after a close, 1 when the engine or its view cannot be created (no window then).
#include <vector>

#include "url_opener/url_opener_plugin.h"
#include "vorna_engine/engine_wrappers.h"

namespace {

constexpr char kTitle[] = "Vorna Suite Remote Control";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void showWindow(void* view) { VeViewShow(static_cast<VeViewRef>(view)); }

}  // namespace

int main(int argc, char** argv) {
  // The arguments after the program's name reach the program in order.
  std::vector<const char*> arguments(argv + 1, argv + argc);
  VeEngineProperties properties{};
  properties.assets_path = "data/engine_assets";
  properties.icu_data_path = "data/icudtl.dat";
  properties.aot_library_path = "data/app.so";
  properties.entry_point = "";
  properties.entry_point_argc = int(arguments.size());
  properties.entry_point_argv = arguments.empty() ? nullptr : arguments.data();

  ve::host::Engine engine(properties);
  if (!engine) return 1;
  ve::host::ViewController controller(kWidth, kHeight, std::move(engine));
  if (!controller) return 1;

  controller.setTitle(kTitle);
  UrlOpenerPluginRegisterWithRegistrar(VeEngineGetPluginRegistrar(controller.engine(), URL_OPENER_PLUGIN_NAME));
  VeEngineSetNextFrameCallback(controller.engine(), showWindow, controller.view());
  controller.forceRedraw();

  bool quit = false;
  while (true) {
    int waitMs = controller.pump(&quit);
    if (quit) break;
    controller.wait(waitMs);
  }
  controller.reset();
  return 0;
}
