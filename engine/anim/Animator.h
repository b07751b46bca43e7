#pragma once
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/anim/IKChain.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AnimatorRecorderMode { Offline, Playback, Record };

// Plays an animator controller on its object. Each frame, in its update: the
// layers' times advance, clip events fire (a named member on the object's
// behaviours), transitions are taken, procedural clips pose the bones, the
// object's components get OnAnimatorMove, then OnAnimatorIK(layer) for layers
// with an inverse-kinematics pass, after which the hand chains reach for
// their goals.
class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other) = default;

  // Swapping resets parameters to their defaults and layers to their
  // default states.
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Clips carry no root motion.
  Vector3 deltaPosition() const { return Vector3::zero(); }
  Quaternion deltaRotation() const { return Quaternion::identity(); }

  // Unknown names and wrong types are logged and change nothing.
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Layer -1: the first layer holding the state. Without a time, a state
  // already playing goes on undisturbed and another starts at 0.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1, float normalizedTime = 0);
  // The fade as a fraction of the current state's length.
  void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1, float normalizedTime = 0);
  bool HasState(int layer, const std::string& stateName) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty unless fading
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Inverse-kinematics goals, set from OnAnimatorIK; weights are clamped to 0..1.
  void SetIKPosition(AvatarIKGoal goal, Vector3 position) { Goal(goal).position = position; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { Goal(goal).rotation = rotation; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
  // The arm that reaches for a hand goal: upper arm, forearm, hand.
  void SetIKBones(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand);

  // The recorder measures the span recorded; in playback the animator stands
  // still so that a script can pose recorded frames, and the playback time
  // stays within the recorded span. Times are -1 before a recording.
  void StartRecording();
  void StopRecording();
  void StartPlayback();
  void StopPlayback();
  AnimatorRecorderMode recorderMode() const { return recorderMode_; }
  float recorderStartTime() const { return recorderStart_; }
  float recorderStopTime() const { return recorderStop_; }
  float playbackTime() const { return playbackTime_; }
  void setPlaybackTime(float seconds);

  // Advances by `deltaTime` seconds now (the frame update calls it with the
  // frame time).
  void Evaluate(float deltaTime);

  void Update() override;

  // The bone at a path of child names below this object (as
  // Transform::Find), remembered until the hierarchy changes: clips ask for
  // their bones every frame.
  Transform* FindBone(std::string_view path) const;

 private:
  struct Parameter {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerPlay {
    int state = -1;
    float time = 0;  // normalised
    bool entered = true;
    int next = -1;   // cross-fade destination
    float nextTime = 0;
    bool nextEntered = true;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
  };
  struct IKGoalState {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0;
    float rotationWeight = 0;
    IKChain chain;
  };

  Parameter* Param(const std::string& name, AnimatorControllerParameterType type, bool triggerOrBool = false);
  const Parameter* Param(const std::string& name, AnimatorControllerParameterType type, bool triggerOrBool = false) const;
  int LayerOf(const std::string& stateName, int layer) const;
  void Enter(LayerPlay& play, int state, float normalizedTime);
  // Advances one state's time, firing its events; false when an event
  // changed what plays.
  bool Advance(const AnimatorState& state, float& time, bool& entered, float deltaTime);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  bool TryTransitions(const AnimatorControllerLayer& layer, LayerPlay& play, float previousTime);
  void StartTransition(LayerPlay& play, const AnimatorStateTransition& t, int destination);
  void Pose();
  void SendToComponents(int ikLayer);  // -1: the move hook
  AnimatorStateInfo Info(int layer, int state, float time) const;
  IKGoalState& Goal(AvatarIKGoal g) { return goals_[static_cast<size_t>(g)]; }
  const IKGoalState& Goal(AvatarIKGoal g) const { return goals_[static_cast<size_t>(g)]; }

  struct BoneCache {
    BoneCache() = default;
    BoneCache(const BoneCache&) {}  // a copy finds the bones of its own object
    BoneCache& operator=(const BoneCache&) { return *this; }
    // Looked up by a view of the path: no string is built for a bone found.
    struct PathHash {
      using is_transparent = void;
      size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    uint64_t version = 0;
    std::unordered_map<std::string, Transform*, PathHash, std::equal_to<>> bones;
  };

  std::shared_ptr<const AnimatorController> controller_;
  mutable BoneCache bones_;
  std::vector<Parameter> parameters_;
  std::vector<LayerPlay> layers_;
  std::array<IKGoalState, 2> goals_{};
  float speed_ = 1;
  uint64_t playSerial_ = 0;
  AnimatorRecorderMode recorderMode_ = AnimatorRecorderMode::Offline;
  float recorderStart_ = -1, recorderStop_ = -1, playbackTime_ = -1;  // changes whenever Play or a controller swap moves a layer
};

}  // namespace engine
