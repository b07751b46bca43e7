// Feeds arbitrary bytes to the native callback bridge. An input's first byte
// chooses whether the rest is the whole message from the native side or the
// result of an answer to a waiting callback (which reads it whole, as the
// device facts do), so that both the message and the callback are reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "core/native/NativeCallbackManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Assets::Scripts::Native::NativeCallbackManager;
  FuzzEngine();
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string id = NativeCallbackManager::RegisterCallbackFunction([](const nlohmann::json& result) { result.dump(); });
  std::string message = data[0] & 1 ? R"({"callbackId": ")" + id + R"(", "result": )" + rest + "}" : rest;
  NativeCallbackManager::Instance()->NativePerformCallback(message);
  NativeCallbackManager::UnregistserCallbackId(id);
  return 0;
}
