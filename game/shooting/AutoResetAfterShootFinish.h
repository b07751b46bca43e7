/*
 * Declares the crowd component, which gives its crowd objects one shared material for standing and
 * another for sitting.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "game/shooting/Area.h"

// The crowd: stands up after a goal and sits down again.
class AutoResetAfterShootFinish final : public engine::Behaviour {
 public:
  // Seconds from a goal to sitting down.
  float resetAfter = 1.5f;
  bool RandomNewPos() const { return randomNewPos_; }
  void setRandomNewPos(bool on) { randomNewPos_ = on; }
  std::vector<engine::Ref<engine::GameObject>> crowds;
  // Start loads these only when they are null, so materials assigned earlier are kept.
  std::shared_ptr<engine::Material> sittingCrowd, standingCrowd;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnFinish(bool isGoal, Area area);
  void OnNewTurn();
  void Dress(const std::shared_ptr<engine::Material>& material);
  bool randomNewPos_ = false;
};
