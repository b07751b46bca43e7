/*
 * Holds callbacks in a map keyed by a counter's text and runs one when a JSON message names its
 * id. Registering goes through Instance(), which makes the bridge when there is none, while
 * unregistering leaves a missing bridge unmade. An incoming message is checked step by step, and a
 * failed check logs and returns with the map unchanged.
 */
#include "core/native/NativeCallbackManager.h"

#include "engine/BoundedDocument.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Assets::Scripts::Native {

using engine::Debug::LogError;

NativeCallbackManager::NativeCallbackManager() {
  RegisterMessage("NativePerformCallback", &NativeCallbackManager::NativePerformCallback);
}

NativeCallbackManager* NativeCallbackManager::Instance() {
  if (!instance) {
    engine::GameObject* go = engine::GameObject::Create("NativeCallbackManager");
    auto* bridge = go->AddComponent<NativeCallbackManager>();
    engine::DontDestroyOnLoad(go);
    // Does nothing if Awake has already recorded this bridge, because SetInstance returns early
    // for the same pointer.
    bridge->SetInstance(bridge);
  }
  return instance.get();
}

void NativeCallbackManager::SetInstance(NativeCallbackManager* bridge) {
  if (instance.get() == bridge) return;
  if (instance) {
    engine::Object::Destroy(bridge->gameObject());
    return;
  }
  instance = bridge;
}

void NativeCallbackManager::OnDestroy() {
  // A rejected duplicate is destroyed too, so only the recorded bridge may clear the reference.
  if (instance.get() == this) instance = nullptr;
}

std::string NativeCallbackManager::RegisterCallbackFunction(Callback callback) {
  NativeCallbackManager* bridge = Instance();
  std::string id = std::to_string(++bridge->_index);
  bridge->_callbacks[id] = std::move(callback);
  return id;
}

void NativeCallbackManager::UnregistserCallbackId(const std::string& id) {
  if (NativeCallbackManager* bridge = instance.get()) bridge->_callbacks.erase(id);
}

void NativeCallbackManager::NativePerformCallback(const std::string& message) {
  if (message.empty()) {
    LogError("Empty native callback message");
    return;
  }
  nlohmann::json values;
  try {
    values = engine::ParseJsonDocument(message);
  } catch (const engine::DocumentError&) {
    // Null is not an object, so a parse failure ends in the same log line as JSON of the wrong
    // kind.
    values = nullptr;
  }
  if (!values.is_object()) {
    LogError("Unable to deserialize native callback message: " + message);
    return;
  }
  auto id = values.find("callbackId");
  if (id == values.end()) {
    LogError("Unable to get callback id from native callback message");
    return;
  }
  auto result = values.find("result");
  if (result == values.end()) {
    LogError("Unable to get results from native callback message");
    return;
  }
  if (!id->is_string()) {
    LogError("The native callback id is not a text: " + id->dump());
    return;
  }
  auto callback = _callbacks.find(id->get<std::string>());
  // An id that was already answered or unregistered ends here without a log line.
  if (callback == _callbacks.end()) return;
  // The entry is moved out and erased before the call, so the callback can register or unregister
  // ids freely and a repeated message finds nothing.
  Callback call = std::move(callback->second);
  _callbacks.erase(callback);
  try {
    if (call) call(*result);
  } catch (const std::exception& e) {
    LogError(std::string("Error when calling back from native, reason: ") + e.what());
  }
}

}  // namespace Assets::Scripts::Native
