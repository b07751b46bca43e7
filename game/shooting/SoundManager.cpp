/*
 * Plays effects and looping background themes, each kind through an audio source on its own child
 * object. SourceFor creates that object on first use and keeps it in a table, one table for themes
 * and one for effects. Both play methods end in recheckAllSound, which copies the two on/off
 * switches to the mute flag of every source. The switches therefore stay the single truth, and
 * whatever changes them must call recheckAllSound afterwards.
 */
#include "game/shooting/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"

engine::Ref<SoundManager> SoundManager::share;
engine::Event<bool, bool> SoundManager::EventRecheckAllSound;

const char* SoundResource(SOUND_NAME kind) {
  switch (kind) {
    case SOUND_NAME::Shoot: return "Sound/shoot";
    case SOUND_NAME::GoalKeeper_Catch: return "Sound/goalkeeper_catch";
    case SOUND_NAME::Whistle: return "Sound/whistle";
    case SOUND_NAME::Crowd_Goal: return "Sound/crowd_goal";
    case SOUND_NAME::Crowd_Out: return "Sound/crowd_out";
    case SOUND_NAME::Button: return "Sound/button";
    case SOUND_NAME::Ball_Hit_Bar: return "Sound/ball_hit_bar";
    case SOUND_NAME::Ball_Hit_Net: return "Sound/ball_hit_net";
    case SOUND_NAME::Ball_Hit_Player_Wall: return "Sound/ball_hit_player_wall";
    case SOUND_NAME::Ball_Hit_Goal: return "Sound/ball_hit_goal_signal";
    case SOUND_NAME::Ball_Hit_Goal_Extra: return "Sound/ball_hit_goal_extra_signal";
    case SOUND_NAME::BG_Crowd: return "Sound/BG_crowd";
    case SOUND_NAME::BG_Menu: return "Sound/BG_Doredazi_Menu";
    case SOUND_NAME::BG_Menu1: return "Sound/BG_Doredazi_Fast";
    case SOUND_NAME::None: return "";
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new kind lacks a case.
  return "";
}

namespace {
const char* KindName(SOUND_NAME kind) {
  // Indexed by the enum's number, so the order here must follow SOUND_NAME, and a new kind needs
  // its name at the same place.
  static const char* names[] = {"Shoot",       "GoalKeeper_Catch",     "Whistle",       "Crowd_Goal",
                                "Crowd_Out",   "Button",               "Ball_Hit_Bar",  "Ball_Hit_Net",
                                "Ball_Hit_Player_Wall", "Ball_Hit_Goal", "Ball_Hit_Goal_Extra", "BG_Crowd",
                                "BG_Menu",     "BG_Menu1",             "None"};
  return names[static_cast<int>(kind)];
}
}  // namespace

void SoundManager::Awake() { share = this; }

void SoundManager::OnDestroy() {
  if (share.get() == this) share.reset();
}

engine::GameObject* SoundManager::SourceFor(std::map<SOUND_NAME, engine::Ref<engine::GameObject>>& table,
                                            SOUND_NAME kind, bool loop) {
  // An entry whose reference has become empty counts as missing: a new object is made and takes
  // over the slot.
  if (auto it = table.find(kind); it != table.end() && it->second) return it->second.get();
  auto* go = engine::GameObject::Create(KindName(kind));
  go->transform()->SetParent(transform(), false);
  auto* src = go->AddComponent<engine::AudioSource>();
  src->playOnAwake = false;
  src->setClip(engine::Resources::Load<engine::AudioClip>(SoundResource(kind)));
  src->loop = loop;
  src->setSpatialBlend(0);
  src->setVolume(1);
  table[kind] = go;
  return go;
}

engine::GameObject* SoundManager::playSoundBackGround(SOUND_NAME kind) {
  // Asking for the current theme again leaves it running and returns null, so callers must expect
  // null. None is turned away too and does not stop the music.
  if (kind == currentThemeSound || kind == SOUND_NAME::None) return nullptr;
  engine::GameObject* go = SourceFor(soundBG, kind, true);
  auto* src = go->GetComponent<engine::AudioSource>();
  src->setVolume(1);
  src->Play();
  // For the first theme currentThemeSound is None, which has no table entry, so nothing is
  // stopped. This must run before currentThemeSound is overwritten, or the new theme would stop
  // itself.
  if (auto it = soundBG.find(currentThemeSound); it != soundBG.end() && it->second)
    if (auto* previous = it->second->GetComponent<engine::AudioSource>()) previous->Stop();
  currentThemeSound = kind;
  recheckAllSound();
  return go;
}

engine::GameObject* SoundManager::playSoundSFX(SOUND_NAME kind) {
  if (kind == SOUND_NAME::None) return nullptr;
  engine::GameObject* go = SourceFor(soundSFX, kind, false);
  go->GetComponent<engine::AudioSource>()->Play();
  // A source made just now has not seen the switches yet; this call mutes it if effects are off.
  recheckAllSound();
  return go;
}

void SoundManager::recheckAllSound() {
  EventRecheckAllSound(isBGMusicOn, isSFXOn);
  auto apply = [](auto& table, bool on) {
    // Sources are muted, not stopped, so a theme started while music is off is heard as soon as
    // the switch is turned on.
    for (auto& [kind, go] : table)
      if (go)
        if (auto* src = go->template GetComponent<engine::AudioSource>()) src->mute = !on;
  };
  apply(soundBG, isBGMusicOn);
  apply(soundSFX, isSFXOn);
}

void SoundManager::setIsSFXOn(bool on) {
  isSFXOn = on;
  recheckAllSound();
}

void SoundManager::setIsBGMusicOn(bool on) {
  isBGMusicOn = on;
  recheckAllSound();
}

// Pairs with recoverSoundState: a second call before the recovery would save the switches already
// set to false.
void SoundManager::turnOffSoundTemporary() {
  _backUpStateSFX = isSFXOn;
  _backUpStateBG = isBGMusicOn;
  isSFXOn = isBGMusicOn = false;
  recheckAllSound();
}

// Overwrites both switches, so a change made through the setters since the turn-off is lost.
void SoundManager::recoverSoundState() {
  isSFXOn = _backUpStateSFX;
  isBGMusicOn = _backUpStateBG;
  recheckAllSound();
}

void SoundManager::OnApplicationPause(bool paused) {
  if (paused)
    turnOffSoundTemporary();
  else
    recoverSoundState();
}
