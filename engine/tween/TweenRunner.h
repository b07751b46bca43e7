#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

// Steps every running tween once per frame from its update. Lives on a
// hidden object kept across scene loads, made with the first tween of an
// engine; a new engine starts with no tweens.
class TweenRunner : public Component {
 public:
  static void Add(Tween::Ptr tween);
  static const std::vector<Tween::Ptr>& Running();
  static void Clear();

  void Update() override;
};

}  // namespace engine
