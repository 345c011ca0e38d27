#pragma once
// What a native plugin gets from the engine: its name and the engine's message channels.
#include <string>

#include "engine/embedding/messenger.h"

namespace ve {

class Engine;

class PluginRegistrar {
 public:
  PluginRegistrar(std::string name, Engine& engine, Messenger& messenger)
      : name_(std::move(name)), engine_(engine), messenger_(messenger) {}
  PluginRegistrar(const PluginRegistrar&) = delete;
  PluginRegistrar& operator=(const PluginRegistrar&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  Messenger& messenger() const { return messenger_; }

 private:
  std::string name_;
  Engine& engine_;
  Messenger& messenger_;
};

}  // namespace ve
