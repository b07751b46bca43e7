#pragma once
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"

// A button that opens a configured web page.
class openURL final : public engine::Behaviour {
 public:
  std::string url;
  void openWebpage() { engine::Application::OpenURL(url); }
};
