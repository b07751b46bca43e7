// Feeds arbitrary bytes to the dynamic-links receiver as a received link:
// its parameters and deep link are taken apart and logged, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "core/VxFirebaseDynamicLinks.h"
#include "engine/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzEngine();
  static auto* links = engine::GameObject::Create("DynamicLinks")
                           ->AddComponent<StandardModules::VxFirebase::VxFirebaseDynamicLinks>();
  links->HandleDynamicLink(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
