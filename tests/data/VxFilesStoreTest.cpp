/*
 * Checks the encrypted file store against real files in a fresh data folder. A save turns its data
 * into text, refuses null or empty data, writes the encrypted text to a sibling file ending in
 * "temp" and copies that over the target if the disk has room. Save only queues text per type
 * until FlushSaveQueue, and loads by type look at the queue first. A failed load locks its type,
 * and saves of that type then do nothing until it is unlocked. The last test covers shipped
 * resources, which are compared with a list of digests when loaded.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "StoreFixture.h"
#include "core/ArgumentException.h"
#include "data/vxfiles/FileLoad.h"
#include "data/vxfiles/Legacy.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "platform/AttributionSdk.h"
#include "platform/obscured/ObscuredTypes.h"

using Constants::FileType;
using VxFiles::FileLoad;
using VxFiles::FileSave;
using VxFiles::FileSerializer;
namespace fs = std::filesystem;

namespace {

// One member of each kind the writer treats differently: a number, a flag, an optional text and a
// hidden number. A record left at its defaults counts as empty data and is refused.
struct DailyRecord {
  int32_t day = 0;
  bool claimed = false;
  std::optional<std::string> note;
  ObscuredTypes::ObscuredInt stars;

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("day", &DailyRecord::day), jsonmap::member("claimed", &DailyRecord::claimed),
                      jsonmap::member("note", &DailyRecord::note), jsonmap::member("stars", &DailyRecord::stars)};
  }
};

// Turns a missing result into a marker text, so that a failed load can be told from an empty one
// in a plain comparison.
std::string Load(FileType type, const fs::path& path, bool& success) {
  return FileLoad::LoadEncrypted(type, path.string(), success).value_or("<nothing>");
}

}  // namespace

using VxFilesStoreTest = StoreTest;

TEST_F(VxFilesStoreTest, PathsAndKeysOfEveryType) {
  std::string prefix = dataDir.string() + "/";
  struct Case {
    FileType type;
    const char* file;
    const char* key;
  } cases[] = {
      {FileType::Save, "gde.save", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::Inventory, "players.json", "amberLanternsGlowOverQuietHarbor"},
      {FileType::Chests, "user_chests.json", "silverFoxesRoamAcrossGrassyPlain"},
      {FileType::Deals, "user_deals.json", "marbleStairsClimbSlowlyIntoMists"},
      {FileType::History, "user_match_history.json", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::Quests, "user_quests.json", "copperPotsHumSoftlyBesideTheFire"},
      {FileType::Sales, "user_sales.json", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::EmoteDeals, "user_emotedeals.json", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::LimitedSales, "user_sales.json", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::Dummy, "testdata", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::Minigolf, "minigolf.save", "quietMeadowsNapUnderPaleSkiesZzq"},
      {FileType::VxAnalytics, "vx_analytics.save", "gentleOwlsNestInHollowMapleTreez"},
      {static_cast<FileType>(12), "", "quietMeadowsNapUnderPaleSkiesZzq"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Constants::FileTypeName(c.type));
    EXPECT_EQ(FileSerializer::GetFilePath(c.type, true), prefix + c.file);
    EXPECT_EQ(FileSerializer::GetFilePath(c.type, false), c.file);
    EXPECT_EQ(VxFiles::Crypto::GetFileKey(c.type), c.key);
  }
  EXPECT_EQ(Constants::FileTypeName(static_cast<FileType>(12)), "12");
  EXPECT_EQ(FileSave::GetSaveFilePath(false), "/gde.save");
  EXPECT_EQ(FileSave::GetRemoteSaveFilePath(true), prefix + "gde.save");
  using VxFiles::Legacy;
  EXPECT_EQ(Legacy::GetEarly2021FilePath(FileType::Save, false), prefix + "gamedata.save");
  EXPECT_EQ(Legacy::GetEarly2021FilePath(FileType::Deals, true), prefix + "user_deals.json");
  EXPECT_EQ(Legacy::GetEarly2021FilePath(FileType::LimitedSales, false), "user_sales.json");
  EXPECT_EQ(Legacy::GetEarly2021FilePath(FileType::Dummy, true), prefix);
  EXPECT_EQ(Legacy::GetEarly2021FilePath(FileType::Dummy, false), "");
  EXPECT_EQ(Legacy::GetEarly2021GamePath(), prefix + "GameState.data");
  EXPECT_EQ(VxFiles::Crypto::GetStringSha256Hash("abc"),
            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  // Empty input gives an empty text, not the SHA-256 digest of zero bytes.
  EXPECT_EQ(VxFiles::Crypto::GetStringSha256Hash(""), "");
}

TEST_F(VxFilesStoreTest, GoldenCiphertextIsWrittenAndReadBack) {
  fs::path file = dataDir / "golden";
  FileSave::SaveEncrypted(FileType::Save, "{\"a\":1}", file.string());
  // Fixed bytes tie down the key and the cipher format together: a change to either would still
  // pass a round trip but leave files already on players' devices unreadable. The seven characters
  // of text become sixteen bytes.
  EXPECT_EQ(Hex(ReadBytes(file)), "ed03c362e7e812416a64a0066c28a8cf");
  EXPECT_EQ(ReadBytes(dataDir / "goldentemp"), ReadBytes(file));  // the temporary file stays
  bool success = false;
  EXPECT_EQ(Load(FileType::Save, file, success), "{\"a\":1}");
  EXPECT_TRUE(success);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(VxFilesStoreTest, NullOrEmptyDataIsTheCallersFaultAndWritesNothing) {
  std::string path = FileSerializer::GetFilePath(FileType::Dummy, true);
  std::string where = "File Type: Dummy, Path: " + path;
  EXPECT_THROW(
      {
        try {
          FileSave::SaveImmediate(FileType::Dummy, nullptr, false);
        } catch (const ArgumentNullException& e) {
          EXPECT_EQ(std::string(e.what()), "Tried to save data, but data was null! " + where);
          // EXPECT_THROW looks only at the type, so the message is checked in the inner handler
          // and the exception is passed on; without this the outer check would see none.
          throw;
        }
      },
      ArgumentNullException);
  struct Case {
    const char* name;
    // One type carries maps, records, lists and ready text; the rows show what counts as empty for
    // each.
    VxFiles::SaveData data;
  } empties[] = {
      {"empty map", std::map<std::string, std::string>{}},
      {"record of defaults", DailyRecord{}},
      {"empty list", std::vector<int>{}},
      {"text []", "[]"},
      {"empty text", ""},
  };
  for (const auto& c : empties) {
    SCOPED_TRACE(c.name);
    try {
      FileSave::SaveImmediate(FileType::Dummy, c.data, false);
      // Reached only when the save did not throw.
      ADD_FAILURE() << "no error";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(std::string(e.what()), "Tried to save data, but data was empty! " + where);
    }
  }
  EXPECT_FALSE(fs::exists(path));
  // The test for emptiness compares the text, not its meaning: "{ }" with a space is an empty
  // object too, but it is stored.
  FileSave::SaveImmediate(FileType::Dummy, "{ }", false);
  bool success = false;
  EXPECT_EQ(Load(FileType::Dummy, path, success), "{ }");
}

TEST_F(VxFilesStoreTest, RecordsAreWrittenWithoutNullOrDefaultMembersAndHiddenValuesPlain) {
  DailyRecord record;
  record.day = 3;
  record.stars = 12;
  FileSave::SaveImmediate(FileType::Dummy, record, false);
  bool success = false;
  // claimed is false and note is unset, so neither is written, and stars appears as the ordinary
  // number 12.
  EXPECT_EQ(Load(FileType::Dummy, dataDir / "testdata", success), "{\"day\":3,\"stars\":12}");
}

TEST_F(VxFilesStoreTest, FailedLoadLocksTheTypeAgainstSavingUntilAMarch2022LoadSucceeds) {
  // Sealed with the key of another type, so the file exists but cannot be read as Deals.
  std::string otherKey = Encrypt(FileType::Save, "{\"deal\":1}");
  WriteBytes(deals, otherKey);
  // Starts as true so that the false below must come from the load.
  bool success = true;
  EXPECT_EQ(Load(FileType::Deals, deals, success), "<nothing>");
  EXPECT_FALSE(success);
  EXPECT_TRUE(log.Contains("[CAUGHT] Load Deals failed : "));
  EXPECT_TRUE(Locked(FileType::Deals));
  // A save of a locked type returns without an error and without even a temporary file. This keeps
  // a file that could not be read from being overwritten with new data.
  FileSave::SaveImmediate(FileType::Deals, "{\"deal\":2}", false);
  EXPECT_EQ(ReadBytes(deals), otherKey);
  EXPECT_FALSE(fs::exists(dataDir / "user_deals.jsontemp"));
  EXPECT_FALSE(Locked(FileType::Chests));

  // A March 2022 file of the type that reads unlocks it.
  VxFiles::Legacy::SaveEncryptedMarch2022<std::string>(FileType::Deals, "{}", deals.string());
  EXPECT_EQ(ReadBytes(deals), otherKey);  // still locked: nothing written
  fs::path other = dataDir / "march";
  // The March 2022 writer respects the lock as well, so it is lifted just long enough to make a
  // readable file and then put back.
  FileSerializer::Locks().UnlockFile(FileType::Deals);
  VxFiles::Legacy::SaveEncryptedMarch2022<std::string>(FileType::Deals, "{\"deal\":3}", other.string());
  FileSerializer::Locks().LockFile(FileType::Deals);
  // The file lies at another path than the one that failed: the lock belongs to the type, not to a
  // path.
  EXPECT_TRUE(VxFiles::Legacy::LoadEncryptedMarch2022<std::string>(FileType::Deals, other.string(), success, false));
  EXPECT_FALSE(Locked(FileType::Deals));
  FileSave::SaveImmediate(FileType::Deals, "{\"deal\":2}", false);
  EXPECT_EQ(Load(FileType::Deals, deals, success), "{\"deal\":2}");
}

TEST_F(VxFilesStoreTest, QueueKeepsTheLatestTextPerTypeInFirstQueuedOrder) {
  FileSave::Save(FileType::Deals, "{\"v\":1}");
  FileSave::Save(FileType::Chests, "{\"c\":1}");
  FileSave::Save(FileType::Deals, "{\"v\":2}");
  ASSERT_EQ(FileSave::SaveQueue().size(), 2u);
  // The second Deals save replaces the text in place, so Deals keeps the position ahead of Chests
  // that it got from its first save.
  EXPECT_EQ(FileSave::SaveQueue()[0].first, FileType::Deals);
  EXPECT_EQ(FileSave::SaveQueue()[0].second, "{\"v\":2}");

  // Loads see the queued text without touching the disk.
  bool success = false;
  EXPECT_EQ(FileLoad::LoadString(FileType::Deals, success), "{\"v\":2}");
  EXPECT_TRUE(success);
  EXPECT_EQ(FileLoad::LoadStringWithLegacyChecks(FileType::Chests, success), "{\"c\":1}");
  EXPECT_FALSE(fs::exists(deals));

  FileSave::FlushSaveQueue();
  EXPECT_TRUE(FileSave::SaveQueue().empty());
  // The queue is empty now, so the same answers have to come from the files.
  EXPECT_EQ(FileLoad::LoadString(FileType::Deals, success), "{\"v\":2}");
  EXPECT_EQ(FileLoad::LoadString(FileType::Chests, success), "{\"c\":1}");
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(VxFilesStoreTest, RefusedQueueEntriesAreReportedOnceAndDropped) {
  // Queuing accepts null and empty data silently; the refusal comes when the queue is flushed, as
  // a log line and not as an exception.
  FileSave::Save(FileType::Quests, std::nullopt);
  FileSave::Save(FileType::Deals, "[]");
  // Queued last on purpose: it is stored only if the flush carries on past the two refused
  // entries.
  FileSave::Save(FileType::Chests, "{\"c\":1}");
  FileSave::FlushSaveQueue();
  EXPECT_TRUE(FileSave::SaveQueue().empty());
  EXPECT_TRUE(log.Contains("[CAUGHT] Queued save of Quests dropped : Tried to save data, but data was null!"));
  EXPECT_TRUE(log.Contains("[CAUGHT] Queued save of Deals dropped : Tried to save data, but data was empty!"));
  bool success = false;
  EXPECT_EQ(FileLoad::LoadString(FileType::Chests, success), "{\"c\":1}");
  // The second flush must add nothing to this count, which shows that refused entries are not kept
  // for another try.
  size_t errors = log.Count(engine::LogType::Error);
  FileSave::FlushSaveQueue();
  EXPECT_EQ(log.Count(engine::LogType::Error), errors);
}

TEST_F(VxFilesStoreTest, FreeSpaceOfTheTargetsDiskDecidesTheCopy) {
  // Written before any answer is set, so the row without room has an older file that must survive.
  FileSave::SaveImmediate(FileType::Deals, "{\"v\":1}", false);
  std::string before = ReadBytes(deals);
  std::vector<std::string> asked;
  struct Case {
    const char* name;
    // No value stands for a disk that cannot be asked, and the copy then goes ahead as if there
    // were room.
    std::optional<int64_t> megabytes;
    bool copied;
  } cases[] = {
      {"no room", 0, false},
      {"room", 5, true},
      {"the disk cannot be asked", std::nullopt, true},
  };
  int version = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    asked.clear();
    // The answer refers to locals of this test and stays installed after the loop; the fixture's
    // Reset removes it before the next test.
    DiskSpace::SetAnswer([&](const std::string& folder) {
      asked.push_back(folder);
      return c.megabytes;
    });
    std::string text = "{\"v\":" + std::to_string(version++) + "}";
    FileSave::SaveImmediate(FileType::Deals, text, false);
    EXPECT_EQ(asked, std::vector<std::string>{dataDir.string()});
    // The temporary file is written in each case, even without room. Only the copy over the target
    // depends on the free space.
    EXPECT_EQ(Decrypt(FileType::Deals, ReadBytes(dataDir / "user_deals.jsontemp")), text);
    bool success = false;
    // The first row saves version 2, which reaches the temporary file only, so the target still
    // reads as version 1. The next two rows store versions 3 and 4.
    EXPECT_EQ(Load(FileType::Deals, deals, success), c.copied ? text : "{\"v\":1}");
    EXPECT_EQ(log.Contains("[ERROR] Save to " + deals.string() + " failed : Not enough disk space"), !c.copied);
    if (c.copied) before = ReadBytes(deals);
    EXPECT_EQ(ReadBytes(deals), before);
  }
}

TEST_F(VxFilesStoreTest, FailedWritesAreReportedAndNeverRaised) {
  FileSave::SaveImmediate(FileType::Deals, "{\"v\":1}", false);
  std::string before = ReadBytes(deals);
  // A directory takes the name that the temporary file is first written under, so that write fails
  // whatever rights the test runs with.
  fs::create_directory(dataDir / "user_deals.jsontemp.tmp");  // the temporary file cannot be made
  FileSave::SaveImmediate(FileType::Deals, "{\"v\":2}", false);
  EXPECT_TRUE(log.Contains("Save Failed : "));
  EXPECT_TRUE(log.Contains("[CAUGHT] Save to " + deals.string() + " failed : "));
  EXPECT_EQ(ReadBytes(deals), before);

  // Removed so that the next failure can only come from the size of the data.
  fs::remove(dataDir / "user_deals.jsontemp.tmp");
  // 2 << 20 is 2,097,152 characters, above the limit for one stored file. The save logs this and
  // leaves the target as it was.
  FileSave::SaveImmediate(FileType::Deals, std::string(2 << 20, 'x'), false);
  EXPECT_TRUE(log.Contains("bytes are more than a stored file may hold"));
  EXPECT_EQ(ReadBytes(deals), before);

  log.Clear();
  FileSave::CopyFileIfSpace((dataDir / "none").string(), deals.string());
  EXPECT_TRUE(log.Contains((dataDir / "none").string() + " temp file doesn't exist"));
}

TEST_F(VxFilesStoreTest, DeleteOperationsRemoveTheirFilesOnly) {
  for (const char* f : {"GameState.data", "gamedata.save", "gde.save", "players.json", "user_data.json",
                        "user_sales.json", "minigolf.save", "keep.txt"})
    WriteBytes(dataDir / f, "x");
  // The primary set leaves user_sales.json alone, which the wider call below also removes. Even
  // that one spares minigolf.save, along with files the store does not know.
  FileSerializer::DeletePrimarySavedPlayerFiles();
  EXPECT_FALSE(fs::exists(dataDir / "gamedata.save"));
  EXPECT_FALSE(fs::exists(dataDir / "user_data.json"));
  EXPECT_TRUE(fs::exists(dataDir / "user_sales.json"));
  FileSerializer::DeleteAllSavedPlayerFiles();
  EXPECT_FALSE(fs::exists(dataDir / "user_sales.json"));
  EXPECT_TRUE(fs::exists(dataDir / "minigolf.save"));
  EXPECT_TRUE(fs::exists(dataDir / "keep.txt"));
}

// Puts the application's asset folder inside the fresh data folder, so a test can write the
// shipped files it wants to load.
class ResourceDigestTest : public StoreTest {
 protected:
  ResourceDigestTest() {
    fs::create_directories(assets / "Data");
    engine::Application::Facts().assetsPath = assets.string();
    platform::AttributionSdk::Reset();
  }
  // Loaded assets would otherwise outlast the folder they came from.
  ~ResourceDigestTest() override { engine::Resources::UnloadUnusedAssets(); }
  fs::path assets = dataDir / "assets";
};

TEST_F(ResourceDigestTest, ShippedTextsAreCheckedAgainstTheDigestList) {
  const std::string text = "deck data";
  const std::string digest = VxFiles::Crypto::GetStringSha256Hash(text);
  std::string lower = digest;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  struct Case {
    const char* name;
    std::optional<std::string> resource;  // Data/Deck.txt
    std::optional<std::string> sums;      // Data/SumsObjs.json
    // A mismatch does not hold back the text: it is still returned, while an error is logged, an
    // event is sent and the application is asked to quit. Without a usable list nothing is
    // compared. Digests are matched with their case, so the lower-case copy counts as unlisted.
    bool returned, tampered;
  } cases[] = {
      {"listed", text, "{\"filesSums\":[\"" + digest + "\"]}", true, false},
      {"not listed", text, "{\"objectName\":\"CheckerFiles\",\"filesSums\":[\"00\"]}", true, true},
      {"digest in lower case", text, "{\"filesSums\":[\"" + lower + "\"]}", true, true},
      {"no digest list", text, std::nullopt, true, false},
      {"a list without sums", text, "{\"objectName\":\"CheckerFiles\"}", true, false},
      {"a damaged list", text, "{\"filesSums\":[1,", true, false},
      {"empty resource", "", "{\"filesSums\":[\"00\"]}", true, false},
      {"no resource", std::nullopt, "{\"filesSums\":[]}", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Files at the same paths change from row to row, so assets loaded by the previous row are
    // dropped first.
    engine::Resources::UnloadUnusedAssets();
    fs::remove(assets / "Data/Deck.txt");
    fs::remove(assets / "Data/SumsObjs.json");
    if (c.resource) WriteBytes(assets / "Data/Deck.txt", *c.resource);
    if (c.sums) WriteBytes(assets / "Data/SumsObjs.json", *c.sums);
    log.Clear();
    platform::AttributionSdk::Reset();
    // A mismatch in an earlier row leaves this request set, so it is cleared to judge the present
    // row alone.
    engine::Application::Facts().quitRequested = false;

    // The name is given without its extension; the text comes from Data/Deck.txt.
    auto loaded = FileLoad::LoadResourceFile("Data/Deck");
    EXPECT_EQ(loaded != nullptr, c.returned);
    if (loaded) {
      EXPECT_EQ(loaded->text, *c.resource);
    }
    EXPECT_EQ(log.Contains("File not found: Data/Deck"), !c.resource);
    EXPECT_EQ(log.Contains("Uh oh, something went wrong!"), c.tampered);
    EXPECT_EQ(engine::Application::Facts().quitRequested, c.tampered);
    const auto sent = platform::AttributionSdk::Events();
    ASSERT_EQ(sent.size(), c.tampered ? 1u : 0u);
    if (c.tampered) {
      // The mismatch is sent under this event name, with the resource's path in the counter field
      // to tell which file it was.
      EXPECT_EQ(sent[0].name, "Tutorial Complete");
      EXPECT_NE(sent[0].payload.find("\"counter\":\"Data/Deck\""), std::string::npos);
    }
  }
}
