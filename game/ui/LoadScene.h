#pragma once
#include <string>

#include "engine/GameObject.h"

// A button's scene change by name.
class LoadScene final : public engine::Behaviour {
 public:
  void LoadSceneName(const std::string& sceneName);
};
