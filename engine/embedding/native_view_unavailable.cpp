// Stands in for a platform that has no window view yet: view controllers cannot be created.
#include "engine/embedding/platform_view.h"

namespace ve {

std::unique_ptr<PlatformView> createNativePlatformView(int, int) { return nullptr; }

}  // namespace ve
