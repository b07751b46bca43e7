/*
 * Checks the application manager once at start and, if there is one and it reports a device that
 * is not high-end, turns off those of the linked effects that are present; without a manager
 * nothing changes.
 */
#include "game/replay/LowSpecMode.h"

#include "core/VxGameManager.h"
#include "engine/Log.h"
#include "engine/render/Cloth.h"
#include "game/shooting/SlowMotion.h"

void LowSpecMode::Start() {
  engine::Debug::Log("Checking for low spec mode...");
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  if (!manager || manager->isHighEndDevice()) return;
  engine::Debug::Log("Low Spec Mode enabled");
  if (flag)
    if (auto* cloth = flag->GetComponent<engine::Cloth>()) cloth->setEnabled(false);
  for (auto* shadow : {&ball_shadow, &goal_keeper_shadow})
    if (*shadow) (*shadow)->SetActive(false);
  if (SlowMotion::share) SlowMotion::share->_mode = "never";
}
