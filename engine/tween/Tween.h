#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

// A value moved over time along an ease. Tweens start on the next frame
// update, take their start values when their delay has passed, run on scaled
// time unless set to unscaled, and stop silently once their target has been
// destroyed. Setters return the tween so that calls chain.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Ptr = std::shared_ptr<Tween>;

  // World position, local scale, world rotation.
  static Ptr Move(Transform* target, Vector3 to, float duration);
  static Ptr Scale(Transform* target, Vector3 to, float duration);
  static Ptr Rotate(Transform* target, Vector3 eulerAngles, float duration);
  // From the current position through the points (a Catmull-Rom curve at
  // constant speed).
  static Ptr Path(Transform* target, std::vector<Vector3> points, float duration);
  static Ptr Float(float from, float to, float duration, std::function<void(float)> setter);
  // From the getter's value when the tween starts.
  static Ptr To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);

  // Counts of tweens stopped.
  static int KillTweensOf(const Object* target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static void KillAll();
  static int ActiveCount();
  static bool IsTweening(const Object* target);

  Ptr SetEase(Ease ease);
  Ptr SetDelay(float seconds);
  Ptr SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Ptr SetUpdate(bool unscaledTime);
  Ptr SetId(std::string id);
  Ptr SetTarget(Object* target);  // the tween dies with it
  Ptr OnUpdate(std::function<void()> callback);
  Ptr OnComplete(std::function<void()> callback);

  // With `complete`, the end value is applied and the completion callback runs.
  void Kill(bool complete = false);
  bool IsActive() const { return !dead_; }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }
  const std::string& id() const { return id_; }
  const Object* target() const { return target_.get(); }

  // One step of `scaled` or `unscaled` seconds; false once the tween is over.
  bool Step(float scaled, float unscaled);

  struct Hooks {
    std::function<void()> begin;       // takes the start values
    std::function<void(float)> apply;  // eased progress 0..1 (beyond for back and elastic)
  };
  Tween(float duration, Hooks hooks, Object* target);

 private:
  static Ptr Start(float duration, Hooks hooks, Object* target);
  // Between the transform's value at the start and `to`.
  template <class V>
  static Ptr OnTransform(Transform* target, V to, float duration, V (Transform::*get)() const,
                         void (Transform::*set)(V), V (*mix)(V, V, float));
  void Finish(bool runCallback);

  float duration_;
  Hooks hooks_;
  Ref<Object> target_;
  bool hasTarget_ = false;
  Ease ease_ = Ease::OutQuad;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  std::string id_;
  std::function<void()> onUpdate_, onComplete_;
  float elapsed_ = 0;
  bool begun_ = false;
  bool dead_ = false;
};

}  // namespace engine
