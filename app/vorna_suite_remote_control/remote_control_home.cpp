/*
 * Builds the home screen and keeps its availability answer up to date. HomeState asks once when it
 * is set up and again when the app resumes. A pull goes through the RefreshIndicator to the
 * function made by bindRefresh, and F5 shows that same indicator through refreshKey_. These paths
 * meet in refresh(), which stores the answer in available_ if the state is still there.
 */
#include "app/vorna_suite_remote_control/remote_control_home.h"

#include "app/vorna_suite_remote_control/remote_control_app.h"
#include "engine/components/basic/icon.h"
#include "engine/components/basic/text.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus.h"
#include "engine/components/lifecycle/app_lifecycle.h"
#include "engine/components/lifecycle/app_lifecycle_observer.h"
#include "engine/components/scrolling/list_view.h"
#include "engine/material/card.h"
#include "engine/material/list_tile.h"
#include "engine/material/refresh_indicator.h"
#include "engine/material/scaffold.h"
#include "engine/material/theme.h"
#include "packages/vorna_remote_control/src/vorna_remote_control.h"
#include "packages/vorna_ui/src/vorna_app_bar.h"
#include "packages/vorna_ui/src/vorna_tokens.h"

namespace vorna_app {
namespace {

class HomeState final : public ve::State<RemoteControlHome>, public ve::AppLifecycleObserver {
 public:
  void initState() override {
    lifecycle_ = &context().services()->lifecycle;
    lifecycle_->addObserver(*this);
    refresh();
  }

  // Must mirror the addObserver in initState, since an observer left registered would outlive its
  // state. The pointer saved there spares a lookup through the context during teardown.
  void dispose() override { lifecycle_->removeObserver(*this); }

  void didChangeAppLifecycleState(ve::AppLifecycleState state) override {
    if (state == ve::AppLifecycleState::resumed) refresh();
  }

  // Refreshes are not serialised: each stores its answer when it completes, so the last one to
  // complete wins. An answer that comes after the screen has gone is dropped.
  ve::Future<void> refresh() {
    const RemoteControlHome::AvailabilityQuery& query = component().query;
    // An empty std::function, the constructor's default, tests false, and then the remote-control
    // package is asked.
    ve::Future<bool> answer = query ? query() : vorna_remote_control::VornaRemoteControl::enabled();
    return answer.then(bindWeak<HomeState>([](HomeState& s, bool available) { s.setState([&] { s.available_ = available; }); }));
  }

  ve::ComponentRef build(ve::BuildContext& context) override {
    const ve::ThemeData& theme = ve::Theme::of(context);
    ve::TextStyle titleStyle = vorna_ui::VornaText::titleLarge(context);
    titleStyle.fontWeight = ve::FontWeight::w700;
    ve::ListTileOptions header;
    header.leading = ve::make<ve::Icon>("settings_remote", 48, theme.colorScheme.primary);
    header.title = ve::make<ve::Text>(kAppTitle, titleStyle);
    header.subtitle = ve::make<ve::Text>(kHomeSubtitle);

    auto list = ve::ListView::of({ve::make<ve::ListTile>(std::move(header)), ve::make<Note>("phone_android", kAndroidOnlyNote)});
    auto body = ve::make<ve::RefreshIndicator>(list, bindRefresh(), ve::RefreshIndicatorOptions{}, refreshKey_);
    auto screen = ve::make<ve::Scaffold>(ve::make<vorna_ui::VornaAppBar>(kAppTitle), body);

    // F5 anywhere on the screen refreshes as a pull does. The node takes the focus at the start
    // (showing nothing) so that F5 works before anything else has focus; Tab skips it.
    ve::FocusOptions keys;
    keys.autofocus = true;
    keys.skipTraversal = true;
    keys.debugLabel = "home";
    // The handler captures a copy of the key and not the state, and looks the indicator up at each
    // press; if none is found, nothing is shown.
    keys.onKeyEvent = [key = refreshKey_](ve::FocusNode&, const ve::KeyEvent& e) {
      if (e.key != ve::LogicalKey::f5 || e.phase == ve::KeyPhase::up) return ve::KeyEventResult::ignored;
      if (auto* indicator = key.currentState<ve::RefreshIndicatorState>(); indicator && e.phase == ve::KeyPhase::down)
        indicator->show();
      // A key held down counts as handled but starts nothing more, because only the down phase
      // shows the indicator. Its release was already ignored above.
      return ve::KeyEventResult::handled;
    };
    return ve::make<ve::Focus>(screen, std::move(keys));
  }

 private:
  std::function<ve::Future<void>()> bindRefresh() {
    // The callback holds the state weakly, so the list cannot keep it alive. Both checks are
    // needed: lock() fails once the state is destroyed, and mounted() covers one that still exists
    // but has left the tree.
    std::weak_ptr<HomeState> weak = std::static_pointer_cast<HomeState>(shared_from_this());
    return [weak] {
      std::shared_ptr<HomeState> self = weak.lock();
      return self && self->mounted() ? self->refresh() : ve::Future<void>();
    };
  }

  ve::AppLifecycle* lifecycle_ = nullptr;
  // The last answer; nothing shows it (the screen reads the same either way).
  std::optional<bool> available_;
  // Made once per state and passed to the indicator on each build, so a key handler from an
  // earlier build still finds the current indicator.
  ve::GlobalKey refreshKey_;
};

}  // namespace

RemoteControlHome::RemoteControlHome(AvailabilityQuery query, ve::Key key)
    : StatefulComponent(std::move(key)), query(std::move(query)) {}

std::shared_ptr<ve::StateBase> RemoteControlHome::createState() const { return std::make_shared<HomeState>(); }

ve::ComponentRef Note::build(ve::BuildContext& context) const {
  const ve::ThemeData& theme = ve::Theme::of(context);
  ve::ListTileOptions row;
  // The argument of value_or is evaluated even when a colour was given, so the theme's list tile
  // icon colour has to be set in either case.
  row.leading = ve::make<ve::Icon>(icon, ve::kDefaultIconSize, color.value_or(*theme.listTile.iconColor));
  row.title = ve::make<ve::Text>(text);
  return ve::make<ve::Card>(ve::make<ve::ListTile>(std::move(row)));
}

}  // namespace vorna_app
