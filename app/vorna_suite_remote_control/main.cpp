// The UI program's entry points, run by the engine that loads data/app.so.
#include <cstdio>
#include <memory>

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "app/vorna_suite_remote_control/platform_services.h"
#include "engine/embedding/binding_content.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/program_entry.h"

VE_PROGRAM_ENTRY void VeProgramRegisterPlatformServices(ve::Engine* engine) {
  vorna_app::registerPlatformServices(*engine, vorna_app::platformServices(), stdout);
}

VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) {
  // The engine owns the content, and with it the binding and the whole component tree.
  auto content = std::make_unique<ve::BindingContent>(engine->loop(), engine->textResources(), engine->viewMetrics());
  ve::Binding& binding = content->binding();
  engine->setContent(std::move(content));
  binding.attachRootComponent(ve::make<vorna_app::RemoteControlApp>());
}
