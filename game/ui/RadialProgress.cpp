/*
 * Drives a ring's fill from a 0 to 100 count, restarted on enable: at speed 50, one second gives a
 * fill of 0.5.
 */
#include "game/ui/RadialProgress.h"

#include "engine/Time.h"

void RadialProgress::OnEnable() {
  currentValue = 0;
  if (LoadingBar) LoadingBar->setFillAmount(0);
}

void RadialProgress::Update() {
  if (currentValue < 100) currentValue += speed * engine::Time::deltaTime();
  if (LoadingBar) LoadingBar->setFillAmount(currentValue / 100);
}
