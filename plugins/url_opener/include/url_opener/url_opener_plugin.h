#ifndef URL_OPENER_URL_OPENER_PLUGIN_H_
#define URL_OPENER_URL_OPENER_PLUGIN_H_
// The native half of the URL opener: hosts register it with the engine under
// URL_OPENER_PLUGIN_NAME. It answers the program half's method calls on the channel
// URL_OPENER_CHANNEL:
//   "canLaunch" (url) -> "true" or "false": whether the URL is one this plugin opens
//   "launch"    (url) -> "true" once the system was asked to open it;
//                        error "invalid-url" for a URL it refuses, "open-failed" when the
//                        system could not be asked
// Only absolute URLs with the schemes http, https or mailto are opened, by the system's
// default handler (never through a command interpreter).
#include "vorna_engine/embedder.h"

#if defined(_WIN32)
#if defined(URL_OPENER_IMPLEMENTATION)
#define URL_OPENER_EXPORT __declspec(dllexport)
#else
#define URL_OPENER_EXPORT __declspec(dllimport)
#endif
#else
#define URL_OPENER_EXPORT __attribute__((visibility("default")))
#endif

#define URL_OPENER_PLUGIN_NAME "UrlOpenerPlugin"
#define URL_OPENER_CHANNEL "vorna/url_opener"

#ifdef __cplusplus
extern "C" {
#endif

URL_OPENER_EXPORT void UrlOpenerPluginRegisterWithRegistrar(VePluginRegistrarRef registrar);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // URL_OPENER_URL_OPENER_PLUGIN_H_
