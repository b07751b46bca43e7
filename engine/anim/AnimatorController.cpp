#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
  states.push_back({});
  states.back().name = std::move(stateName);
  states.back().motion = std::move(clip);
  return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
  anyStateTransitions.push_back({});
  anyStateTransitions.back().destinationState = std::move(destination);
  return anyStateTransitions.back();
}

int AnimatorControllerLayer::IndexOf(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorControllerLayer::defaultStateIndex() const {
  if (states.empty()) return -1;
  int i = defaultState.empty() ? 0 : IndexOf(defaultState);
  return i < 0 ? 0 : i;
}

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string controllerName) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(controllerName);
  return c;
}

AnimatorController& AnimatorController::AddParameter(std::string parameterName, AnimatorControllerParameterType type) {
  parameters.push_back({});
  parameters.back().name = std::move(parameterName);
  parameters.back().type = type;
  return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  layers.push_back({});
  layers.back().name = std::move(layerName);
  return layers.back();
}

int AnimatorController::ParameterIndex(const std::string& parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
