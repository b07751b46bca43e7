#pragma once
#include <map>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"

enum class SOUND_NAME : int32_t {
  Shoot = 0,
  GoalKeeper_Catch = 1,
  Whistle = 2,
  Crowd_Goal = 3,
  Crowd_Out = 4,
  Button = 5,
  Ball_Hit_Bar = 6,
  Ball_Hit_Net = 7,
  Ball_Hit_Player_Wall = 8,
  Ball_Hit_Goal = 9,
  Ball_Hit_Goal_Extra = 10,
  BG_Crowd = 11,
  BG_Menu = 12,
  BG_Menu1 = 13,
  None = 14,
};

// The resource each kind loads ("" for None).
const char* SoundResource(SOUND_NAME kind);

// Plays the game's background themes and effects from resources, one child
// object per kind, muted or not by the two switches.
class SoundManager final : public engine::Behaviour {
 public:
  static engine::Ref<SoundManager> share;
  static engine::Event<bool, bool> EventRecheckAllSound;  // music on, effects on

  std::map<SOUND_NAME, engine::Ref<engine::GameObject>> soundBG, soundSFX;
  SOUND_NAME currentThemeSound = SOUND_NAME::None;

  bool IsSFXOn() const { return isSFXOn; }
  void setIsSFXOn(bool on);
  bool IsBGMusicOn() const { return isBGMusicOn; }
  void setIsBGMusicOn(bool on);

  engine::GameObject* playSoundSFX(SOUND_NAME kind);
  engine::GameObject* playSoundBackGround(SOUND_NAME kind);
  void turnOffSoundTemporary();
  void recoverSoundState();
  void recheckAllSound();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::GameObject* SourceFor(std::map<SOUND_NAME, engine::Ref<engine::GameObject>>& table, SOUND_NAME kind,
                                bool loop);
  bool isSFXOn = true, isBGMusicOn = true;
  bool _backUpStateSFX = true, _backUpStateBG = true;
};
