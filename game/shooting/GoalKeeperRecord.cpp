/*
 * Samples the keeper once per Update from the kick until the next turn is prepared, and can then
 * play the samples back. The shot events switch capturing on and off, while Update does the
 * capturing or the replaying. The Animator's own recorder runs alongside the sample lists, so a
 * replay has to move both forward together.
 */
#include "game/shooting/GoalKeeperRecord.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/Shoot.h"

engine::Ref<GoalKeeperRecord> GoalKeeperRecord::share;

void GoalKeeperRecord::Awake() {
  share = this;
  if (!_transGK) _transGK = transform();
  if (!_animatorGK) _animatorGK = GetComponent<engine::Animator>();
}

void GoalKeeperRecord::Start() {
  Shoot::EventShoot.Add(this, &GoalKeeperRecord::OnShoot);
  Shoot::EventDidPrepareNewTurn.Add(this, &GoalKeeperRecord::OnNewTurn);
}

void GoalKeeperRecord::OnDestroy() {
  Shoot::EventShoot.Remove(this, &GoalKeeperRecord::OnShoot);
  Shoot::EventDidPrepareNewTurn.Remove(this, &GoalKeeperRecord::OnNewTurn);
  if (share.get() == this) share.reset();
}

void GoalKeeperRecord::OnShoot() {
  // The four lists are cleared together because PlayFrame checks its index against positionGK
  // alone and then uses it on the others.
  positionGK.clear();
  boneLeftRecord.clear();
  boneRightRecord.clear();
  _deltaTimeRecord.clear();
  shouldCapture = true;
  if (!_animatorGK) return;
  _animatorGK->StartRecording();
  engine::Debug::Log("Start Record time : " + std::to_string(_animatorGK->recorderStartTime()));
}

void GoalKeeperRecord::OnNewTurn() {
  shouldCapture = false;
  if (_animatorGK) {
    _animatorGK->StopRecording();
    engine::Debug::Log("End Record time : " + std::to_string(_animatorGK->recorderStopTime()));
  }
  // A new turn cuts a running replay short, here without the keeper reset that PlayFrame starts.
  if (shouldReplay) EndReplay();
}

void GoalKeeperRecord::replay() {
  if (!_animatorGK || positionGK.empty()) return;
  // Capturing must stop first, or Update would append replayed poses to the lists being played.
  shouldCapture = false;
  shouldReplay = true;
  _index = 0;
  _timer = 0;
  _animatorGK->StartPlayback();
}

void GoalKeeperRecord::Update() {
  if (shouldCapture) Capture();
  if (shouldReplay) PlayFrame();
}

void GoalKeeperRecord::Capture() {
  if (!_transGK) return;
  if (_animatorGK) _currentState = _animatorGK->GetCurrentAnimatorStateInfo(0);
  positionGK.push_back(_transGK->position());
  boneLeftRecord.emplace_back(armLeft);
  boneRightRecord.emplace_back(armRight);
  _deltaTimeRecord.push_back(engine::Time::deltaTime());
}

void GoalKeeperRecord::PlayFrame() {
  auto i = static_cast<size_t>(_index);
  // The replay ends when the samples run out or the timer reaches the recorder's stop time,
  // whichever comes first.
  if (!_animatorGK || !_transGK || i >= positionGK.size() || _timer >= _animatorGK->recorderStopTime()) {
    EndReplay();
    StartCoroutine(ResetKeeperAtEndOfFrame());
    return;
  }
  _transGK->setPosition(positionGK[i]);
  boneLeftRecord[i].ApplyTo(armLeft);
  boneRightRecord[i].ApplyTo(armRight);
  // The timer adds recorded frame times, not current ones: samples of 0.02 and 0.03 seconds put it
  // at 0.02 and then 0.05.
  _timer += _deltaTimeRecord[i];
  _animatorGK->setPlaybackTime(_timer);
  ++_index;
}

void GoalKeeperRecord::EndReplay() {
  shouldReplay = false;
  if (_animatorGK) _animatorGK->StopPlayback();
}

engine::Coroutine GoalKeeperRecord::ResetKeeperAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  // The keeper is looked up after the wait, since it may have been destroyed in the meantime.
  if (GoalKeeper::share) GoalKeeper::share->reset();
}
