#ifndef VORNA_ENGINE_EMBEDDER_H_
#define VORNA_ENGINE_EMBEDDER_H_
// The engine's API for native hosts: a C ABI exported from the engine library. Hosts written
// in C++ use the RAII wrappers in engine_wrappers.h.
//
// Threading: every function is called on the host's UI thread, the one that created the engine.
// Paths are relative to the executable's folder unless absolute.

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
#endif

#if defined(_WIN32)
#if defined(VE_ENGINE_IMPLEMENTATION)
#define VE_EXPORT __declspec(dllexport)
#else
#define VE_EXPORT __declspec(dllimport)
#endif
#else
#define VE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifdef _WIN32
typedef wchar_t VePathChar;
#else
typedef char VePathChar;  // UTF-8
#endif

typedef struct VeEngineOpaque* VeEngineRef;
typedef struct VeViewControllerOpaque* VeViewControllerRef;
typedef struct VeViewOpaque* VeViewRef;
typedef struct VePluginRegistrarOpaque* VePluginRegistrarRef;
typedef struct VeMessengerOpaque* VeMessengerRef;

typedef struct {
  const VePathChar* assets_path;       // the engine's assets folder (fonts)
  const VePathChar* icu_data_path;     // Unicode data; may be absent on disk
  const VePathChar* aot_library_path;  // the compiled UI program, "data/app.so"
  const char* entry_point;             // NULL or "" for the program's default entry
  int entry_point_argc;
  const char** entry_point_argv;       // UTF-8, NULL when argc is 0
} VeEngineProperties;

// Creates an engine and loads the UI program. NULL when the program cannot be loaded.
VE_EXPORT VeEngineRef VeEngineCreate(const VeEngineProperties* properties);
// Destroys an engine that no view controller has taken over. Returns false for NULL.
VE_EXPORT bool VeEngineDestroy(VeEngineRef engine);

// Creates a view of width x height physical pixels and takes the engine over (also on failure,
// when the engine is destroyed). NULL when the view cannot be created.
VE_EXPORT VeViewControllerRef VeViewControllerCreate(int width, int height, VeEngineRef engine);
// Destroys the view and ends the engine. NULL does nothing.
VE_EXPORT void VeViewControllerDestroy(VeViewControllerRef controller);
VE_EXPORT VeEngineRef VeViewControllerGetEngine(VeViewControllerRef controller);
VE_EXPORT VeViewRef VeViewControllerGetView(VeViewControllerRef controller);
// Draws the view anew now, which produces a frame.
VE_EXPORT void VeViewControllerForceRedraw(VeViewControllerRef controller);

// The one-shot callback that runs after the engine has produced its next frame.
typedef void (*VeVoidCallback)(void* user_data);
VE_EXPORT void VeEngineSetNextFrameCallback(VeEngineRef engine, VeVoidCallback callback, void* user_data);
// Picks up fonts installed in or removed from the system.
VE_EXPORT void VeEngineReloadSystemFonts(VeEngineRef engine);

// Plugins and their message channels.
VE_EXPORT VePluginRegistrarRef VeEngineGetPluginRegistrar(VeEngineRef engine, const char* plugin_name);
VE_EXPORT VeMessengerRef VePluginRegistrarGetMessenger(VePluginRegistrarRef registrar);
// A reply handle; answer each incoming message exactly once (an empty answer is allowed).
typedef struct VeMessageResponseOpaque* VeMessageResponseHandle;
typedef void (*VeMessageCallback)(VeMessengerRef messenger, const char* channel, const uint8_t* message,
                                  size_t message_size, VeMessageResponseHandle response, void* user_data);
// Sets (or, with NULL, clears) the handler for messages from the UI program on `channel`.
VE_EXPORT void VeMessengerSetCallback(VeMessengerRef messenger, const char* channel, VeMessageCallback callback,
                                      void* user_data);
VE_EXPORT void VeMessengerSendResponse(VeMessengerRef messenger, VeMessageResponseHandle response,
                                       const uint8_t* data, size_t data_size);

// Resynchronises the engine's output streams with the process's standard streams, after the
// host reopened them (for example on a new console).
VE_EXPORT void VeResyncOutputStreams(void);

#ifdef _WIN32
// The native window of the view: a child window that can be re-parented and sized.
VE_EXPORT HWND VeViewGetHWND(VeViewRef view);
// Offers a message of the top-level window to the engine. True when the engine consumed it;
// then *result holds what the window procedure returns.
VE_EXPORT bool VeViewControllerHandleTopLevelWindowProc(VeViewControllerRef controller, HWND hwnd, UINT message,
                                                        WPARAM wparam, LPARAM lparam, LRESULT* result);
// The monitor's effective DPI, 96 meaning 100 %.
VE_EXPORT UINT VeGetDpiForMonitor(HMONITOR monitor);
#else
// The view's X11 window (an X Window id), created hidden; 0 for none.
VE_EXPORT unsigned long VeViewGetX11Window(VeViewRef view);
// Sets the title of the view's window (UTF-8).
VE_EXPORT void VeViewSetTitle(VeViewRef view, const char* title);
// Shows the view's window: once the first frame is ready, so it appears painted.
VE_EXPORT void VeViewShow(VeViewRef view);
// Handles the window system's events that have arrived, then runs everything that is due:
// timers, microtasks, a requested frame. Returns the milliseconds until the next due timer,
// 0 when work is waiting, -1 for none. Sets *quit when the window was asked to close.
VE_EXPORT int VeViewControllerPump(VeViewControllerRef controller, bool* quit);
// Sleeps until the window system has news for the view, or timeout_ms pass (-1: no limit), or
// at once when the engine has work waiting. The loop of a host:
//   while (true) { int wait = VeViewControllerPump(c, &quit); if (quit) break; VeViewControllerWait(c, wait); }
VE_EXPORT void VeViewControllerWait(VeViewControllerRef controller, int timeout_ms);
#endif

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VORNA_ENGINE_EMBEDDER_H_
