/*
 * Plays a controller's states layer by layer, poses the bones and calls animation events and
 * hooks. Update passes the frame time to Evaluate, which moves each layer on through Advance,
 * looks for transitions when no fade is running, and then runs Pose, the move hook, the IK hooks
 * and the IK solvers in that order. State times are normalised: 1 is one full pass, and looping
 * states count on beyond it. playSerial_ changes when Play, a scripted cross-fade or a new
 * controller replaces what is playing, which lets Advance notice that an event did so.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineImpl.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr int kMaxEventCycles = 64;  // one long frame fires each event at most this often

// Maps a running time to a position within one pass. Looping wraps, so 2.25 gives 0.25 and 1 gives
// 0; otherwise the time is clamped, so a finished clip holds at 1.
float CycleTime(float time, bool loop) { return loop ? time - std::floor(time) : Mathf::Clamp01(time); }

// A state that does not loop meets the exit time on every frame from exitTime on. In a loop, an
// exitTime of 1 or more is met only by the frame that crosses it, and a smaller one by a frame
// that crosses it in any pass.
bool ExitTimeReached(float previous, float now, float exitTime, bool loop) {
  if (!loop) return now >= exitTime;
  if (exitTime >= 1) return previous < exitTime && now >= exitTime;
  // With exitTime 0.75, going from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0, so
  // the crossing counts.
  return now >= exitTime && std::floor(now - exitTime) != std::floor(previous - exitTime);
}

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "Float";
    case AnimatorControllerParameterType::Int: return "Int";
    case AnimatorControllerParameterType::Bool: return "Bool";
    case AnimatorControllerParameterType::Trigger: return "Trigger";
  }
  return "?";
}
}  // namespace

// Resets parameters and layers to the controller's defaults; a null controller leaves both empty.
// Clearing layers_ invalidates the LayerPlay references a running Evaluate holds, and the
// playSerial_ change is how Advance finds out.
void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ++playSerial_;
  parameters_.clear();
  layers_.clear();
  for (auto& g : goals_) g.chain.Restore();
  if (!controller_) return;
  for (auto& p : controller_->parameters) parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (auto& l : controller_->layers) {
    LayerPlay play;
    play.weight = l.defaultWeight;
    Enter(play, l.defaultStateIndex(), 0);
    layers_.push_back(play);
  }
  // The base layer gets full weight whatever its default, and SetLayerWeight ignores layer 0 to
  // keep it so.
  if (!layers_.empty()) layers_[0].weight = 1;
}

// A missing name or a wrong type logs a warning and returns null, so setters do nothing and
// getters give 0 or false. parameters_ runs parallel to the controller's list, so one index serves
// both. triggerOrBool accepts either of those two types, which lets GetBool read a trigger.
const Animator::Parameter* Animator::Param(const std::string& name, AnimatorControllerParameterType type,
                                           bool triggerOrBool) const {
  int i = controller_ ? controller_->ParameterIndex(name) : -1;
  if (i < 0) {
    Debug::LogWarning("Parameter '" + name + "' does not exist.");
    return nullptr;
  }
  auto actual = controller_->parameters[static_cast<size_t>(i)].type;
  bool boolish = actual == AnimatorControllerParameterType::Bool || actual == AnimatorControllerParameterType::Trigger;
  if (actual != type && !(triggerOrBool && boolish)) {
    Debug::LogWarning("Parameter '" + name + "' is a " + TypeName(actual) + ", not a " + TypeName(type) + ".");
    return nullptr;
  }
  return &parameters_[static_cast<size_t>(i)];
}

Animator::Parameter* Animator::Param(const std::string& name, AnimatorControllerParameterType type,
                                     bool triggerOrBool) {
  // as_const selects the const overload; without it this call would recurse forever.
  return const_cast<Parameter*>(std::as_const(*this).Param(name, type, triggerOrBool));
}

void Animator::SetFloat(const std::string& name, float value) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Float)) p->f = value;
}
float Animator::GetFloat(const std::string& name) const {
  auto* p = Param(name, AnimatorControllerParameterType::Float);
  return p ? p->f : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Int)) p->i = value;
}
int Animator::GetInteger(const std::string& name) const {
  auto* p = Param(name, AnimatorControllerParameterType::Int);
  return p ? p->i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
  auto* p = Param(name, AnimatorControllerParameterType::Bool, true);
  return p && p->b;
}
void Animator::SetTrigger(const std::string& name) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Trigger)) p->b = false;
}
bool Animator::HasParameter(const std::string& name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

// A negative layer searches from layer 0 up and takes the first that has the state; otherwise only
// the given layer is checked. The result is -1 if nothing matches.
int Animator::LayerOf(const std::string& stateName, int layer) const {
  if (!controller_) return -1;
  if (layer >= 0)
    return layer < layerCount() && controller_->layers[static_cast<size_t>(layer)].IndexOf(stateName) >= 0 ? layer
                                                                                                             : -1;
  for (int l = 0; l < layerCount(); ++l)
    if (controller_->layers[static_cast<size_t>(l)].IndexOf(stateName) >= 0) return l;
  return -1;
}

bool Animator::HasState(int layer, const std::string& stateName) const {
  return layer >= 0 && LayerOf(stateName, layer) == layer;
}

// Switches at once and drops any running fade. entered makes the next Advance include events that
// lie exactly at the start time.
void Animator::Enter(LayerPlay& play, int state, float normalizedTime) {
  play.state = state;
  play.time = normalizedTime;
  play.entered = true;
  play.next = -1;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  int l = LayerOf(stateName, layer);
  if (l < 0) {
    Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found");
    return;
  }
  LayerPlay& play = layers_[static_cast<size_t>(l)];
  int s = controller_->layers[static_cast<size_t>(l)].IndexOf(stateName);
  // A non-finite time leaves the state alone if it is already playing without a fade; in other
  // cases the state starts at 0.
  bool finite = std::isfinite(normalizedTime);
  if (!finite && play.state == s && play.next < 0) return;  // already playing: it goes on
  Enter(play, s, finite ? normalizedTime : 0.0f);
  ++playSerial_;
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float normalizedTime) {
  if (seconds <= 0) return Play(stateName, layer, normalizedTime);
  int l = LayerOf(stateName, layer);
  if (l < 0) {
    Debug::LogWarning("Animator.CrossFade: state '" + stateName + "' could not be found");
    return;
  }
  AnimatorStateTransition t;
  t.duration = seconds;
  t.offset = normalizedTime;
  StartTransition(layers_[static_cast<size_t>(l)], t, controller_->layers[static_cast<size_t>(l)].IndexOf(stateName));
  ++playSerial_;
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float normalizedTime) {
  int l = LayerOf(stateName, layer);
  float length = l >= 0 ? GetCurrentAnimatorStateInfo(l).length : 0;
  CrossFadeInFixedTime(stateName, normalizedDuration * length, layer, normalizedTime);
}

// Starts a fade while play.state keeps running as its source. During another fade only the
// destination is replaced. Without a positive duration or a current state the destination is
// entered directly, so Pose never divides by a zero fadeDuration.
void Animator::StartTransition(LayerPlay& play, const AnimatorStateTransition& t, int destination) {
  if (t.duration <= 0 || play.state < 0) {
    Enter(play, destination, t.offset);
    return;
  }
  play.next = destination;
  play.nextTime = t.offset;
  play.nextEntered = true;
  play.fadeElapsed = 0;
  play.fadeDuration = t.duration;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= layerCount() || state < 0) return info;
  const auto& l = controller_->layers[static_cast<size_t>(layer)];
  const auto& s = l.states[static_cast<size_t>(state)];
  info.name = s.name;
  info.layerName = l.name;
  info.tag = s.tag;
  info.normalizedTime = time;
  info.speed = s.speed;
  info.speedMultiplier = speed_;
  // Seconds for one pass at the state's own speed, leaving out speed_: a 1 second clip at speed 2
  // or -2 gives 0.5. Speed 0 falls back to the plain clip length.
  info.length = s.speed != 0 ? s.clipLength() / std::fabs(s.speed) : s.clipLength();
  info.loop = s.loops();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerPlay& p = layers_[static_cast<size_t>(layer)];
  return Info(layer, p.state, p.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!IsInTransition(layer)) return {};
  const LayerPlay& p = layers_[static_cast<size_t>(layer)];
  return Info(layer, p.next, p.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

std::string Animator::GetLayerName(int layer) const {
  return layer >= 0 && layer < layerCount() ? controller_->layers[static_cast<size_t>(layer)].name : "";
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer > 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = Mathf::Clamp01(weight); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = Mathf::Clamp01(weight); }

// Restore has to run while the chain still points at the old bones, before the new ones are
// stored.
void Animator::SetIKBones(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand) {
  IKChain& chain = Goal(goal).chain;
  chain.Restore();
  chain.upper = upper;
  chain.lower = lower;
  chain.end = hand;
}

// An empty list passes, and a condition on an unknown parameter fails. TryTransitions depends on
// the latter when it uses the parameter index unchecked.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
  for (auto& c : t.conditions) {
    int i = controller_->ParameterIndex(c.parameter);
    if (i < 0) return false;
    const Parameter& p = parameters_[static_cast<size_t>(i)];
    auto type = controller_->parameters[static_cast<size_t>(i)].type;
    // Numbers are compared as floats, and Equals and NotEqual allow no tolerance.
    float v = type == AnimatorControllerParameterType::Float ? p.f : static_cast<float>(p.i);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = p.b; break;
      case AnimatorConditionMode::IfNot: holds = !p.b; break;
      case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
      case AnimatorConditionMode::Less: holds = v < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = v != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Starts the first transition that passes, trying the any-state ones in list order before the
// current state's own. previousTime is the time before this frame's Advance, needed to see whether
// an exit time was crossed.
bool Animator::TryTransitions(const AnimatorControllerLayer& layer, LayerPlay& play, float previousTime) {
  const AnimatorState& current = layer.states[static_cast<size_t>(play.state)];
  auto tryOne = [&](const AnimatorStateTransition& t, bool fromAnyState) {
    int destination = layer.IndexOf(t.destinationState);
    if (destination < 0 || (fromAnyState && destination == play.state && !t.canTransitionToSelf)) return false;
    if (t.hasExitTime && !ExitTimeReached(previousTime, play.time, t.exitTime, current.loops())) return false;
    if (!ConditionsHold(t)) return false;
    // Triggers are used up only by a transition that is taken; a failed check leaves them set for
    // later frames.
    for (auto& c : t.conditions) {
      int i = controller_->ParameterIndex(c.parameter);
      if (controller_->parameters[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
        parameters_[static_cast<size_t>(i)].b = false;
    }
    StartTransition(play, t, destination);
    return true;
  };
  for (auto& t : layer.anyStateTransitions)
    if (tryOne(t, true)) return true;
  for (auto& t : current.transitions)
    if (tryOne(t, false)) return true;
  return false;
}

// Moves one state on and fires the events it passes. False means an event changed what is playing,
// so the referenced time and entered may no longer exist and the caller must leave that layer
// alone.
bool Animator::Advance(const AnimatorState& state, float& time, bool& entered, float deltaTime) {
  float previous = time;
  float len = state.clipLength();
  // Converts seconds to passes: 0.1 seconds at normal speed in a 2 second clip adds 0.05.
  time += deltaTime * state.speed * speed_ / len;
  bool firstFrame = entered;
  entered = false;
  if (!state.motion || state.motion->events.empty() || time < previous) return true;
  int firstCycle = static_cast<int>(std::floor(std::max(previous, 0.0f)));
  // Without looping, only pass 0 has events, so none fire once the clip has run past its end.
  int lastCycle = state.loops() ? static_cast<int>(std::floor(time)) : 0;
  // Events in passes beyond the cap are dropped rather than made up later, since time has already
  // moved on.
  lastCycle = std::min(lastCycle, firstCycle + kMaxEventCycles);
  uint64_t serial = playSerial_;
  auto clip = state.motion;  // an event may swap the controller
  for (int k = firstCycle; k <= lastCycle; ++k)
    for (auto& e : clip->events) {
      float at = static_cast<float>(k) + e.time / len;
      // The start of the window was covered by the previous frame, so it counts only on the first
      // one. For an event at 0.5 seconds in a looping 2 second clip, going from 1.2 to 1.3 gives
      // 1.25 for k = 1, which fires.
      bool after = firstFrame ? at >= previous : at > previous;
      if (!after || at > time) continue;
      gameObject()->SendMessage(e.functionName);
      if (playSerial_ != serial) return false;
    }
  return true;
}

// Starts an empty range at 0. Evaluate then adds each deltaTime to recorderStop_, so three frames
// of 0.02 make it 0.06.
void Animator::StartRecording() {
  recorderMode_ = AnimatorRecorderMode::Record;
  recorderStart_ = 0;
  recorderStop_ = 0;
}

void Animator::StopRecording() {
  if (recorderMode_ == AnimatorRecorderMode::Record) recorderMode_ = AnimatorRecorderMode::Offline;
}

void Animator::StartPlayback() {
  // StartRecording sets recorderStop_ to 0, so even a recording without frames passes this check.
  if (recorderStop_ < 0) {
    Debug::LogWarning("Animator: nothing was recorded to play back");
    return;
  }
  recorderMode_ = AnimatorRecorderMode::Playback;
  playbackTime_ = recorderStart_;
}

void Animator::StopPlayback() {
  if (recorderMode_ == AnimatorRecorderMode::Playback) recorderMode_ = AnimatorRecorderMode::Offline;
}

void Animator::setPlaybackTime(float seconds) {
  if (recorderMode_ == AnimatorRecorderMode::Playback)
    playbackTime_ = std::clamp(seconds, recorderStart_, recorderStop_);
}

void Animator::Update() {
  Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// During playback this returns at once, so state times, poses and hooks all stand still.
void Animator::Evaluate(float deltaTime) {
  if (!controller_ || !gameObject() || recorderMode_ == AnimatorRecorderMode::Playback) return;
  if (recorderMode_ == AnimatorRecorderMode::Record) recorderStop_ += deltaTime;
  auto controller = controller_;  // kept alive while events run
  // The layer count and the controller are checked again on each turn, because an event may have
  // replaced both.
  for (size_t li = 0; li < layers_.size() && controller_ == controller; ++li) {
    const auto& layer = controller->layers[li];
    LayerPlay& play = layers_[li];
    if (play.state < 0) continue;
    float previous = play.time;
    if (!Advance(layer.states[static_cast<size_t>(play.state)], play.time, play.entered, deltaTime)) continue;
    if (play.next >= 0) {
      if (!Advance(layer.states[static_cast<size_t>(play.next)], play.nextTime, play.nextEntered, deltaTime)) continue;
      play.fadeElapsed += deltaTime;
      if (play.fadeElapsed >= play.fadeDuration) {
        // The destination carries on from the time it has reached. entered is cleared because its
        // opening events were handled during the fade.
        play.state = play.next;
        play.time = play.nextTime;
        play.entered = false;
        play.next = -1;
      }
      continue;
    }
    TryTransitions(layer, play, previous);
  }
  // Pose pairs layers_ with the current controller while the code below uses the old one, so a
  // swap ends the frame here.
  if (controller_ != controller) return;
  Pose();
  // A negative layer selects the move hook. The IK hooks come after the pose and before Solve, so
  // goals set in them take effect in the same frame.
  SendToComponents(-1);
  bool anyIK = false;
  for (size_t li = 0; li < controller->layers.size(); ++li)
    if (controller->layers[li].iKPass) {
      SendToComponents(static_cast<int>(li));
      anyIK = true;
    }
  if (!anyIK) return;
  for (auto& g : goals_) g.chain.Solve(g.position, g.positionWeight, g.rotation, g.rotationWeight);
}

// Remembers results by path, including null for a missing bone, until hierarchyVersion differs
// from the version the cache was filled under. The key string is built only on a miss.
Transform* Animator::FindBone(std::string_view path) const {
  if (bones_.version != detail::hierarchyVersion) {
    bones_.bones.clear();
    bones_.version = detail::hierarchyVersion;
  }
  if (auto it = bones_.bones.find(path); it != bones_.bones.end()) return it->second;
  std::string key(path);
  Transform* bone = transform() ? transform()->Find(key) : nullptr;
  bones_.bones.emplace(std::move(key), bone);
  return bone;
}

void Animator::Pose() {
  for (auto& g : goals_) g.chain.Restore();
  // Layers are posed in index order, so a later one blends over what the earlier ones wrote.
  for (size_t li = 0; li < layers_.size(); ++li) {
    const auto& layer = controller_->layers[li];
    const LayerPlay& play = layers_[li];
    auto poseState = [&](int index, float time, float weight) {
      if (index < 0 || weight <= 0) return;
      const AnimatorState& s = layer.states[static_cast<size_t>(index)];
      if (!s.motion || !s.motion->pose) return;
      AnimationPose pose{*this, transform(), CycleTime(time, s.loops()), weight};
      SafeCall([&] { s.motion->pose(pose); });
    };
    poseState(play.state, play.time, play.weight);
    if (play.next >= 0)
      poseState(play.next, play.nextTime, play.weight * Mathf::Clamp01(play.fadeElapsed / play.fadeDuration));
  }
}

void Animator::SendToComponents(int ikLayer) {
  // Hooks may add, remove or destroy components, so the targets are collected first. Each is
  // checked again just before its call, so a component disabled by an earlier hook is passed over.
  std::vector<Ref<Component>> targets;
  targets.reserve(gameObject()->components().size());
  for (auto& c : gameObject()->components())
    if (c.get() != this) targets.emplace_back(c.get());
  for (auto& t : targets) {
    Component* c = t.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (ikLayer < 0)
      SafeCall([c] { c->OnAnimatorMove(); });
    else
      SafeCall([c, ikLayer] { c->OnAnimatorIK(ikLayer); });
  }
}

}  // namespace engine
