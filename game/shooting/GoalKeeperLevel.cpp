/*
 * Holds the table of keeper levels and spreads a chosen one over the other parts. setLevel looks
 * up the row, then updates the dive timing, the fly distance and both animators before it tells
 * the listeners.
 */
#include "game/shooting/GoalKeeperLevel.h"

#include "engine/Log.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperClone.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"

engine::Ref<GoalKeeperLevel> GoalKeeperLevel::share;
engine::Event<LevelGK, int> GoalKeeperLevel::EventChangeLevel;

// A row's position is its level number, 0 to 13, so inserting or reordering rows changes what
// callers get. The last row breaks the climb, with 3.0 after 4.0 in its first value.
GoalKeeperLevel::GoalKeeperLevel()
    : _levels{{1.2f, 0.5f, 0.2f}, {1.5f, 0.9f, 0.5f}, {1.8f, 1.1f, 0.8f}, {2.1f, 1.2f, 1.1f}, {2.4f, 1.3f, 1.4f},
              {2.7f, 1.4f, 1.7f}, {3.0f, 1.5f, 2.0f}, {3.0f, 1.6f, 2.3f}, {3.2f, 1.7f, 2.6f}, {3.4f, 1.8f, 2.9f},
              {3.6f, 1.9f, 3.0f}, {3.8f, 2.0f, 3.0f}, {4.0f, 2.1f, 3.0f}, {3.0f, 1.1f, 2.6f}} {}

void GoalKeeperLevel::Awake() { share = this; }

void GoalKeeperLevel::Start() {
  if (!_animatorClone && GoalKeeperClone::share) _animatorClone = GoalKeeperClone::share->GetComponent<engine::Animator>();
}

void GoalKeeperLevel::OnDestroy() {
  if (share.get() == this) share.reset();
}

const LevelGK* GoalKeeperLevel::getLevelGK(int level) const {
  if (level < 0 || level >= static_cast<int>(_levels.size())) {
    engine::Debug::LogWarning("Level " + std::to_string(level) + " excceed tha max level : " +
                              std::to_string(_levels.size()));
    return nullptr;
  }
  return &_levels[static_cast<size_t>(level)];
}

void GoalKeeperLevel::Apply(engine::Animator* animator, const std::vector<Controller>& controllers, int level) {
  // A list that is too short or has an empty entry leaves the current controller in place.
  // Negative levels are not tested here, as setLevel has already rejected them.
  if (animator && level < static_cast<int>(controllers.size()) && controllers[static_cast<size_t>(level)])
    animator->setRuntimeAnimatorController(controllers[static_cast<size_t>(level)]);
}

void GoalKeeperLevel::setLevel(int level) {
  const LevelGK* found = getLevelGK(level);
  if (!found) return;
  LevelGK row = *found;
  // The maximum level is not remembered as the previous one, so leaving it keeps the level noted
  // before.
  if (_level != getMaxLevel()) _previousLevel = _level;
  _level = level;
  // A smaller factor shortens the window in which the dive may start: with a clip of one second,
  // level 0 waits until the ball is 0.3 seconds away.
  if (GoalKeeper* keeper = GoalKeeper::share.get()) keeper->_delayFactor = level == 0 ? 0.3f : level == 1 ? 0.7f : 1.0f;
  if (GoalKeeperHorizontalFly* fly = GoalKeeperHorizontalFly::share.get()) fly->setFlyDistance(row._flyDistance);
  if (!_animatorClone && GoalKeeperClone::share) _animatorClone = GoalKeeperClone::share->GetComponent<engine::Animator>();
  Apply(_animator.get(), _animatorControllers, level);
  Apply(_animatorClone.get(), _animatorControllerClones, level);
  // Raised last, so listeners find the new level already applied.
  EventChangeLevel(row, level);
}
