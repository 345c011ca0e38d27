/*
 * Holds the built-in English words and picks the locale: the lookups by context depend on the
 * nearest Localizations, so their callers rebuild when it changes, while resolve works from its
 * arguments alone.
 */
#include "engine/material/material_localizations.h"

namespace ve {

const MaterialLocalizations& MaterialLocalizations::enUS() {
  // Built on first use and kept until the program exits, so references to it, and the raw pointer
  // a Localizations keeps, stay valid.
  static const MaterialLocalizations words{
      .moreButtonTooltip = "More",
      .closeButtonLabel = "Close",
      .dismissLabel = "Dismiss",
      .backButtonTooltip = "Back",
      .okButtonLabel = "OK",
      .cancelButtonLabel = "Cancel",
      .modalBarrierDismissLabel = "Dismiss",
      .refreshIndicatorLabel = "Refresh",
  };
  return words;
}

const MaterialLocalizations& MaterialLocalizations::of(BuildContext& context) {
  const Localizations* l = context.dependOn<Localizations>();
  return l && l->material ? *l->material : enUS();
}

Locale Localizations::localeOf(BuildContext& context) {
  const Localizations* l = context.dependOn<Localizations>();
  return l ? l->locale : Locale{"en", "US"};
}

Locale Localizations::resolve(const std::vector<Locale>& preferred, const std::vector<Locale>& supported) {
  if (supported.empty()) return {"en", "US"};
  // Exact matches are tried for the whole preferred list before language alone counts. With en-US
  // and de-DE supported, a user preferring de-CH, then en-US gets en-US.
  for (const Locale& want : preferred)
    for (const Locale& have : supported)
      if (have == want) return have;
  for (const Locale& want : preferred)
    for (const Locale& have : supported)
      if (have.language == want.language) return have;
  return supported.front();
}

}  // namespace ve
