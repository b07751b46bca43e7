/*
 * Connects debug sliders, toggles and buttons to the shared ball, goalkeeper, camera and replay
 * objects. In Start the panels register for changes and copy current values onto their controls;
 * after that a slider writes to the game object, and events from the game write back to the
 * controls. Panels that subscribe to static events remove themselves in OnDestroy. The shared
 * objects may be absent, so they are tested at each use. ShootRecord stands apart: it samples the
 * ball's motion during a kick.
 */
#include "game/practice/DebugPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/GoalKeeperRecord.h"
#include "game/shooting/ShootAI.h"
#include "game/sound/SoundManager.h"

namespace {

void Show(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->setText(value);
}

// Moves the slider without raising its change event. Otherwise a value reported by the ball would
// be sent straight back to it as if the user had dragged the slider.
void Track(const engine::Ref<engine::Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

// A length the ball reported, on its slider and in metres.
void Mirror(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& text, float value) {
  Track(slider, value);
  Show(text, DebugMetres(value));
}

// Calls `apply` with the slider's new value while the panel lives.
template <class F>
void OnSlide(const engine::Ref<engine::Slider>& slider, const engine::Object* owner, F apply) {
  // The panel is passed as owner because several callbacks capture it and must not run after it is
  // gone.
  if (slider) slider->onValueChanged.Add(std::function<void(float)>(apply), owner);
}

// Maps the tag of the object hit to a sound. An unlisted tag gives None, which OnBallHit treats as
// silence.
SOUND_NAME SoundOfHit(const std::string& tag) {
  if (tag == "Obstacle") return SOUND_NAME::Ball_Hit_Bar;
  if (tag == "Net") return SOUND_NAME::Ball_Hit_Net;
  if (tag == "Wall") return SOUND_NAME::Ball_Hit_Player_Wall;
  if (tag == "Player") return SOUND_NAME::GoalKeeper_Catch;
  return SOUND_NAME::None;
}

const char* DirectionName(int direction) {
  static const char* const kNames[] = {"Left", "Right", "Both"};
  // The clamp keeps the index inside the table: -1 reads "Left" and 5 reads "Both".
  return kNames[std::clamp(direction, 0, 2)];
}

// A computer kick along a new path, when no kick is in flight.
void KickWithComputer() {
  if (ShootAI* ball = ShootAI::shareAI.get(); ball && !ball->_isShoot && !ball->_isShootByAI) {
    ball->setIsShooting(true);
    ball->shoot();
  }
}

}  // namespace

std::string DebugMetres(float value) {
  char text[32];
  // The width of 5 counts the point and pads with zeros, so 7.5 becomes "07.50m" and 16.5 becomes
  // "16.50m". A longer number widens the text, 123.456 giving "123.46m", and snprintf cuts
  // whatever exceeds the buffer.
  std::snprintf(text, sizeof text, "%05.2fm", static_cast<double>(value));
  return text;
}

std::string DebugValue(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
  return text;
}

// --- ShootDebug ---

void ShootDebug::Start() {
  // These five subscriptions are matched one by one in OnDestroy; one added here needs its
  // counterpart there.
  Shoot::EventChangeSpeedZ.Add(this, &ShootDebug::OnChangeSpeedZ);
  Shoot::EventChangeBallZ.Add(this, &ShootDebug::OnChangeBallZ);
  Shoot::EventChangeBallX.Add(this, &ShootDebug::OnChangeBallX);
  Shoot::EventChangeBallLimit.Add(this, &ShootDebug::OnChangeBallLimit);
  Shoot::EventOnCollisionEnter.Add(this, &ShootDebug::OnBallHit);
  OnSlide(speedSlider, this, [](float v) {
    if (Shoot::share) Shoot::share->_zVelocity = v;
  });
  OnSlide(zSlider, this, [](float v) {
    // Placing the ball takes both coordinates, so each position slider passes its own value and
    // the ball's present one for the other axis.
    if (Shoot::share) Shoot::share->reset(Shoot::share->BallPositionX(), v);
  });
  OnSlide(xSlider, this, [](float v) {
    if (Shoot::share) Shoot::share->reset(v, Shoot::share->BallPositionZ());
  });
  OnSlide(limitSlider, this, [](float v) {
    if (Shoot::share) Shoot::share->_ballControlLimit = v;
  });
  // Calls the event handlers directly, so the panel shows the ball's present values without
  // waiting for a first change.
  if (Shoot* ball = Shoot::share.get()) {
    OnChangeSpeedZ(ball->_zVelocity);
    OnChangeBallZ(ball->BallPositionZ());
    OnChangeBallX(ball->BallPositionX());
    OnChangeBallLimit(ball->_ballControlLimit);
  }
}

// Only the static events are removed by hand; the slider callbacks were registered with this panel
// as their owner.
void ShootDebug::OnDestroy() {
  Shoot::EventChangeSpeedZ.Remove(this, &ShootDebug::OnChangeSpeedZ);
  Shoot::EventChangeBallZ.Remove(this, &ShootDebug::OnChangeBallZ);
  Shoot::EventChangeBallX.Remove(this, &ShootDebug::OnChangeBallX);
  Shoot::EventChangeBallLimit.Remove(this, &ShootDebug::OnChangeBallLimit);
  Shoot::EventOnCollisionEnter.Remove(this, &ShootDebug::OnBallHit);
}

void ShootDebug::OnChangeSpeedZ(float v) { Mirror(speedSlider, speedText, v); }
void ShootDebug::OnChangeBallZ(float v) { Mirror(zSlider, zText, v); }
void ShootDebug::OnChangeBallX(float v) { Mirror(xSlider, xText, v); }
void ShootDebug::OnChangeBallLimit(float v) { Mirror(limitSlider, limitText, v); }

void ShootDebug::OnBallHit(const engine::Collision& collision) {
  const SOUND_NAME sound = SoundOfHit(collision.tag);
  if (sound != SOUND_NAME::None && SoundManager::share) SoundManager::share->playSoundSFX(sound);
}

// --- ShootAIDebug ---

void ShootAIDebug::Start() {
  // The curve range is the one value followed through an event. The other three texts are written
  // by their own slider callbacks.
  ShootAI::EventChangeCurveRange.Add(this, &ShootAIDebug::OnChangeCurveRange);
  OnSlide(curveLevelSlider, this, [this](float v) {
    if (ShootAI::shareAI) ShootAI::shareAI->_curveLevel = v;
    Show(curveLevelText, DebugValue(v));
  });
  OnSlide(difficultySlider, this, [this](float v) {
    if (ShootAI::shareAI) ShootAI::shareAI->_difficulty = v;
    Show(difficultyText, DebugValue(v));
  });
  OnSlide(directionSlider, this, [this](float v) {
    // Limited to 0 to 2 before rounding, so 1.4 gives 1, 1.6 gives 2 and 3.2 gives 2. fmax also
    // turns a NaN into 0, which keeps lround's input valid.
    const int d = static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 2.0f)));
    if (ShootAI::shareAI) ShootAI::shareAI->_shootDirection = static_cast<ShootAI::Direction>(d);
    Show(directionText, DirectionName(d));
  });
  if (testToggle)
    testToggle->onValueChanged.Add(std::function<void(bool)>([](bool on) {
                                     if (ShootAI::shareAI) ShootAI::shareAI->_isTestShootAI = on;
                                   }),
                                   this);
  // Fills the sliders and texts once from the ball; without a ball they keep what the scene gave
  // them.
  if (ShootAI* ball = ShootAI::shareAI.get()) {
    Track(curveLevelSlider, ball->_curveLevel);
    Track(difficultySlider, ball->_difficulty);
    Track(directionSlider, static_cast<float>(ball->_shootDirection));
    Show(curveLevelText, DebugValue(ball->_curveLevel));
    Show(difficultyText, DebugValue(ball->_difficulty));
    Show(directionText, DirectionName(static_cast<int>(ball->_shootDirection)));
  }
}

