/*
 * Keeps one child object with an audio source for each sound kind played so far, made on demand by
 * SourceFor. Themes and effects live in separate tables because each has its own on/off switch.
 * Playing a sound or changing a switch ends in recheckAllSound, which announces the switches and
 * then sets every source's mute flag from them. Pausing the application clears both switches for a
 * while and restores them on return.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"

engine::Ref<SoundManager> SoundManager::share;
engine::Event<bool, bool> SoundManager::EventRecheckAllSound;

namespace {
struct SoundKind {
  const char* name;      // of the object that plays it
  const char* resource;  // "" loads nothing
};
// Indexed by SOUND_NAME.
constexpr SoundKind kKinds[] = {
    {"Shoot", "Sound/shoot"},
    {"GoalKeeper_Catch", "Sound/goalkeeper_catch"},
    {"Whistle", "Sound/whistle"},
    {"Crowd_Goal", "Sound/crowd_goal"},
    {"Crowd_Out", "Sound/crowd_out"},
    {"Button", "Sound/button"},
    {"Ball_Hit_Bar", "Sound/ball_hit_bar"},
    {"Ball_Hit_Net", "Sound/ball_hit_net"},
    {"Ball_Hit_Player_Wall", "Sound/ball_hit_player_wall"},
    {"Ball_Hit_Goal", "Sound/ball_hit_goal_signal"},
    {"Ball_Hit_Goal_Extra", "Sound/ball_hit_goal_extra_signal"},
    {"BG_Crowd", "Sound/BG_crowd"},
    {"BG_Menu", "Sound/BG_Doredazi_Menu"},
    {"BG_Menu1", "Sound/BG_Doredazi_Fast"},
    {"None", ""},
};
// There is no range check: the kind must be one of the enumerators, 0 to 14, matching the fifteen
// rows above.
const SoundKind& KindOf(SOUND_NAME kind) { return kKinds[static_cast<size_t>(kind)]; }
}  // namespace

const char* SoundResource(SOUND_NAME kind) { return KindOf(kind).resource; }

void SoundManager::Awake() { share = this; }

void SoundManager::OnDestroy() {
  if (share.get() == this) share.reset();
}

// Returns the kind's existing object, or builds one and stores it in the given table. The loop
// flag counts only when the object is built; later calls leave it as it was.
engine::GameObject* SoundManager::SourceFor(std::map<SOUND_NAME, engine::Ref<engine::GameObject>>& table,
                                            SOUND_NAME kind, bool loop) {
  if (auto it = table.find(kind); it != table.end() && it->second) return it->second.get();
  auto* go = engine::GameObject::Create(KindOf(kind).name);
  go->transform()->SetParent(transform(), false);
  auto* src = go->AddComponent<engine::AudioSource>();
  // Set before the clip so that the source waits for an explicit Play().
  src->playOnAwake = false;
  src->setClip(engine::Resources::Load<engine::AudioClip>(SoundResource(kind)));
  src->loop = loop;
  src->setSpatialBlend(0);
  src->setVolume(1);
  table[kind] = go;
  return go;
}

engine::GameObject* SoundManager::playSoundBackGround(SOUND_NAME kind) {
  // Null means that nothing was started: the theme is already the current one, or the kind is
  // None.
  if (kind == currentThemeSound || kind == SOUND_NAME::None) return nullptr;
  engine::GameObject* go = SourceFor(soundBG, kind, true);
  auto* src = go->GetComponent<engine::AudioSource>();
  src->setVolume(1);
  src->Play();
  // The old theme stops only after the new one has started. The lookup still uses the old
  // currentThemeSound, so it has to come before the assignment below.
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
  recheckAllSound();
  return go;
}

void SoundManager::recheckAllSound() {
  // Listeners are told before the manager's own sources change, so a source's mute flag may still
  // be the old one inside a handler.
  EventRecheckAllSound(isBGMusicOn, isSFXOn);
  auto apply = [](auto& table, bool on) {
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

void SoundManager::turnOffSoundTemporary() {
  _backUpStateSFX = isSFXOn;
  // Both switches must be saved before the next line clears them. Calling this twice without
  // recoverSoundState between would save false for both.
  _backUpStateBG = isBGMusicOn;
  isSFXOn = isBGMusicOn = false;
  recheckAllSound();
}

// Without an earlier turn-off the backups hold their initial true, so this call would switch both
// kinds on.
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
