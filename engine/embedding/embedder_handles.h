/*
 * Each handle is the object's own address under another type, so converting costs nothing, keeps
 * null as null and moves no ownership. The overloads pair each handle type with one class, and a
 * handle may only be turned back into the class it came from.
 */
#pragma once
// How the C interface's opaque handles map onto the engine's objects. Shared by the
// platform-neutral C functions and each platform's own (win32/, linux/).
#include "engine/embedding/engine.h"
#include "vorna_engine/embedder.h"
#include "engine/embedding/messenger.h"
#include "engine/embedding/plugin_registrar.h"
#include "engine/embedding/view_controller.h"

namespace ve {

inline Engine* fromHandle(VeEngineRef h) { return reinterpret_cast<Engine*>(h); }
inline ViewController* fromHandle(VeViewControllerRef h) { return reinterpret_cast<ViewController*>(h); }
inline PlatformView* fromHandle(VeViewRef h) { return reinterpret_cast<PlatformView*>(h); }
inline PluginRegistrar* fromHandle(VePluginRegistrarRef h) { return reinterpret_cast<PluginRegistrar*>(h); }
inline Messenger* fromHandle(VeMessengerRef h) { return reinterpret_cast<Messenger*>(h); }
inline MessageReply* fromHandle(VeMessageResponseHandle h) { return reinterpret_cast<MessageReply*>(h); }

inline VeEngineRef toHandle(Engine* p) { return reinterpret_cast<VeEngineRef>(p); }
inline VeViewControllerRef toHandle(ViewController* p) { return reinterpret_cast<VeViewControllerRef>(p); }
// A platform's own view class must become a PlatformView* before the cast, as it does when passed
// here: a base can sit at a different address than the whole object.
inline VeViewRef toHandle(PlatformView* p) { return reinterpret_cast<VeViewRef>(p); }
inline VePluginRegistrarRef toHandle(PluginRegistrar* p) { return reinterpret_cast<VePluginRegistrarRef>(p); }
inline VeMessengerRef toHandle(Messenger* p) { return reinterpret_cast<VeMessengerRef>(p); }
inline VeMessageResponseHandle toHandle(MessageReply* p) { return reinterpret_cast<VeMessageResponseHandle>(p); }

}  // namespace ve