void ShootAIDebug::OnDestroy() { ShootAI::EventChangeCurveRange.Remove(this, &ShootAIDebug::OnChangeCurveRange); }

void ShootAIDebug::OnChangeCurveRange(float v) { Show(curveRangeText, DebugValue(v)); }

void ShootAIDebug::Kick() { KickWithComputer(); }

// --- GKDebug ---

void GKDebug::Start() {
  OnSlide(levelSlider, this, [this](float v) {
    GoalKeeperLevel* levels = GoalKeeperLevel::share.get();
    // The slider is a fraction of the highest level, and the cast drops the remainder: with a
    // maximum of 4, 0.9 gives 3.6 and so level 3, and the top level needs the full 1.0. Without a
    // level object the text shows 0.
    const int level = levels ? static_cast<int>(v * static_cast<float>(levels->getMaxLevel())) : 0;
    if (levels) levels->setLevel(level);
    Show(valueText, "Val: " + DebugValue(v));
    Show(levelText, "lev: " + std::to_string(level));
  });
  OnSlide(predictSlider, this, [this](float v) {
    if (GoalKeeper::share) GoalKeeper::share->_predictFactor = v;
    Show(predictText, DebugValue(v));
  });
  if (GoalKeeper::share) {
    Track(predictSlider, GoalKeeper::share->_predictFactor);
    Show(predictText, DebugValue(GoalKeeper::share->_predictFactor));
  }
  if (GoalKeeperLevel* levels = GoalKeeperLevel::share.get()) {
    // The reverse of the slider's formula: level 3 of 4 puts the slider at 0.75. Both sides are
    // cast to float because an integer division would give 0, and the lower bound of 1 prevents a
    // division by zero.
    const float v = static_cast<float>(levels->_level) / static_cast<float>(std::max(levels->getMaxLevel(), 1));
    Track(levelSlider, v);
    Show(valueText, "Val: " + DebugValue(v));
    Show(levelText, "lev: " + std::to_string(levels->_level));
  }
}

