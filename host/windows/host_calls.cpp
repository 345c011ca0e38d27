/*
 * Each table is a function-local static, filled with the real functions on first use and returned
 * by reference, so an entry replaced through it takes effect for every later caller.
 */
#include "host/windows/host_calls.h"

#include <dwmapi.h>

#include "url_opener/url_opener_plugin.h"

SystemCalls& systemCalls() {
  static SystemCalls calls{GetCommandLineW, RegGetValueW, DwmSetWindowAttribute};
  return calls;
}

EngineCalls& engineCalls() {
  // The entries are matched by position and must keep the member order of EngineCalls.
  static EngineCalls calls{
      VeEngineCreate,
      VeViewControllerCreate,
      VeViewControllerDestroy,
      VeViewControllerGetEngine,
      VeViewControllerGetView,
      VeViewGetHWND,
      VeViewControllerForceRedraw,
      VeEngineSetNextFrameCallback,
      VeEngineReloadSystemFonts,
      VeViewControllerHandleTopLevelWindowProc,
      VeGetDpiForMonitor,
      VeEngineGetPluginRegistrar,
      UrlOpenerPluginRegisterWithRegistrar,
      VeResyncOutputStreams,
  };
  return calls;
}
