#pragma once
// The entry points a UI program (data/app.so) exports, looked up by name when the engine loads
// it. Both take the engine that runs the program; the program keeps no other way to it.
//
//   VE_PROGRAM_ENTRY void VeProgramRegisterPlatformServices(ve::Engine* engine) { ... }
//   VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) { ... }
//
// The registration entry is optional and runs first; the main entry is required. An engine
// created with a non-empty entry-point name runs the export of that name instead of
// VeProgramMain.
namespace ve {
class Engine;
}

#if defined(_WIN32)
#define VE_PROGRAM_ENTRY extern "C" __declspec(dllexport)
#else
#define VE_PROGRAM_ENTRY extern "C" __attribute__((visibility("default")))
#endif

namespace ve {

using ProgramEntry = void (*)(Engine* engine);

inline constexpr const char kProgramRegistrationEntryName[] = "VeProgramRegisterPlatformServices";
inline constexpr const char kProgramMainEntryName[] = "VeProgramMain";

}  // namespace ve
