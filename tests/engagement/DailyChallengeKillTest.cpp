// The daily challenge's files, killed at every system call while they are
// written: what is left always reads as the old data or the new.
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "EngagementFixture.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "data/vxfiles/FileSave.h"
#include "data/vxfiles/FileSerializer.h"
#include "engagement/daily/DailyChallengeController.h"
#include "engagement/daily/DailyChallengeSaveInfoHandler.h"
#include "engagement/daily/GameSettings.h"
#include "testkit/KillAtEachStep.h"

namespace engagement_test {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Standardmodules::VxDailyChallenge::DailyChallengeController;
using Standardmodules::VxDailyChallenge::DailyChallengeSaveInfoHandler;
using Standardmodules::VxDailyChallenge::DailyChallengeUserInfo;
using Standardmodules::VxDailyChallenge::GameSettings;

DailyChallengeUserInfo Record(int64_t shown, const std::string& progress) {
  return {shown, 0, std::map<std::string, std::string>{{"2024312", progress}}};
}

// Which record a reader finds: "old", "new" or what else it found.
std::string Found() {
  VxFiles::FileSerializer::Locks() = VxFiles::FileLocks();
  auto record = DailyChallengeSaveInfoHandler::Load();
  if (!record) return "none";
  if (*record == Record(1, "old")) return "old";
  if (*record == Record(2, "new")) return "new";
  return "other";
}

class DailyChallengeKillTest : public EngagementTest {
 protected:
  void SetUp() override {
    if (!testkit::CanTraceChildren()) GTEST_SKIP() << "this system does not let a process trace its children";
  }
  ~DailyChallengeKillTest() override {
    GameSettings::Reload();
    DailyChallengeController::ResetInstance();
  }

  // Kills `work` at each step; every state left must read as one of `allowed`,
  // and both ends of the change must have been seen.
  void Run(const std::function<void()>& setup, const std::function<void()>& work, const std::function<std::string()>& read,
           std::set<std::string> allowed, const std::string& before, const std::string& after) {
    std::set<std::string> seen;
    auto fresh = [&] {
      VxFiles::FileSerializer::Locks() = VxFiles::FileLocks();
      fs::remove_all(dataDir);
      fs::create_directories(dataDir);
      PlayerPrefs::Reload();
      setup();
    };
    int kills = testkit::KillAtEachSystemCall(fresh, work, [&](int step) {
      SCOPED_TRACE("killed at system call " + std::to_string(step));
      std::string found = read();
      seen.insert(found);
      EXPECT_TRUE(allowed.count(found)) << found;
    });
    EXPECT_GT(kills, 5);
    EXPECT_TRUE(seen.count(before)) << "no kill before the change";
    EXPECT_TRUE(seen.count(after)) << "no kill after the change";
  }
};

TEST_F(DailyChallengeKillTest, ASaveLeavesTheOldRecordOrTheNew) {
  Run([] { DailyChallengeSaveInfoHandler::Save(Record(1, "old")); },
      [] { DailyChallengeSaveInfoHandler::Save(Record(2, "new")); }, Found, {"old", "new"}, "old", "new");
}

TEST_F(DailyChallengeKillTest, TheMoveFromTheEarlierLocationNeverLosesTheRecord) {
  Run(
      [] {
        VxFiles::FileSave::SaveEncrypted(Constants::FileType::Save,
                                         StandardModules::Scripts::ObscuredDataUtils::GetJson(Record(1, "old")),
                                         DailyChallengeSaveInfoHandler::LegacyPath());
      },
      [] { DailyChallengeSaveInfoHandler::Load(); },
      [this] {
        // The files as the kill left them, before the reader moves them on.
        std::string earlier = fs::exists(dataDir / "gde.savenew") ? ", earlier file kept" : ", earlier file gone";
        return Found() + earlier;
      },
      {"old, earlier file kept", "old, earlier file gone"}, "old, earlier file kept", "old, earlier file gone");
}

// The 10th of September 2024 is won; the 9th was won before.
TEST_F(DailyChallengeKillTest, AWinLeavesTheMonthsMedalsOldOrNew) {
  auto medals = [] {
    PlayerPrefs::Reload();
    return std::to_string(PlayerPrefs::GetInt("992024", -1)) + "," + std::to_string(PlayerPrefs::GetInt("0892024", -1));
  };
  Run(
      [] {
        PlayerPrefs::SetInt("992024", 0);
        PlayerPrefs::SetInt("0892024", 1);
        PlayerPrefs::Save();
      },
      [] {
        DailyChallengeController& controller = DailyChallengeController::instance();
        controller.isDailyChallengeInit = true;
        controller.userInfo.emplace();
        GameSettings::Instance().SetGameDay(10, 9, 2024);
        controller.OnDailyChallengeCompleted();
        PlayerPrefs::Save();
      },
      medals, {"0,1", "1,1"}, "0,1", "1,1");
}

}  // namespace
}  // namespace engagement_test