// --- GKHorizontalFlyDebug ---

void GKHorizontalFlyDebug::Start() {
  GoalKeeperHorizontalFly::EventChangeIsAIControl.Add(this, &GKHorizontalFlyDebug::OnChangeIsAIControl);
  // The text follows the slider even when there is no goalkeeper to receive the distance.
  OnSlide(reachSlider, this, [this](float v) {
    if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->setFlyDistance(v);
    Show(reachText, DebugMetres(v));
  });
  if (GoalKeeperHorizontalFly* dive = GoalKeeperHorizontalFly::share.get()) {
    Track(reachSlider, dive->_deltaDistance);
    Show(reachText, DebugMetres(dive->_deltaDistance));
    // Set without notice, so showing the present state does not count as a user's switch.
    if (aiControlToggle) aiControlToggle->SetIsOnWithoutNotify(dive->IsAIControl());
  }
  if (aiControlToggle)
    aiControlToggle->onValueChanged.Add(std::function<void(bool)>([](bool on) {
                                          if (GoalKeeperHorizontalFly::share)
                                            GoalKeeperHorizontalFly::share->setIsAIControl(on);
                                        }),
                                        this);
}

void GKHorizontalFlyDebug::OnDestroy() {
  GoalKeeperHorizontalFly::EventChangeIsAIControl.Remove(this, &GKHorizontalFlyDebug::OnChangeIsAIControl);
}

void GKHorizontalFlyDebug::OnChangeIsAIControl(bool on) {
  // The comparison ends the round trip: a switch made on the toggle comes back as this event,
  // finds the toggle already at that value and goes no further.
  if (aiControlToggle && aiControlToggle->isOn() != on) aiControlToggle->setIsOn(on);
}

void GKHorizontalFlyDebug::MoveLeft() {
  if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->MoveGKToLeft();
}

void GKHorizontalFlyDebug::MoveRight() {
  if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->MoveGKToRight();
}

void GKHorizontalFlyDebug::Kick() { KickWithComputer(); }

// --- RecordDebug ---

void RecordDebug::Replay() {
  if (GoalKeeperRecord::share) GoalKeeperRecord::share->replay();
  // The camera move needs the ball's transform, so it is skipped without a ball even if the replay
  // has started.
  if (CameraManager::share && Shoot::share) CameraManager::share->introMovement({}, Shoot::share->transform());
}

void RecordDebug::Stop() {
  // Undoes both halves of Replay, each on its own, so a missing recorder does not keep the camera
  // from being reset.
  if (GoalKeeperRecord::share) GoalKeeperRecord::share->EndReplay();
  if (CameraManager::share) CameraManager::share->reset();
}

// --- ShootRecord ---

void ShootRecord::Start() {
  // A kick starts the sampling and the preparation of the next turn ends it.
  Shoot::EventShoot.Add(this, &ShootRecord::OnShoot);
  Shoot::EventDidPrepareNewTurn.Add(this, &ShootRecord::OnNewTurn);
}

void ShootRecord::OnDestroy() {
  Shoot::EventShoot.Remove(this, &ShootRecord::OnShoot);
  Shoot::EventDidPrepareNewTurn.Remove(this, &ShootRecord::OnNewTurn);
}

void ShootRecord::OnShoot() {
  // The old samples go only when a new kick begins, so the last kick stays readable between turns.
  velocities.clear();
  spins.clear();
  recording = true;
}

void ShootRecord::OnNewTurn() { recording = false; }

void ShootRecord::FixedUpdate() {
  // Leaves before either list grows, so both stay equally long and one index means the same
  // physics step in each. A step without a ball adds no entry.
  if (!recording || !Shoot::share || !Shoot::share->_ball) return;
  velocities.push_back(Shoot::share->_ball->velocity());
  spins.push_back(Shoot::share->_ball->angularVelocity());
}
