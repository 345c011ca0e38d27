/*
 * Ties one client registration to one handle: moving passes it on and empties the source, so it is
 * removed once.
 */
#include "engine/rendering/semantics/semantics_handle.h"

#include "engine/rendering/semantics/semantics_owner.h"

namespace ve {

SemanticsHandle::SemanticsHandle(SemanticsHandle&& other) noexcept
    : owner_(std::move(other.owner_)), client_(other.client_) {
  other.owner_.reset();
  other.client_ = 0;
}

SemanticsHandle& SemanticsHandle::operator=(SemanticsHandle&& other) noexcept {
  if (this != &other) {
    // Drops the registration held so far; overwriting it would leave that client in the owner for
    // good.
    release();
    owner_ = std::move(other.owner_);
    client_ = other.client_;
    other.owner_.reset();
    other.client_ = 0;
  }
  return *this;
}

void SemanticsHandle::release() {
  if (auto owner = owner_.lock()) owner->removeClient(client_);
  owner_.reset();
  client_ = 0;
}

}  // namespace ve
