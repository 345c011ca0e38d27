#pragma once
// The words the Material components show or speak ("More", "Close", "Dismiss"...), in the
// app's locale. MaterialLocalizations::of(context) finds them; where nothing provides them
// (a test of one component) the en-US words apply.
#include <string>
#include <vector>

#include "engine/components/core/inherited.h"

namespace ve {

struct Locale {
  std::string language;  // "en"
  std::string country;   // "US", or empty
  bool operator==(const Locale&) const = default;
  std::string tag() const { return country.empty() ? language : language + "-" + country; }
};

struct MaterialLocalizations {
  std::string moreButtonTooltip;        // the overflow menu's button
  std::string closeButtonLabel;         // closes a popup or a banner
  std::string dismissLabel;             // a dismissible barrier or banner
  std::string backButtonTooltip;
  std::string okButtonLabel;
  std::string cancelButtonLabel;
  std::string modalBarrierDismissLabel; // a screen reader's name for a dismissible barrier
  std::string refreshIndicatorLabel;    // the pull-to-refresh indicator while it refreshes

  static const MaterialLocalizations& enUS();
  // The words of the nearest Localizations above `context`, or enUS().
  static const MaterialLocalizations& of(BuildContext& context);
};

// The app's locale and the words for it, as inherited data.
class Localizations : public InheritedComponent {
 public:
  Localizations(Locale locale, const MaterialLocalizations& material, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), locale(std::move(locale)), material(&material) {}
  const Locale locale;
  const MaterialLocalizations* const material;

  // The locale of the nearest Localizations, or en-US.
  static Locale localeOf(BuildContext& context);
  // The supported locale to use for the user's `preferred` ones: the first supported one that
  // matches a preferred one by language and country, then by language alone, else the first
  // supported one (en-US when none is).
  static Locale resolve(const std::vector<Locale>& preferred, const std::vector<Locale>& supported);

  bool updateShouldNotify(const InheritedComponent& old) const override {
    const auto& o = static_cast<const Localizations&>(old);
    return o.locale != locale || o.material != material;
  }
};

}  // namespace ve
