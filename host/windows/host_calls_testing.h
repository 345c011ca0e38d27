#pragma once
// Tests put their own system and engine calls in place for the life of one of these.
#include "host/windows/host_calls.h"

class ScopedHostCalls {
 public:
  ScopedHostCalls() : system_(systemCalls()), engine_(engineCalls()) {}
  ~ScopedHostCalls() {
    systemCalls() = system_;
    engineCalls() = engine_;
  }
  ScopedHostCalls(const ScopedHostCalls&) = delete;
  ScopedHostCalls& operator=(const ScopedHostCalls&) = delete;

 private:
  SystemCalls system_;
  EngineCalls engine_;
};
