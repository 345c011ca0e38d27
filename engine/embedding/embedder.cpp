// The platform-neutral half of the C interface. Each platform's view folder defines the rest
// (the native window, message forwarding, the loop pump) and createNativePlatformView().
#include "vorna_engine/embedder.h"

#include <string>
#include <vector>

#include "engine/embedding/embedder_handles.h"

using namespace ve;

// Paths, entry point and arguments are copied, so the caller may free its strings afterwards. The
// caller owns the result until it goes to VeEngineDestroy() or VeViewControllerCreate(); null
// means that creation failed.
VeEngineRef VeEngineCreate(const VeEngineProperties* properties) {
  if (!properties) return nullptr;
  // A null path becomes an empty one. For the program's library that makes Engine::create() fail.
  auto path = [](const VePathChar* p) { return p ? std::filesystem::path(p) : std::filesystem::path(); };
  EngineProperties p;
  p.assetsPath = path(properties->assets_path);
  p.icuDataPath = path(properties->icu_data_path);
  p.aotLibraryPath = path(properties->aot_library_path);
  if (properties->entry_point) p.entryPoint = properties->entry_point;
  if (properties->entry_point_argv) {
    for (int i = 0; i < properties->entry_point_argc; ++i) {
      const char* arg = properties->entry_point_argv[i];
      // A null argument becomes an empty string so that later ones keep their positions: {"a",
      // null, "b"} arrives as "a", "", "b".
      p.arguments.emplace_back(arg ? arg : "");
    }
  }
  return toHandle(Engine::create(std::move(p)).release());
}

// For an engine that no view controller has taken over; one that was handed over is no longer the
// caller's to destroy.
bool VeEngineDestroy(VeEngineRef engine) {
  if (!engine) return false;
  delete fromHandle(engine);
  return true;
}

VeViewControllerRef VeViewControllerCreate(int width, int height, VeEngineRef engine) {
  // Ownership is taken before the checks, so a call with width 0 still destroys the engine. The
  // caller must not use its engine handle after a null result.
  std::unique_ptr<Engine> owned(fromHandle(engine));
  if (!owned || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<PlatformView> view = createNativePlatformView(width, height);
  return toHandle(ViewController::create(std::move(owned), std::move(view)).release());
}

void VeViewControllerDestroy(VeViewControllerRef controller) { delete fromHandle(controller); }

// The handle is borrowed: it must not go to VeEngineDestroy().
VeEngineRef VeViewControllerGetEngine(VeViewControllerRef controller) {
  return controller ? toHandle(&fromHandle(controller)->engine()) : nullptr;
}

VeViewRef VeViewControllerGetView(VeViewControllerRef controller) {
  return controller ? toHandle(&fromHandle(controller)->view()) : nullptr;
}

void VeViewControllerForceRedraw(VeViewControllerRef controller) {
  if (controller) fromHandle(controller)->forceRedraw();
}

void VeEngineSetNextFrameCallback(VeEngineRef engine, VeVoidCallback callback, void* user_data) {
  if (!engine) return;
  // Null cancels a callback still waiting. Wrapped in the lambda below, it would be called as a
  // null function pointer.
  if (!callback) {
    fromHandle(engine)->setNextFrameCallback(nullptr);
    return;
  }
  fromHandle(engine)->setNextFrameCallback([callback, user_data] { callback(user_data); });
}

void VeEngineReloadSystemFonts(VeEngineRef engine) {
  if (engine) fromHandle(engine)->reloadSystemFonts();
}

// The engine keeps the registrar and returns the same one for the same name, so the caller never
// frees it.
VePluginRegistrarRef VeEngineGetPluginRegistrar(VeEngineRef engine, const char* plugin_name) {
  if (!engine || !plugin_name) return nullptr;
  return toHandle(&fromHandle(engine)->registrar(plugin_name));
}

VeMessengerRef VePluginRegistrarGetMessenger(VePluginRegistrarRef registrar) {
  return registrar ? toHandle(&fromHandle(registrar)->messenger()) : nullptr;
}

void VeMessengerSetCallback(VeMessengerRef messenger, const char* channel, VeMessageCallback callback,
                            void* user_data) {
  if (!messenger || !channel) return;
  Messenger* m = fromHandle(messenger);
  if (!callback) {
    m->setHandler(channel, nullptr);
    return;
  }
  // The channel name is copied, but `user_data` is kept as a bare pointer and must stay valid
  // while the handler is set.
  m->setHandler(channel, [messenger, name = std::string(channel), callback, user_data](const Bytes& message,
                                                                                      MessageReply reply) {
    // The plugin owns the reply from here until VeMessengerSendResponse hands it back.
    auto* pending = new MessageReply(std::move(reply));
    // The message bytes are lent for this call; a plugin that answers later copies what it still
    // needs.
    callback(messenger, name.c_str(), message.data(), message.size(), toHandle(pending), user_data);
  });
}

// Ends the life of `response`: each handle may be answered once, and one that is never answered is
// never freed.
void VeMessengerSendResponse(VeMessengerRef messenger, VeMessageResponseHandle response, const uint8_t* data,
                             size_t data_size) {
  if (!response) return;
  MessageReply* reply = fromHandle(response);
  // Null data or a size of 0 sends an empty reply.
  reply->send(data && data_size ? Bytes(data, data + data_size) : Bytes());
  delete reply;
}

void VeResyncOutputStreams(void) { Engine::resyncOutputStreams(); }
