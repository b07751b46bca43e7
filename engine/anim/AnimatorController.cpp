/*
 * Builds a controller by appending to its vectors and finds its parts by name. The methods that
 * add a state, transition or layer return the element just appended, so the caller can fill in the
 * remaining fields; a later append to the same vector may move it and leave that reference
 * dangling. AddParameter returns the controller instead, so calls can be chained.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

namespace {
template <class T>
int IndexByName(const std::vector<T>& items, const std::string& name) {
  // With duplicate names the first one wins; a later one can't be reached by name.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
  states.push_back({.name = std::move(stateName), .motion = std::move(clip)});
  return states.back();
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
  anyStateTransitions.push_back({.destinationState = std::move(destination)});
  return anyStateTransitions.back();
}

int AnimatorControllerLayer::IndexOf(const std::string& stateName) const { return IndexByName(states, stateName); }

int AnimatorControllerLayer::defaultStateIndex() const {
  // The result is -1 only for a layer without states. A default name that matches nothing falls
  // back to state 0.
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
  parameters.push_back({.name = std::move(parameterName), .type = type});
  return *this;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  layers.push_back({.name = std::move(layerName)});
  return layers.back();
}

int AnimatorController::ParameterIndex(const std::string& parameterName) const {
  return IndexByName(parameters, parameterName);
}

}  // namespace engine
