// The gallery's UI program: the sheet inside a Material app, whose overlay shows the popup menu
// and the tooltips when the pointer asks for them.
#include <memory>

#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/program_entry.h"
#include "engine/material/material_app.h"
#include "tools/material_gallery/material_gallery.h"

VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) {
  engine->setContent(std::make_unique<ve::BindingContent>(engine->loop(), engine->textResources(), engine->viewMetrics()));
  ve::MaterialAppSettings app;
  app.title = "Material gallery";
  app.home = ve::make<ve::MaterialGallery>();
  ve::runApp(ve::make<ve::MaterialApp>(std::move(app)));
}
