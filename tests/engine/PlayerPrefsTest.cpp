/*
 * Checks that preferences survive in a JSON file, and that an unusable file neither stops the
 * store nor gets lost. Tests write through PlayerPrefs or put raw text at FilePath(), call
 * Reload() to drop the store in memory, and read the values back. The later fixtures look at the
 * file itself to see when changes are written without a call to Save(): after a delay driven by
 * frames, or at once on pause and loss of focus.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/PreferencesFile.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public testkit::EngineTest {
 protected:
  // The folder is created first because an ofstream does not create missing directories and would
  // write nothing.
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
  // A float without a fraction must keep its kind in the file. An int reads as the default through
  // GetFloat, as "goals" shows below, so a 2.0 that came back as an int would be lost.
  PlayerPrefs::SetFloat("whole", 2.0f);
  PlayerPrefs::SetString("team", "Brazil \"A\" é");
  PlayerPrefs::Save();
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.json"));
  // No temporary neighbour may be left behind once Save returns.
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
  // Not all of these are broken JSON. An array at the root, an array as a value and a null parse
  // well but do not fit a store of plain values, and they are treated as damage too.
  const std::string damaged[] = {"{\"a\": 1", "[1, 2]", "{\"a\": [1]}", "\x01\x02garbage", "{\"a\": null}",
                                 // too deep to walk, too large to read at every start
                                 "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                                 "{\"a\": \"" + std::string(PreferencesFile::kMaxBytes, 'x') + "\"}"};
  for (const std::string& text : damaged) {
    // Cut to 40 characters because the last two texts are huge and would flood a failure message.
    SCOPED_TRACE(text.substr(0, 40));
    // Emptying the folder restarts the numbering, so each text is expected under ".damaged-1".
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

TEST_F(PlayerPrefsTest, AFolderOrAFifoInPlaceOfTheFileIsSetAsideWithoutWaiting) {
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "fifo" : "folder");
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a reload
    // that simply opened the path would hang here.
    if (fifo)
      ASSERT_EQ(::mkfifo(PlayerPrefs::FilePath().c_str(), 0600), 0);
    else
      std::filesystem::create_directory(PlayerPrefs::FilePath());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath() + ".damaged-1"));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  }
}

// The file never grows past what a start reads back.
TEST_F(PlayerPrefsTest, AChangeThatWouldPassTheSizeCapIsRefused) {
  // Five such values fill the cap almost exactly, and their keys and quotes push the file over it.
  // Four fit, so the fifth is the one refused.
  const std::string big(PreferencesFile::kMaxBytes / 5, 'x');
  for (int i = 0; i < 5; ++i) PlayerPrefs::SetString("big" + std::to_string(i), big);
  EXPECT_TRUE(PlayerPrefs::HasKey("big3"));
  EXPECT_FALSE(PlayerPrefs::HasKey("big4")) << "the fifth would pass the cap";
  EXPECT_TRUE(log.Contains("Preference 'big4' not stored"));
  PlayerPrefs::SetString("big0", "short");  // a smaller value makes room again
  PlayerPrefs::SetString("big4", big);
  EXPECT_TRUE(PlayerPrefs::HasKey("big4"));
  PlayerPrefs::Save();
  EXPECT_LE(std::filesystem::file_size(PlayerPrefs::FilePath()), PreferencesFile::kMaxBytes);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("big4"), big) << "read back whole";
  EXPECT_EQ(PlayerPrefs::GetString("big0"), "short");
}

TEST_F(PlayerPrefsTest, ATextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  PlayerPrefs::SetString("name", "a\xff");
  PlayerPrefs::SetInt("n", 2);
  EXPECT_NO_THROW(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  // The byte FF occurs nowhere in valid UTF-8. It comes back as EF BF BD, the encoding of the
  // replacement character U+FFFD, while the other key is saved unharmed.
  EXPECT_EQ(PlayerPrefs::GetString("name"), "a\xef\xbf\xbd");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 2);
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileTakesTheNextName) {
  WriteFile("{");
  PlayerPrefs::Reload();
  // The first file has been moved aside by now, so this writes a new one at the usual path.
  WriteFile("}");
  PlayerPrefs::Reload();
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".damaged-1"), "{");
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".damaged-2"), "}");
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();
  // No Reload follows: the store has to notice the new folder by itself, and nothing was saved
  // there.
  Application::Facts().persistentDataPath = (dataDir / "other").string();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::FilePath(), (dataDir / "other" / "prefs.json").string());
}

// What a killed process would leave: the file, not the store in memory.
class PrefsAutosaveTest : public PlayerPrefsTest {
 protected:
  // Parsing with exceptions switched off yields a discarded value for bad text, which is not an
  // object. A missing file reads as an empty string and so also ends as nullopt.
  std::optional<int> OnDisk(const std::string& key) {
    auto doc = nlohmann::json::parse(ReadFile(PlayerPrefs::FilePath()), nullptr, false);
    if (!doc.is_object() || !doc.contains(key)) return std::nullopt;
    return doc[key].get<int>();
  }
};

TEST_F(PrefsAutosaveTest, AChangeIsWrittenAShortWhileAfterItWasMade) {
  Frames(1);
  PlayerPrefs::SetInt("HS", 5);
  // Just short of a second nothing is written yet; at 1.1 seconds the change is on disk.
  Seconds(0.9f);
  EXPECT_EQ(OnDisk("HS"), std::nullopt);
  Seconds(0.2f);
  EXPECT_EQ(OnDisk("HS"), 5);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PrefsAutosaveTest, ChangesEveryFrameAreWrittenAboutOnceASecond) {
  int writes = 0;
  std::string last;
  for (int frame = 0; frame < 300; ++frame) {
    PlayerPrefs::SetInt("frame", frame);
    Frames(1);
    std::string now = ReadFile(PlayerPrefs::FilePath());
    // Every frame stores a different number, so two writes never leave the same text and comparing
    // contents counts them. A file that does not exist yet reads as empty, like the initial value
    // of last.
    if (now != last) ++writes;
    last = now;
  }
  // The lower bound shows that new changes do not restart the delay. If they did, a change in
  // every frame would put the write off until the loop ended.
  EXPECT_GE(writes, 4);
  EXPECT_LE(writes, 5) << "five seconds of changes";
  Seconds(1.1f);
  EXPECT_EQ(OnDisk("frame"), 299) << "the last change follows";
}

struct LifecycleCase {
  const char* name;
  bool pause;  // else focus
  bool value;
  bool writes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class PrefsLifecycleTest : public PrefsAutosaveTest, public testing::WithParamInterface<LifecycleCase> {};

TEST_P(PrefsLifecycleTest, PauseAndFocusLossWriteAtOnce) {
  const LifecycleCase& c = GetParam();
  Frames(1);
  // No frame runs after this, so a value found on disk must have been written inside the
  // notification, not by the delayed save.
  PlayerPrefs::SetInt("lives", 3);
  if (c.pause)
    eng->SendApplicationPause(c.value);
  else
    eng->SendApplicationFocus(c.value);
  EXPECT_EQ(OnDisk("lives"), c.writes ? std::optional<int>(3) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsLifecycleTest,
                         testing::Values(LifecycleCase{"paused", true, true, true},
                                         LifecycleCase{"resumed", true, false, false},
                                         LifecycleCase{"focus_lost", false, false, true},
                                         LifecycleCase{"focus_gained", false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
