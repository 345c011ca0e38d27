#pragma once
// The calls the host makes into the system and into the engine, gathered in two tables so that
// tests can put their own in place (a given DPI, a registry value, an engine that records what it
// is asked). The program itself never changes them: they start as the real functions.
#include <windows.h>

#include "vorna_engine/embedder.h"

struct SystemCalls {
  LPWSTR(WINAPI* getCommandLine)();
  LSTATUS(WINAPI* regGetValue)(HKEY key, LPCWSTR subKey, LPCWSTR value, DWORD flags, LPDWORD type, PVOID data,
                               LPDWORD size);
  HRESULT(WINAPI* dwmSetWindowAttribute)(HWND window, DWORD attribute, LPCVOID data, DWORD size);
};

struct EngineCalls {
  VeEngineRef (*createEngine)(const VeEngineProperties* properties);
  VeViewControllerRef (*createViewController)(int width, int height, VeEngineRef engine);
  void (*destroyViewController)(VeViewControllerRef controller);
  VeEngineRef (*controllerEngine)(VeViewControllerRef controller);
  VeViewRef (*controllerView)(VeViewControllerRef controller);
  HWND (*viewWindow)(VeViewRef view);
  void (*forceRedraw)(VeViewControllerRef controller);
  void (*setNextFrameCallback)(VeEngineRef engine, VeVoidCallback callback, void* userData);
  void (*reloadSystemFonts)(VeEngineRef engine);
  bool (*offerTopLevelMessage)(VeViewControllerRef controller, HWND window, UINT message, WPARAM wparam,
                               LPARAM lparam, LRESULT* result);
  UINT (*monitorDpi)(HMONITOR monitor);
  VePluginRegistrarRef (*pluginRegistrar)(VeEngineRef engine, const char* pluginName);
  void (*registerUrlOpener)(VePluginRegistrarRef registrar);
  void (*resyncOutputStreams)();
};

SystemCalls& systemCalls();
EngineCalls& engineCalls();
