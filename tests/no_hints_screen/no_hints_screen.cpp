// A UI program for the end-to-end tests only: one plain button, "Ask for hints", on a screen in
// the suite's theme that has no tooltip, so asking for hints shows the banner that says there
// are none. It stands in for data/app.so in a copy of the bundle.
#include <memory>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/text.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/program_entry.h"
#include "engine/material/buttons.h"
#include "engine/material/material.h"
#include "engine/material/material_app.h"
#include "packages/vorna_ui/src/theme.h"
#include "packages/vorna_ui/src/vorna_hints.h"

namespace {

ve::ComponentRef screen() {
  auto button = ve::make<ve::Builder>([](ve::BuildContext& context) {
    // The element outlives its button: the button is built below it.
    ve::BuildContext* asking = &context;
    return ve::make<ve::FilledButton>([asking] { (void)vorna_ui::VornaHints::show(*asking); },
                                      ve::make<ve::Text>("Ask for hints"));
  });
  ve::MaterialAppSettings settings;
  settings.theme = std::make_shared<const ve::ThemeData>(vorna_ui::AppTheme::light());
  settings.home = ve::make<ve::Material>(ve::MaterialStyle{}, ve::make<ve::Center>(std::move(button)));
  return ve::make<ve::MaterialApp>(std::move(settings));
}

}  // namespace

VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) {
  auto content = std::make_unique<ve::BindingContent>(engine->loop(), engine->textResources(), engine->viewMetrics());
  ve::Binding& binding = content->binding();
  engine->setContent(std::move(content));
  binding.attachRootComponent(screen());
}
