#pragma once
// The home screen: the top bar, and a pull-to-refresh list that explains remote control in two
// rows (a header and a note on which devices it works). It asks whether remote control is
// available when it starts, on every pull (or F5, for keyboards, which cannot pull) and every
// time the app comes back to the foreground. What it shows does not depend on the answer.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/components/core/stateful.h"
#include "engine/components/core/stateless.h"
#include "engine/runtime/future.h"

namespace vorna_app {

inline constexpr char kHomeSubtitle[] =
    "Lets a friend you share your screen with on a Vorna One call control this phone, only after you allow them.";
inline constexpr char kAndroidOnlyNote[] =
    "Remote control works on Android phones only: an iPhone does not let any app tap on its screen for someone "
    "else.";

class RemoteControlHome final : public ve::StatefulComponent {
 public:
  // Asks whether remote control is available on this device.
  using AvailabilityQuery = std::function<ve::Future<bool>()>;
  // `query` is the remote-control facade's; tests pass one that counts.
  explicit RemoteControlHome(AvailabilityQuery query = nullptr, ve::Key key = {});
  const AvailabilityQuery query;

  std::shared_ptr<ve::StateBase> createState() const override;
};

// A card holding one list row: the icon (in `color`, or the rows' default icon colour) and a
// sentence.
class Note final : public ve::StatelessComponent {
 public:
  Note(std::string icon, std::string text, std::optional<ve::Color> color = std::nullopt, ve::Key key = {})
      : StatelessComponent(std::move(key)), icon(std::move(icon)), text(std::move(text)), color(color) {}
  const std::string icon;
  const std::string text;
  const std::optional<ve::Color> color;

  ve::ComponentRef build(ve::BuildContext& context) const override;
};

}  // namespace vorna_app
