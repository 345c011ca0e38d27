#pragma once
// The program's root: the Material shell with the suite's light and dark themes (picked by the
// system's setting, blending over 200 ms when it changes), the one supported locale, and a
// builder above the navigator that turns the 24-hour clock preference off for every route. The
// navigation history is the navigator's one observer, and every scrollable gets the kit's
// always-visible scrollbar. It shows the home screen.
#include "engine/components/core/media_data.h"
#include "engine/components/core/stateless.h"
#include "engine/material/theme.h"

namespace vorna_app {

inline constexpr char kAppTitle[] = "Vorna Suite Remote Control";

class RemoteControlApp final : public ve::StatelessComponent {
 public:
  // Makes the two themes once; builds reuse them, so a rebuild never restarts the blend.
  RemoteControlApp();
  const ve::ThemeRef lightTheme;
  const ve::ThemeRef darkTheme;

  // The media data every route sees: the ambient data with the 24-hour preference off.
  static ve::MediaData routeMedia(ve::MediaData ambient);

  ve::ComponentRef build(ve::BuildContext& context) const override;
};

}  // namespace vorna_app
