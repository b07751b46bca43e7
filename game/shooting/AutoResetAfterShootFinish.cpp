/*
 * Switches the crowd's material when a goal is scored and back again afterwards. Start gathers the
 * objects tagged "Crowd" and subscribes to the finished-shot and new-turn events; OnDestroy undoes
 * the subscriptions and drops the pending task. The crowd sits down on whichever comes first, the
 * timer or the new turn.
 */
#include "game/shooting/AutoResetAfterShootFinish.h"

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"
#include "game/support/RunAfter.h"

void AutoResetAfterShootFinish::Start() {
  // Overwrites a value set through setRandomNewPos before Start ran.
  randomNewPos_ = true;
  crowds.clear();
  for (auto* go : engine::GameObject::FindGameObjectsWithTag("Crowd")) crowds.emplace_back(go);
  if (!sittingCrowd) sittingCrowd = engine::Resources::Load<engine::Material>("Audience2");
  if (!standingCrowd) standingCrowd = engine::Resources::Load<engine::Material>("Audience2stand");
  GoalDetermine::EventFinishShoot.Add(this, &AutoResetAfterShootFinish::OnFinish);
  Shoot::EventDidPrepareNewTurn.Add(this, &AutoResetAfterShootFinish::OnNewTurn);
}

void AutoResetAfterShootFinish::OnDestroy() {
  GoalDetermine::EventFinishShoot.Remove(this, &AutoResetAfterShootFinish::OnFinish);
  Shoot::EventDidPrepareNewTurn.Remove(this, &AutoResetAfterShootFinish::OnNewTurn);
  RunAfter::removeTasks(gameObject());
}

void AutoResetAfterShootFinish::Dress(const std::shared_ptr<engine::Material>& material) {
  // A material that could not be loaded leaves the crowd in its present look.
  if (!material) return;
  for (auto& c : crowds)
    if (c)
      if (auto* r = c->GetComponent<engine::Renderer>()) r->setSharedMaterial(material);
}

void AutoResetAfterShootFinish::OnFinish(bool isGoal, Area) {
  if (!isGoal) return;
  Dress(standingCrowd);
  // The task runs later, so it holds a Ref and checks that the component still exists.
  engine::Ref<AutoResetAfterShootFinish> self(this);
  RunAfter::runAfter(gameObject(), [self] {
    if (self) self->Dress(self->sittingCrowd);
  }, resetAfter);
}

// The match's reset prepares the next turn 1.5 s after every shot, the same
// moment the crowd would sit down by itself: the cancelled sit-down happens
// here instead.
void AutoResetAfterShootFinish::OnNewTurn() {
  RunAfter::removeTasks(gameObject());
  Dress(sittingCrowd);
}
