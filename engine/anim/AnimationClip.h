#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {

class Animator;
class Transform;

// What a procedural clip gets to pose the bones of one frame. Writes blend
// towards the clip's pose by `weight`, so a cross-fade or a lighter layer
// posed after a full one mixes the two.
struct AnimationPose {
  Animator& animator;
  Transform* root;
  float normalizedTime;  // within the current cycle: 0..1
  float weight;          // 0..1

  Transform* Bone(std::string_view path) const;
  void SetLocalRotation(Transform* bone, Quaternion rotation) const;
  void SetLocalPosition(Transform* bone, Vector3 position) const;
};

// A named member called on the object's behaviours when the state's time
// passes `time` seconds into its clip.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
};

// Shared clip data: a length, a loop flag, events and an optional pose
// function of normalised time and the animator's parameters. Clips carry no
// root motion: scripts move the object from the move hook.
struct AnimationClip {
  using PoseFunction = std::function<void(const AnimationPose&)>;

  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  PoseFunction pose;

  static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop,
                                               PoseFunction pose = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    c->pose = std::move(pose);
    return c;
  }
  AnimationClip& AddEvent(float time, std::string functionName) {
    events.push_back({time, std::move(functionName)});
    return *this;
  }
};

}  // namespace engine
