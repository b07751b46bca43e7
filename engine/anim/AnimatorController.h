#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If/IfNot test bools and triggers; the others compare floats and ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

// Taken when every condition holds and, with an exit time, once the source
// state's normalised time passes `exitTime` (each cycle when below 1).
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;  // cross-fade, seconds
  float offset = 0;    // normalised start time in the destination
  bool canTransitionToSelf = false;  // for transitions from any state

  AnimatorStateTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorStateTransition& AtExitTime(float normalizedTime = 1) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
  }
  AnimatorStateTransition& Fade(float seconds) {
    duration = seconds;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::string tag;
  std::shared_ptr<AnimationClip> motion;  // none: a one-second empty state
  float speed = 1;
  std::vector<AnimatorStateTransition> transitions;

  // The reference stays valid until the next transition is added here.
  AnimatorStateTransition& AddTransition(std::string destination) {
    transitions.push_back({.destinationState = std::move(destination)});
    return transitions.back();
  }
  float clipLength() const { return motion && motion->length > 0 ? motion->length : 1.0f; }
  bool loops() const { return motion && motion->loop; }
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorStateTransition> anyStateTransitions;
  float defaultWeight = 1;
  bool iKPass = false;

  AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = {});
  AnimatorStateTransition& AddAnyStateTransition(std::string destination);
  int IndexOf(const std::string& stateName) const;
  int defaultStateIndex() const;
};

// Shared animation data; animators keep their own parameter values and
// playing states, so one controller can drive many animators.
class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  static std::shared_ptr<AnimatorController> Create(std::string name = "");
  AnimatorController& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
  // References stay valid until the next layer is added.
  AnimatorControllerLayer& AddLayer(std::string layerName);
  int ParameterIndex(const std::string& parameterName) const;
};

}  // namespace engine
