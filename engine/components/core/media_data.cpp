/*
 * Converts view metrics into logical-pixel media data and finds the nearest MediaScope for a
 * context, which then depends on it.
 */
#include "engine/components/core/media_data.h"

#include <cassert>

namespace ve {

MediaData MediaData::fromViewMetrics(const ViewMetrics& m) {
  MediaData d;
  // A ratio of zero or less becomes 1, keeping the division defined; at ratio 3, 1080 physical
  // pixels give 360.
  d.devicePixelRatio = m.devicePixelRatio > 0 ? m.devicePixelRatio : 1.0;
  d.size = {m.physicalSize.width / d.devicePixelRatio, m.physicalSize.height / d.devicePixelRatio};
  d.padding = m.padding;
  d.viewInsets = m.viewInsets;
  d.textScaler = TextScaler::linear(m.textScaleFactor > 0 ? m.textScaleFactor : 1.0);
  d.platformBrightness = m.platformBrightness;
  d.alwaysUse24HourFormat = m.alwaysUse24HourFormat;
  d.disableAnimations = m.disableAnimations;
  return d;
}

const MediaData* MediaScope::maybeOf(BuildContext& context) {
  const MediaScope* scope = context.dependOn<MediaScope>();
  return scope ? &scope->data : nullptr;
}

const MediaData& MediaScope::of(BuildContext& context) {
  const MediaData* d = maybeOf(context);
  assert(d && "No MediaScope above this context: is it mounted under the binding's root?");
  // Reached as a result only when asserts are compiled out; static because a reference is
  // returned.
  static const MediaData fallback;
  return d ? *d : fallback;
}

}  // namespace ve
