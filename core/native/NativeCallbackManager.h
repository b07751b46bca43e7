#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Assets::Scripts::Native {

// Lets code that calls into the platform's native layer get the answer
// later: a registered callback gets an id ("1", "2", ...) to hand to the
// native side, which answers with a JSON message {"callbackId", "result"} to
// the object "NativeCallbackManager", member "NativePerformCallback". Each
// callback is called at most once, with the result.
class NativeCallbackManager : public engine::Behaviour {
 public:
  using Callback = std::function<void(const nlohmann::json& result)>;

  static inline engine::Ref<NativeCallbackManager> instance;

  NativeCallbackManager();

  // The bridge, made (on a persistent object of that name) on first use.
  static NativeCallbackManager* Instance();
  static std::string RegisterCallbackFunction(Callback callback);
  static void UnregistserCallbackId(const std::string& id);
  // The native side's message.
  void NativePerformCallback(const std::string& message);
  // Records the first bridge; a later one's object is destroyed.
  void SetInstance(NativeCallbackManager* bridge);

  void Awake() override { SetInstance(this); }
  void OnDestroy() override;

 private:
  int64_t _index = 0;
  std::map<std::string, Callback> _callbacks;
};

}  // namespace Assets::Scripts::Native
