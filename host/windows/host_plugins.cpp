/*
 * Asks the engine for a registrar under the URL opener's name and registers the plugin with it,
 * both through the replaceable table.
 */
#include "host/windows/host_plugins.h"

#include "host/windows/host_calls.h"
#include "url_opener/url_opener_plugin.h"

void RegisterHostPlugins(VeEngineRef engine) {
  EngineCalls& engineApi = engineCalls();
  engineApi.registerUrlOpener(engineApi.pluginRegistrar(engine, URL_OPENER_PLUGIN_NAME));
}
