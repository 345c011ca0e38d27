#include "engine/rendering/hit_testing.h"

namespace ve {

HitTestTarget::~HitTestTarget() = default;

std::weak_ptr<const void> HitTestTarget::liveness() const {
  if (!alive_) alive_ = std::make_shared<const int>(0);
  return alive_;
}

void HitTestResult::add(HitTestTarget& target) {
  path_.push_back({&target, target.liveness(), transforms_.empty() ? Matrix4() : transforms_.back()});
}

void HitTestResult::pushTransform(const Matrix4& parentToChild) {
  transforms_.push_back(transforms_.empty() ? parentToChild : parentToChild * transforms_.back());
}

void HitTestResult::popTransform() { transforms_.pop_back(); }

}  // namespace ve
