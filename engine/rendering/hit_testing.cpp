#include "engine/rendering/hit_testing.h"

#include <array>

namespace ve {

HitTestTarget::~HitTestTarget() = default;

std::weak_ptr<const void> HitTestTarget::liveness() const {
  if (!alive_) alive_ = std::make_shared<const int>(0);
  return alive_;
}

void HitTestResult::add(HitTestTarget& target) {
  path_.push_back({&target, target.liveness(), transforms_.empty() ? Matrix4() : transforms_.back()});
}

namespace {

// Whether `m` only moves points in the plane, as the offset of a child box does.
bool isPlaneTranslation(const Matrix4& m) {
  const auto& s = m.storage();
  static constexpr std::array<double, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i)
    if (i != 12 && i != 13 && s[i] != kIdentity[i]) return false;
  return true;
}

}  // namespace

// Most boxes place their children at an offset, and a hit test composes one transform per box
// it enters: a translation applied after `to` changes only its first two rows, a few additions
// instead of a full product.
void HitTestResult::pushTransform(const Matrix4& parentToChild) {
  if (transforms_.empty()) return transforms_.push_back(parentToChild);
  const Matrix4& to = transforms_.back();
  if (!isPlaneTranslation(parentToChild)) return transforms_.push_back(parentToChild * to);
  const double dx = parentToChild(0, 3), dy = parentToChild(1, 3);
  Matrix4 r = to;
  for (int col = 0; col < 4; ++col) {
    r(0, col) += dx * to(3, col);
    r(1, col) += dy * to(3, col);
  }
  transforms_.push_back(r);
}

void HitTestResult::popTransform() { transforms_.pop_back(); }

}  // namespace ve
