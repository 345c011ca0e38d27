// The engine library is made of the static engine layers linked in whole; this file only gives
// the shared library a translation unit of its own.
#include "vorna_engine/embedder.h"
