#pragma once
// The native plugins the host registers with every engine it starts.
#include "vorna_engine/embedder.h"

void RegisterHostPlugins(VeEngineRef engine);
