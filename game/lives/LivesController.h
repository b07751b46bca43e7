#pragma once
#include "engine/GameObject.h"
#include "engine/ui/RichText.h"

// The stored lives count shown on the HUD, the lives the social pages give,
// and the continue tap of the continue screen (a continue costs nothing).
class LivesController final : public engine::Behaviour {
 public:
  static engine::Ref<LivesController> Instance;

  engine::Ref<engine::RichText> timerText;
  float time = 0;

  int NumLives() const;
  void setNumLives(int lives);
  void GiveLives(int lives);
  void EndCountdown();
  void ContinueGameLives();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
