#pragma once
// Keeps semantics on while it lives (PipelineOwner::ensureSemantics). Move-only; a default
// handle holds nothing. It may outlive the pipeline owner that made it: releasing it then does
// nothing.
#include <functional>
#include <memory>

#include "engine/rendering/semantics/semantics_update.h"

namespace ve {

class SemanticsOwner;
using SemanticsListener = std::function<void(const SemanticsUpdate&)>;

class SemanticsHandle {
 public:
  SemanticsHandle() = default;
  SemanticsHandle(std::weak_ptr<SemanticsOwner> owner, int client) : owner_(std::move(owner)), client_(client) {}
  SemanticsHandle(SemanticsHandle&& other) noexcept;
  SemanticsHandle& operator=(SemanticsHandle&& other) noexcept;
  SemanticsHandle(const SemanticsHandle&) = delete;
  SemanticsHandle& operator=(const SemanticsHandle&) = delete;
  ~SemanticsHandle() { release(); }

  // Lets go now; the handle then holds nothing.
  void release();

 private:
  std::weak_ptr<SemanticsOwner> owner_;
  int client_ = 0;
};

}  // namespace ve
