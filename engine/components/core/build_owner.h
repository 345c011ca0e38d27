#pragma once
// Keeps the elements that must be built again and builds them, shallowest first, when the
// frame asks. Marking the first dirty element calls the schedule callback (which requests a
// frame); nothing polls.
#include <functional>
#include <vector>

namespace ve {

class Element;
struct TreeServices;

class BuildOwner {
 public:
  explicit BuildOwner(std::function<void()> onBuildScheduled = {}) : onBuildScheduled_(std::move(onBuildScheduled)) {}
  BuildOwner(const BuildOwner&) = delete;
  BuildOwner& operator=(const BuildOwner&) = delete;

  void setOnBuildScheduled(std::function<void()> callback) { onBuildScheduled_ = std::move(callback); }
  // The services of the tree this owner builds (BuildContext::services()); not owned.
  TreeServices* services() const { return services_; }
  void setServices(TreeServices* services) { services_ = services; }
  bool hasDirtyElements() const { return !dirty_.empty(); }
  // Builds every dirty element (and those that become dirty meanwhile) in depth order.
  void buildScope();
  bool building() const { return building_; }
  // Elements built by the last buildScope() (and by builds during layout since).
  int buildCount() const { return buildCount_; }
  void resetBuildCount() { buildCount_ = 0; }

 private:
  friend class Element;
  void scheduleBuildFor(Element& element);
  void forget(Element& element);  // an unmounting element leaves the lists
  void countBuild() { ++buildCount_; }

  std::function<void()> onBuildScheduled_;
  TreeServices* services_ = nullptr;
  std::vector<Element*> dirty_;
  std::vector<Element*> batch_;
  bool building_ = false;
  int buildCount_ = 0;
};

}  // namespace ve
