/*
 * Blends a Material from the look on screen to a new target style. An update that changes colour,
 * shape or elevation saves the last built look as the start and runs the controller from 0. The
 * controller's listener calls setState, and each build then mixes start and target by the curved
 * progress.
 */
#include "engine/material/animated_material.h"

#include "engine/components/animation/animation_controller.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/tree_services.h"
#include "engine/material/theme.h"

namespace ve {
namespace {

// What the animation blends: the fill before tinting, the shape and the elevation.
struct Look {
  Color color;
  OutlinedShape shape;
  double elevation;
};

class AnimatedMaterialState final : public State<AnimatedMaterial> {
 protected:
  void initState() override {
    TreeServices* tree = context().services();
    std::weak_ptr<FrameScheduler> frames = tree ? tree->frames : nullptr;
    controller_ = std::make_unique<AnimationController>(frames, component().duration, std::nullopt, 1.0);
    listener_ = controller_->addListener(bindWeak<AnimatedMaterialState>([](AnimatedMaterialState& s) { s.setState(nullptr); }));
  }

  void didUpdateComponent(const AnimatedMaterial& old) override {
    controller_->setDuration(component().duration);
    const MaterialStyle& a = old.style;
    const MaterialStyle& b = component().style;
    // A rebuild with the same look leaves a running blend alone instead of restarting it.
    if (a.color == b.color && a.shape == b.shape && a.elevation == b.elevation) return;
    // Starting from the shown look, not the old target, avoids a jump when the style changes
    // midway. It must be saved before the next build overwrites shown_.
    from_ = shown_;
    controller_->forward(0.0);
  }

  void dispose() override {
    // The listener goes first so that stopping the controller cannot call setState on a state
    // being disposed.
    controller_->removeListener(listener_);
    controller_->stop();
  }

  ComponentRef build(BuildContext& context) override {
    const ThemeData& theme = Theme::of(context);
    const MaterialStyle& target = component().style;
    const Look to{target.color.value_or(theme.colorScheme.surface), target.shape, target.elevation};
    const double t = component().curve->transform(controller_->value());
    // Without a start look the target applies at once, as on the first build or after a theme
    // change at rest. Going from elevation 2 to 6, t = 0.25 shows 3.
    shown_ = !from_ || t >= 1.0 ? to
                                : Look{Color::lerp(from_->color, to.color, t), OutlinedShape::lerp(from_->shape, to.shape, t),
                                       from_->elevation + (to.elevation - from_->elevation) * t};
    // Later builds follow the target directly until another change sets a start.
    if (t >= 1.0) from_.reset();
    MaterialStyle style = target;
    style.color = shown_.color;
    style.shape = shown_.shape;
    style.elevation = shown_.elevation;
    return make<Material>(std::move(style), component().child);
  }

 private:
  std::unique_ptr<AnimationController> controller_;
  ListenerId listener_ = 0;
  std::optional<Look> from_;
  Look shown_{};
};

}  // namespace

std::shared_ptr<StateBase> AnimatedMaterial::createState() const { return std::make_shared<AnimatedMaterialState>(); }

}  // namespace ve
