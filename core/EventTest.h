#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

// A scene-event target that only reports that the event fired.
class EventTest : public engine::Behaviour {
 public:
  void DebugTest(const std::string& /*ignored*/) { engine::Debug::Log("Event Triggered!"); }
};
