/*
 * Turns the text of --screenshot into a moment and tells, frame by frame, when a run has reached
 * it. Kicks and their outcomes arrive as game events, which set a due time shortly after; aim,
 * wall and game over are read from the game's state each time Due is called.
 */
#include "app/ScreenshotMoment.h"

#include <array>
#include <utility>

#include "app/NumberText.h"
#include "app/PlayState.h"
#include "engine/Time.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/Wall.h"
#include "game/ui/UIController.h"

namespace app {
namespace {

using Kind = ScreenshotMoment::Kind;

// Parse and Names share this table, so a new entry is both accepted and listed.
constexpr std::array<std::pair<const char*, Kind>, 6> kNamed{{{"aim", Kind::Aim},
                                                             {"flight", Kind::Flight},
                                                             {"goal", Kind::Goal},
                                                             {"miss", Kind::Miss},
                                                             {"wall", Kind::Wall},
                                                             {"gameover", Kind::GameOver}}};
constexpr int kSettleFrames = 3;       // the cameras follow a placement a frame late
constexpr double kFlightSeconds = 0.25;
constexpr double kBannerSeconds = 0.3;  // the GOAL or MISS banner is in place

}  // namespace

std::optional<ScreenshotMoment> ScreenshotMoment::Parse(const std::string& text) {
  for (auto [name, kind] : kNamed)
    if (text == name) return ScreenshotMoment{kind};
  // "300" gives frame 300, while "0" gives nothing.
  if (auto frame = WholeNumber<int>(text); frame && *frame >= 1) return ScreenshotMoment{Kind::Frame, *frame};
  return std::nullopt;
}

std::string ScreenshotMoment::Names() {
  std::string names;
  for (auto [name, kind] : kNamed) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

std::string ScreenshotMoment::Describe() const {
  switch (kind) {
    case Kind::LastFrame: return "the last frame";
    case Kind::Frame: return "frame " + std::to_string(number);
    case Kind::LastKick: return "the decision of kick " + std::to_string(number);
    case Kind::Aim: return "the aim";
    case Kind::Flight: return "a ball in flight";
    case Kind::Goal: return "a goal";
    case Kind::Miss: return "a miss";
    case Kind::Wall: return "the wall";
    case Kind::GameOver: return "game over";
  }
  return "";
}

// Both handlers hold `this`, so the watch must stay where it is and the destructor has to remove
// them.
ScreenshotWatch::ScreenshotWatch(ScreenshotMoment moment) : moment_(moment) {
  shotToken_ = Shoot::EventShoot.Add(
      [this] {
        if (moment_.kind == Kind::Flight) Arm(kFlightSeconds);
      },
      nullptr);
  finishToken_ = GoalDetermine::EventFinishShoot.Add(
      [this](bool isGoal, Area) {
        // Counted before the comparison, so number 8 matches the eighth decision.
        ++decided_;
        if ((moment_.kind == Kind::LastKick && decided_ == moment_.number) || (moment_.kind == Kind::Goal && isGoal) ||
            (moment_.kind == Kind::Miss && !isGoal))
          Arm(kBannerSeconds);
      },
      nullptr);
}

ScreenshotWatch::~ScreenshotWatch() {
  Shoot::EventShoot.Remove(shotToken_);
  GoalDetermine::EventFinishShoot.Remove(finishToken_);
}

void ScreenshotWatch::Arm(double delay) {
  // An event at 10.0 with a delay of 0.3 is due at 10.3; another at 10.2 changes nothing. Unscaled
  // time keeps the delay free of slow motion.
  if (dueAt_ < 0) dueAt_ = engine::Time::State().unscaledTime + delay;
}

bool ScreenshotWatch::Due() {
  // One frame that is not ready starts the count again. Calling Due twice in a frame would count
  // that frame twice.
  readyFrames_ = ReadyToKick() ? readyFrames_ + 1 : 0;
  switch (moment_.kind) {
    case Kind::Frame: return engine::Time::frameCount() >= moment_.number;
    case Kind::Aim: return readyFrames_ == kSettleFrames;
    case Kind::Wall: return readyFrames_ == kSettleFrames && Wall::share && Wall::share->IsWall();
    case Kind::GameOver: return UIController::Instance && UIController::Instance->IsGameOverShown();
    // Flight, goal, miss and last kick wait here for their due time. LastFrame is not armed by
    // either event, so its answer stays false.
    default: return dueAt_ >= 0 && engine::Time::State().unscaledTime >= dueAt_;
  }
}

}  // namespace app
