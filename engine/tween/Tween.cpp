/*
 * Builds tweens from a pair of hooks and runs their clock. The begin hook reads a start value
 * where one is needed, the apply hook writes the eased value, and Start hands the tween to
 * TweenRunner, which calls Step with the frame times. Step waits out the delay, calls begin once,
 * then apply on every step, and ends in Finish; Kill gets there early. Finish only marks the tween
 * dead, and the runner drops it from the list after its loop.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// hasTarget_ remembers that a target was given, since an empty target_ alone could mean either no
// target or a destroyed one.
Tween::Tween(float duration, Hooks hooks, Object* target)
    : duration_(duration > 0 ? duration : 0), hooks_(std::move(hooks)), target_(target), hasTarget_(target != nullptr) {}

// The tween is listed before the caller chains its setters, which works because nothing runs until
// the first Step. One started from a tween callback waits for the next frame, as the runner loops
// over a copy.
Tween::Ptr Tween::Start(float duration, Hooks hooks, Object* target) {
  auto t = std::make_shared<Tween>(duration, std::move(hooks), target);
  TweenRunner::Add(t);
  return t;
}

template <class V>
Tween::Ptr Tween::OnTransform(Transform* target, V to, float duration, V (Transform::*get)() const,
                              void (Transform::*set)(V), V (*mix)(V, V, float)) {
  // Both hooks share this slot: begin fills it once the delay has passed and apply reads it on
  // each step. The Ref lets either hook do nothing when the transform is gone.
  auto from = std::make_shared<V>();
  Ref<Transform> ref(target);
  return Start(duration,
               {[ref, from, get] {
                  if (Transform* t = ref) *from = (t->*get)();
                },
                [ref, from, to, set, mix](float e) {
                  if (Transform* t = ref) (t->*set)(mix(*from, to, e));
                }},
               target);
}

Tween::Ptr Tween::Move(Transform* target, Vector3 to, float duration) {
  return OnTransform(target, to, duration, &Transform::position, &Transform::setPosition, &Vector3::LerpUnclamped);
}

Tween::Ptr Tween::Scale(Transform* target, Vector3 to, float duration) {
  return OnTransform(target, to, duration, &Transform::localScale, &Transform::setLocalScale, &Vector3::LerpUnclamped);
}

Tween::Ptr Tween::Rotate(Transform* target, Vector3 eulerAngles, float duration) {
  return OnTransform(target, Quaternion::Euler(eulerAngles), duration, &Transform::rotation, &Transform::setRotation,
                     &Quaternion::Slerp);
}

Tween::Ptr Tween::Path(Transform* target, std::vector<Vector3> points, float duration) {
  auto path = std::make_shared<CatmullRomPath>();
  Ref<Transform> ref(target);
  return Start(duration,
               {[ref, path, points] {
                  Transform* t = ref;
                  if (!t) return;
                  std::vector<Vector3> all{t->position()};
                  all.insert(all.end(), points.begin(), points.end());
                  *path = CatmullRomPath(std::move(all));
                },
                [ref, path](float e) {
                  if (Transform* t = ref) t->setPosition(path->PointAt(e));
                }},
               target);
}

Tween::Ptr Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Start(duration, {[] {}, [from, to, setter = std::move(setter)](float e) { setter(from + (to - from) * e); }},
               nullptr);
}

Tween::Ptr Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  auto from = std::make_shared<float>();
  return Start(duration,
               {[from, getter = std::move(getter)] { *from = getter(); },
                [from, to, setter = std::move(setter)](float e) { setter(*from + (to - *from) * e); }},
               nullptr);
}

namespace {
template <class Match>
int KillMatching(Match match, bool complete) {
  int n = 0;
  auto running = TweenRunner::Running();  // completion callbacks may start tweens
  for (auto& t : running)
    if (t->IsActive() && match(*t)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}
}  // namespace

int Tween::KillTweensOf(const Object* target, bool complete) {
  // A null target must match nothing; tweens without a target also report null and would all be
  // stopped.
  return target ? KillMatching([target](const Tween& t) { return t.target() == target; }, complete) : 0;
}

int Tween::KillById(const std::string& id, bool complete) {
  return KillMatching([&id](const Tween& t) { return t.id() == id; }, complete);
}

void Tween::KillAll() {
  KillMatching([](const Tween&) { return true; }, false);
  TweenRunner::Clear();
}

int Tween::ActiveCount() {
  int n = 0;
  for (auto& t : TweenRunner::Running()) n += t->IsActive() ? 1 : 0;
  return n;
}

bool Tween::IsTweening(const Object* target) {
  for (auto& t : TweenRunner::Running())
    if (t->IsActive() && target && t->target() == target) return true;
  return false;
}

Tween::Ptr Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}
Tween::Ptr Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return shared_from_this();
}
Tween::Ptr Tween::SetLoops(int loops, LoopType type) {
  // Step treats a count of 0 or less as endless, so 0 is turned into a single play.
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return shared_from_this();
}
Tween::Ptr Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return shared_from_this();
}
Tween::Ptr Tween::SetId(std::string id) {
  id_ = std::move(id);
  return shared_from_this();
}
Tween::Ptr Tween::SetTarget(Object* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  return shared_from_this();
}
Tween::Ptr Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return shared_from_this();
}
Tween::Ptr Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}

void Tween::Kill(bool complete) {
  if (dead_) return;
  if (complete && !(hasTarget_ && !target_)) {
    // A tween killed during its delay has no start value yet, and apply may need it.
    if (!begun_) hooks_.begin();
    begun_ = true;
    // An even yoyo count ends back at the start: with 2 loops the last pass runs from 1 to 0.
    bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    hooks_.apply(EaseValue(ease_, backwards ? 0.0f : 1.0f));
    Finish(true);
    return;
  }
  Finish(false);
}

void Tween::Finish(bool runCallback) {
  // Dead is set before the callback runs, so a Kill from inside it returns at once instead of
  // completing twice.
  dead_ = true;
  auto callback = std::move(onComplete_);
  onUpdate_ = nullptr;
  if (runCallback && callback) callback();
}

bool Tween::Step(float scaled, float unscaled) {
  if (dead_) return false;
  if (hasTarget_ && !target_) {
    Finish(false);
    return false;
  }
  elapsed_ += unscaled_ ? unscaled : scaled;
  if (elapsed_ < delay_) return true;
  if (!begun_) {
    begun_ = true;
    hooks_.begin();
  }
  float run = elapsed_ - delay_;
  // With 3 loops of 2 seconds, a run of 2.5 is cycle 1 at t = 0.25, which yoyo turns into 0.75. A
  // finite tween of zero length counts all its loops as done and jumps to its end.
  int cycle = duration_ > 0 ? static_cast<int>(std::floor(run / duration_)) : loops_;
  bool over = loops_ > 0 && cycle >= loops_;
  float t;
  if (over) {
    // However far the time ran over, the last step lands on the end of the final cycle, whose
    // number yoyo needs for the direction.
    cycle = loops_ - 1;
    t = 1;
  } else {
    t = (run - static_cast<float>(cycle) * duration_) / duration_;
  }
  if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
  hooks_.apply(EaseValue(ease_, t));
  if (onUpdate_) onUpdate_();
  if (over && !dead_) Finish(true);
  return !dead_;
}

}  // namespace engine
