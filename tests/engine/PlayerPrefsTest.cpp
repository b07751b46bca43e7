#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public testkit::EngineTest {
 protected:
  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(PlayerPrefs::FilePath()) << text;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(PlayerPrefsTest, TypedValuesRoundTripThroughTheFile) {
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
  PlayerPrefs::SetInt("goals", 12);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::SetString("team", "Brazil \"A\" é");
  PlayerPrefs::Save();
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.json.tmp"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("goals"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
  EXPECT_EQ(PlayerPrefs::GetString("team"), "Brazil \"A\" é");
  EXPECT_TRUE(PlayerPrefs::HasKey("goals"));
  // A value of another type reads as the default.
  EXPECT_EQ(PlayerPrefs::GetFloat("goals", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("goals", "x"), "x");
  EXPECT_EQ(PlayerPrefs::GetInt("team", -1), -1);
}

TEST_F(PlayerPrefsTest, DeleteAndDeleteAllAreSaved) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PlayerPrefsTest, ADamagedFileGivesAnEmptyStoreAndIsKeptAside) {
  const char* damaged[] = {"{\"a\": 1", "[1, 2]", "{\"a\": [1]}", "\x01\x02garbage", "{\"a\": null}"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove_all(e.path());
    log.Clear();
    WriteFile(text);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    std::string aside = PlayerPrefs::FilePath() + ".damaged-1";
    EXPECT_EQ(ReadFile(aside), text) << "kept as it was";
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    EXPECT_EQ(ReadFile(aside), text) << "never overwritten";
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  }
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileTakesTheNextName) {
  WriteFile("{");
  PlayerPrefs::Reload();
  WriteFile("}");
  PlayerPrefs::Reload();
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".damaged-1"), "{");
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".damaged-2"), "}");
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  Application::Facts().persistentDataPath = (dataDir / "other").string();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::FilePath(), (dataDir / "other" / "prefs.json").string());
}

}  // namespace
