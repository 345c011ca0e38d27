#pragma once
// What the subtree knows about the view it is shown in and the user's settings: the logical
// size, the device pixel ratio, safe-area and view insets, the text scaler, the platform's
// brightness, the 24-hour-format preference and the disable-animations request.
//
// MediaScope provides it; the binding puts one at the root from the view's metrics, and any
// component may put another below to change some of it for a subtree.
#include "engine/base/view_metrics.h"
#include "engine/components/core/inherited.h"
#include "engine/text/text_style.h"

namespace ve {

struct MediaData {
  Size size;  // logical pixels
  double devicePixelRatio = 1.0;
  EdgeInsets padding;     // safe-area insets, logical pixels
  EdgeInsets viewInsets;  // covered by system UI, logical pixels
  TextScaler textScaler;
  Brightness platformBrightness = Brightness::light;
  bool alwaysUse24HourFormat = false;
  bool disableAnimations = false;
  bool operator==(const MediaData&) const = default;

  static MediaData fromViewMetrics(const ViewMetrics& m);
};

class MediaScope : public InheritedComponent {
 public:
  MediaScope(MediaData data, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), data(std::move(data)) {}
  const MediaData data;

  // The nearest media data; the context rebuilds when it changes. The asserting form is for
  // contexts below the binding's root, which always provides one.
  static const MediaData& of(BuildContext& context);
  static const MediaData* maybeOf(BuildContext& context);

  bool updateShouldNotify(const InheritedComponent& old) const override {
    return static_cast<const MediaScope&>(old).data != data;
  }
};

}  // namespace ve
