/*
 * Finds the theme for a context and runs the blend from one theme to the next. A new theme sets
 * from_ and to_ and starts the controller; its listener calls showFrame, which puts the blend in
 * shown_ for build to hand down. Themes are compared by pointer, not by content.
 */
#include "engine/material/theme.h"

#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/tree_services.h"

namespace ve {

const ThemeData& Theme::fallback() {
  static const ThemeData theme = ThemeData::fromSeed(Color(0xff6750a4), Brightness::light);
  return theme;
}

// The reference points into the enclosing Theme's data, so use it during the build and don't keep
// it.
const ThemeData& Theme::of(BuildContext& context) {
  const Theme* theme = context.dependOn<Theme>();
  return theme && theme->data ? *theme->data : fallback();
}

namespace {

class AnimatedThemeState : public State<AnimatedTheme> {
 protected:
  void initState() override {
    TreeServices* tree = context().services();
    std::weak_ptr<FrameScheduler> frames = tree ? tree->frames : nullptr;
    controller_ = std::make_unique<AnimationController>(frames, component().duration, std::nullopt, 1.0);
    listener_ = controller_->addListener(bindWeak<AnimatedThemeState>([](AnimatedThemeState& s) { s.showFrame(); }));
    from_ = to_ = shown_ = component().data;
  }

  void didUpdateComponent(const AnimatedTheme& old) override {
    controller_->setDuration(component().duration);
    if (component().data == to_) return;
    // Starting from the theme on screen avoids a jump when a change arrives in mid-run.
    from_ = shown_;
    to_ = component().data;
    controller_->forward(0.0);  // a duration of 0 shows the new theme at once
    showFrame();
  }

  void dispose() override {
    controller_->removeListener(listener_);
    controller_->stop();
  }

  ComponentRef build(BuildContext&) override { return make<Theme>(shown_, component().child); }

 private:
  void showFrame() {
    double t = controller_->value();
    // At the end this is to_ itself, so a further call finds it equal to shown_ and rebuilds
    // nothing. With a null theme on either side there is nothing to blend, and the switch is
    // immediate.
    ThemeRef next = t >= 1.0 || !from_ || !to_ ? to_
                                               : std::make_shared<const ThemeData>(ThemeData::lerp(*from_, *to_, component().curve->transform(t)));
    if (next == shown_) return;
    shown_ = std::move(next);
    setState(nullptr);
  }

  std::unique_ptr<AnimationController> controller_;
  ListenerId listener_ = 0;
  ThemeRef from_, to_, shown_;
};

}  // namespace

std::shared_ptr<StateBase> AnimatedTheme::createState() const { return std::make_shared<AnimatedThemeState>(); }

}  // namespace ve
