/*
 * Sets the caption and clears noContinue again on every update.
 */
#include "game/ui/continuegame.h"

void continuegame::Update() {
  if (continueBtnSubText) continueBtnSubText->setText("UNLIMITED LIVES");
  noContinue = false;
}
