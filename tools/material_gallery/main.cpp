// Opens the Material component gallery in a window, at the sheet's size, until it is closed.
// Exit code 0 after a close, 1 when the engine or its window cannot be created.
#include "vorna_engine/engine_wrappers.h"

namespace {

// MaterialGallery::kSize, which this program cannot include: it speaks only the C interface.
constexpr int kWidth = 1520;
constexpr int kHeight = 1000;

void showWindow(void* view) { VeViewShow(static_cast<VeViewRef>(view)); }

}  // namespace

int main() {
  VeEngineProperties properties{};
  properties.assets_path = VE_GALLERY_ASSETS;
  properties.icu_data_path = VE_GALLERY_ICU_DATA;
  properties.aot_library_path = VE_GALLERY_PROGRAM;
  properties.entry_point = "";

  ve::host::Engine engine(properties);
  if (!engine) return 1;
  ve::host::ViewController controller(kWidth, kHeight, std::move(engine));
  if (!controller) return 1;
  controller.setTitle("Material gallery");
  VeEngineSetNextFrameCallback(controller.engine(), showWindow, controller.view());
  controller.forceRedraw();

  bool quit = false;
  while (true) {
    const int waitMs = controller.pump(&quit);
    if (quit) break;
    controller.wait(waitMs);
  }
  controller.reset();
  return 0;
}
