// The UI program's entry points, run by the engine that loads data/app.so.
#include <cstdio>
#include <memory>

#include "app/vorna_suite_remote_control/first_frame.h"
#include "app/vorna_suite_remote_control/platform_services.h"
#include "engine/embedding/engine.h"
#include "engine/embedding/program_entry.h"

VE_PROGRAM_ENTRY void VeProgramRegisterPlatformServices(ve::Engine* engine) {
  vorna_app::registerPlatformServices(*engine, vorna_app::platformServices(), stdout);
}

VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) { engine->setContent(std::make_unique<vorna_app::FirstFrame>()); }
