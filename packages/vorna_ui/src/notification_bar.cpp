#include "packages/vorna_ui/src/notification_bar.h"

namespace vorna_ui {

void NotificationBar::show(ve::BuildContext&, const std::string&) {}

}  // namespace vorna_ui
