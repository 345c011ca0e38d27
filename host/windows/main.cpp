// The program's entry: console, COM, the engine's project description, the window and the
// message loop.
#include <windows.h>
#include <objbase.h>

#include "host/windows/engine_window.h"
#include "host/windows/utils.h"

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
  // The parent's console when there is one (started from a command prompt); a new one only for a
  // debugger, which would otherwise see no output at all.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) OpenDebugConsole();

  // For the plugins' and the engine's COM use on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  ProjectDescription project = MakeProjectDescription(L"data");
  project.entryPointArguments = CollectArguments();

  EngineWindow window(project);
  if (!window.Open(L"Vorna Suite Remote Control", {10, 10}, {1280, 720})) return EXIT_FAILURE;
  window.SetPostQuitOnDestroy(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }

  CoUninitialize();
  return EXIT_SUCCESS;
}
