#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "data/FileSerializer.h"
#include "engine/Application.h"
#include "engine/BoundedDocument.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferencesFile.h"
#include "engine/Scene.h"
#include "game/UserData.h"
#include "platform/RemoteConfigState.h"

namespace {

namespace fs = std::filesystem;
using Doredazi::Utils::FileSerializer;

constexpr int kChains = 4;
constexpr int kRoundsPerChain = 60;
constexpr int kLongestRoundFrames = 500;  // the start-up takes the first 100 to 300
constexpr int kFramesBetweenRenames = 60;

// The game as a player runs it, reporting after each frame what is known
// to be on disk: the best score once no preference waits to be written,
// and each new name of the record once its save returned.
[[noreturn]] void PlayUntilKilled(const fs::path& dataDir, int round, int report) {
  int devNull = ::open("/dev/null", O_WRONLY);
  ::dup2(devNull, STDOUT_FILENO);
  ::dup2(devNull, STDERR_FILENO);
  app::Options o;
  o.headless = true;
  o.dataDir = dataDir.string();
  o.seed = static_cast<unsigned long long>(round);
  auto clock = app::FixedFrameClock(engine::SystemClock());
  app::Session session(o, clock, true);
  app::Autoplay::Begin(1000000);
  int frames = 0, reportedBest = -1, renames = 0;
  while (!engine::Application::Facts().quitRequested) {
    clock->Advance(1.0f / 60);
    session.engine().Frame(1.0f / 60);
    std::string line = "frame";
    if (engine::SceneManager::GetActiveScene().name() == "Main") line += " in-game";
    if (!engine::PlayerPrefs::HasUnsavedChanges() && engine::PlayerPrefs::GetInt("HS") != reportedBest) {
      reportedBest = engine::PlayerPrefs::GetInt("HS");
      line += " best " + std::to_string(reportedBest);
    }
    UserData* record = UserData::Instance();
    if (record && record->isInitialized && ++frames % kFramesBetweenRenames == 0) {
      int name = round * 100000 + ++renames;
      record->setNickname("K" + std::to_string(name));
      line += " name " + std::to_string(name);
    }
    line += "\n";
    if (::write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(1);
  }
  ::_exit(1);  // the kicks ran out before the kill
}

// One data folder that a game is started in again and again, each time
// killed after a random number of frames.
struct Chain {
  fs::path dataDir;
  int round = 0;
  pid_t child = -1;
  int reports = -1;
  std::string pending;  // a report line not yet ended
  int frames = 0, killAfter = 0;
  bool signalled = false, inGame = false;
  int savedBest = 0, savedName = 0;  // the highest the children told as saved
  int roundsInGame = 0;
};

void Start(Chain& c, int killAfter) {
  ++c.round;
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::fflush(nullptr);
  c.child = ::fork();
  ASSERT_GE(c.child, 0);
  if (c.child == 0) {
    ::close(pipeEnds[0]);
    PlayUntilKilled(c.dataDir, c.round, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  c.reports = pipeEnds[0];
  c.frames = 0;
  c.killAfter = killAfter;
  c.signalled = c.inGame = false;
  c.pending.clear();
}

// The saves a child told of count even when told after the signal was sent.
void Take(Chain& c, const std::string& line) {
  ++c.frames;
  c.inGame = c.inGame || line.find(" in-game") != std::string::npos;
  if (auto at = line.find(" best "); at != std::string::npos)
    c.savedBest = std::max(c.savedBest, std::stoi(line.substr(at + 6)));
  if (auto at = line.find(" name "); at != std::string::npos) c.savedName = std::stoi(line.substr(at + 6));
  if (!c.signalled && c.frames >= c.killAfter) c.signalled = ::kill(c.child, SIGKILL) == 0;
}

// What a start after the kill finds: every file whole, nothing saved lost.
void CheckFiles(const Chain& c) {
  for (auto& entry : fs::directory_iterator(c.dataDir))
    ASSERT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  auto prefs = engine::ReadDocumentFile((c.dataDir / "prefs.json").string(), engine::PreferencesFile::kMaxBytes);
  ASSERT_TRUE(prefs || c.savedBest == 0);
  if (prefs) {
    nlohmann::json values;
    ASSERT_NO_THROW(values = engine::PreferencesFile::Parse(*prefs)) << *prefs;
    ASSERT_GE(values.value("HS", 0), c.savedBest) << "a saved best score is never lost";
  }
  if (fs::exists(c.dataDir / "gde.save")) {
    UserDataInfo record;
    ASSERT_NO_THROW(record = FileSerializer::ReadRecordFile((c.dataDir / "gde.save").string(),
                                                            FileSerializer::GetFileKey(Constants::FileType::Save)));
    if (c.savedName > 0) {
      ASSERT_TRUE(record.nickname);
      ASSERT_GE(std::stoi(record.nickname->substr(1)), c.savedName) << "a saved record is never lost";
    }
  }
  auto state =
      engine::ReadDocumentFile((c.dataDir / "remote_config_state.json").string(), platform::kMaxStateFileBytes);
  if (state) {
    ASSERT_NO_THROW(platform::ParseState(*state));
  }
}

// Killed at any point, by the system as a phone game normally ends, the game
// leaves every file whole (the old version or the new one) and keeps every
// best score and record it had saved. A few folders run side by side.
TEST(KillTest, SavesStayWholeAndKeepWhatWasSavedAcrossKillsAtRandomPoints) {
  fs::path root = fs::temp_directory_path() / ("doredazi-kill-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> killAfter(1, kLongestRoundFrames);
  std::vector<Chain> chains(kChains);
  for (size_t i = 0; i < chains.size(); ++i) {
    chains[i].dataDir = root / std::to_string(i);
    Start(chains[i], killAfter(random));
  }
  int running = kChains;
  while (running > 0) {
    std::vector<pollfd> fds;
    for (auto& c : chains) fds.push_back({c.reports, POLLIN, 0});
    ASSERT_GE(::poll(fds.data(), fds.size(), -1), 0);
    for (size_t i = 0; i < chains.size(); ++i) {
      Chain& c = chains[i];
      if (c.reports < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t n = ::read(c.reports, buffer, sizeof buffer);
      if (n > 0) {
        c.pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = c.pending.find('\n')) != std::string::npos; c.pending.erase(0, end + 1))
          Take(c, c.pending.substr(0, end));
        continue;
      }
      ::close(c.reports);
      c.reports = -1;
      int status = 0;
      ::waitpid(c.child, &status, 0);
      SCOPED_TRACE(c.dataDir.string() + " round " + std::to_string(c.round));
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before the kill";
      CheckFiles(c);
      c.roundsInGame += c.inGame;
      if (c.round < kRoundsPerChain)
        Start(c, killAfter(random));
      else
        --running;
    }
  }
  int roundsInGame = 0;
  for (auto& c : chains) {
    EXPECT_GT(c.savedBest, 0) << "some runs scored";
    EXPECT_GT(c.savedName, 0);
    roundsInGame += c.roundsInGame;
  }
  EXPECT_GT(roundsInGame, kChains * kRoundsPerChain / 2) << "most kills land in the game scene";
  fs::remove_all(root);
}

}  // namespace
