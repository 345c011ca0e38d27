#pragma once
// Routes that show a whole page: opaque, with no barrier. Two kinds, so code can tell them
// apart: a BuilderPageRoute builds its page from a function and can be made again from its
// builder and settings; a PrebuiltPageRoute shows a page component made in advance.
//
// A page fades in over kPageTransition and out again; subclasses may choose other
// transitions.
#include <chrono>
#include <functional>

#include "engine/components/navigation/modal_route.h"

namespace ve {

class PageRoute : public ModalRoute {
 public:
  static constexpr Duration kPageTransition = std::chrono::milliseconds(300);
  using ModalRoute::ModalRoute;
  bool opaque() const override { return true; }
  bool hasBarrier() const override { return false; }
  Duration transitionDuration() const override { return kPageTransition; }

 protected:
  ComponentRef buildTransitions(BuildContext& context, const std::shared_ptr<AnimationController>& animation,
                                ComponentRef child) override;
};

class BuilderPageRoute : public PageRoute {
 public:
  using Builder = std::function<ComponentRef(BuildContext&)>;
  explicit BuilderPageRoute(Builder builder, RouteSettings settings = {})
      : PageRoute(std::move(settings)), builder_(std::move(builder)) {}
  const Builder& builder() const { return builder_; }

 protected:
  ComponentRef buildPage(BuildContext& context, const std::shared_ptr<AnimationController>&) override {
    return builder_(context);
  }

 private:
  Builder builder_;
};

class PrebuiltPageRoute : public PageRoute {
 public:
  explicit PrebuiltPageRoute(ComponentRef page, RouteSettings settings = {})
      : PageRoute(std::move(settings)), page_(std::move(page)) {}
  const ComponentRef& page() const { return page_; }

 protected:
  ComponentRef buildPage(BuildContext&, const std::shared_ptr<AnimationController>&) override { return page_; }

 private:
  ComponentRef page_;
};

}  // namespace ve
