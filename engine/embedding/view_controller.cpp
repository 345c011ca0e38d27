/*
 * Joins an engine and a view: attach first, then run, so the program starts with its view in
 * place.
 */
#include "engine/embedding/view_controller.h"

namespace ve {

std::unique_ptr<ViewController> ViewController::create(std::unique_ptr<Engine> engine,
                                                       std::unique_ptr<PlatformView> view) {
  if (!engine || !view) return nullptr;
  std::unique_ptr<ViewController> controller(new ViewController(std::move(engine), std::move(view)));
  controller->engine_->attachView(controller->view_.get());
  controller->engine_->run();
  return controller;
}

ViewController::~ViewController() {
  // The engine was given a raw pointer, so it must let go before the view is destroyed.
  engine_->attachView(nullptr);
  view_.reset();
  engine_.reset();
}

}  // namespace ve
