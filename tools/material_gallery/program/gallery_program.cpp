// The gallery's UI program: the sheet inside a Material app, whose overlay shows the popup menu
// and the tooltips when the pointer asks for them. The sheet scrolls both ways, for a window that
// the screen or its pixel ratio makes smaller than the sheet.
#include <memory>

#include "engine/components/basic/sized_box.h"
#include "engine/components/scrolling/single_child_scroll_view.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/program_entry.h"
#include "engine/material/material_app.h"
#include "tools/material_gallery/material_gallery.h"

VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) {
  auto content = std::make_unique<ve::BindingContent>(engine->loop(), engine->textResources(), engine->viewMetrics());
  ve::Binding& binding = content->binding();
  engine->setContent(std::move(content));
  ve::MaterialAppSettings app;
  app.title = "Material gallery";
  // The inner, horizontal view gets the sheet's height: a viewport needs a bounded cross axis.
  app.home = ve::make<ve::SingleChildScrollView>(ve::make<ve::SizedBox>(
      std::nullopt, ve::MaterialGallery::kSize.height,
      ve::make<ve::SingleChildScrollView>(ve::make<ve::MaterialGallery>(),
                                          ve::SingleChildScrollViewOptions{.scrollDirection = ve::Axis::horizontal})));
  binding.attachRootComponent(ve::make<ve::MaterialApp>(std::move(app)));
}
