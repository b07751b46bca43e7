/*
 * Postpones the rate gate, then switches off the prompt's own object.
 */
#include "engagement/rate/RatePrompt.h"

#include "engagement/AppEngagement.h"
#include "engine/GameObject.h"

void RatePrompt::DeclinePrompt() {
  AppEngagement::Get().Gate().AskLater();
  gameObject()->SetActive(false);
}
