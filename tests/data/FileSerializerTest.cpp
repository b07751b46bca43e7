/*
 * Checks how the player record and the text files are stored, by writing and comparing real files
 * in the test's data directory. A record is turned into a binary stream, encrypted and saved to
 * gde.save, with an equal copy in gde.savetemp. Loading tries an unencrypted legacy file first,
 * then gde.save, then the copy, and moves unreadable record files aside under a numbered name.
 * Failures come back as an empty result and log lines, so the tests look at the log and at the
 * files left behind.
 */
#include "data/FileSerializer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "testkit/FileBytes.h"
#include "data/UserDataInfoStream.h"
#include "engine/Application.h"
#include "platform/DiskSpace.h"
#include "platform/cipher/CipherSettings.h"
#include "platform/nrbf/NrbfWriter.h"
#include "testkit/EngineFixture.h"

using Doredazi::Utils::FileSerializer;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The fields are given by position. The last value is too large for 32 bits and not exact as a
// double, so a narrowing on the way to the file and back would show.
UserDataInfo SampleRecord() {
  return {"Guest_9f2c1", "0d4c7b9e-3f1a-4c52-9a8e-5b6c7d89f2c1", "Brazil", 3, 0, 638'712'345'678'901'234};
}

// Built from the shipped settings and not through FileSerializer, so a test can open its files or
// forge them independently. Another key name with the same IV gives a file under the wrong key.
SaveCipher Cipher(const char* keyName = "hahaKey") {
  return SaveCipher(CipherSettings::Shipped().Key(keyName), CipherSettings::Shipped().iv);
}

class FileSerializerTest : public testkit::EngineTest {
 protected:
  // Lifts the fixed disk space answer even when a test stops early, so that it cannot reach the
  // next test.
  ~FileSerializerTest() override { DiskSpace::SetFixedAnswer(std::nullopt); }
  // These initialisers can use dataDir because the base class is built before the members.
  fs::path save = dataDir / "gde.save";
  fs::path temp = dataDir / "gde.savetemp";
  fs::path legacy = dataDir / "gamedata.save";
};

}  // namespace

TEST_F(FileSerializerTest, RecordReadsBackFieldForFieldAndTempHoldsTheSameBytes) {
  FileSerializer::Save(SampleRecord());
  auto loaded = FileSerializer::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->nickname, "Guest_9f2c1");
  EXPECT_EQ(loaded->firebaseUniqueId, "0d4c7b9e-3f1a-4c52-9a8e-5b6c7d89f2c1");
  EXPECT_EQ(loaded->teamIconName, "Brazil");
  EXPECT_EQ(loaded->teamIconIndex, 3);
  EXPECT_EQ(loaded->lastScoreUpdatedOnFirebase, 0);
  EXPECT_EQ(loaded->lastSeasonTime, 638'712'345'678'901'234);
  // The temporary copy stays after a save; the fallback tests below depend on it.
  EXPECT_EQ(ReadBytes(save), ReadBytes(temp));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(FileSerializerTest, StoredStreamIsTheStandardLayoutInsideTheCipher) {
  // The values make mistakes visible: the icon name is absent, 43 is 2B in hex, and the eight
  // bytes of the last number all differ, so the order in which they are stored, 08 first and 01
  // last, can be seen.
  FileSerializer::Save(UserDataInfo{"Ann", "id", std::nullopt, 43, 7, 0x0102030405060708});
  // The s suffix keeps the zero bytes, at which a plain literal would end. Some literals are split
  // after an escape because a hex escape takes in every hex digit that follows: "\x03" joined to
  // "Ann" would swallow the A.
  std::string expected =
      "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s
      "\x0C\x02\x00\x00\x00\x3F"s "Doredazi, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"s
      "\x05\x01\x00\x00\x00\x0C"s "UserDataInfo"s "\x06\x00\x00\x00"s
      "\x08" "nickname\x10" "firebaseUniqueId\x0C" "teamIconName\x0D" "teamIconIndex"s
      "\x1A" "lastScoreUpdatedOnFirebase\x0E" "lastSeasonTime"s
      "\x01\x01\x01\x00\x00\x00\x08\x08\x09\x02\x00\x00\x00"s
      "\x06\x03\x00\x00\x00\x03" "Ann"s "\x06\x04\x00\x00\x00\x02" "id"s "\x0A"s
      "\x2B\x00\x00\x00\x07\x00\x00\x00\x08\x07\x06\x05\x04\x03\x02\x01\x0B"s;
  EXPECT_EQ(Cipher().Decrypt(ReadBytes(save)), expected);
  // Encrypting the same stream again gives the same file, so the output depends only on the
  // stream, the key and the IV.
  EXPECT_EQ(ReadBytes(save), Cipher().Encrypt(expected));
}

TEST_F(FileSerializerTest, AbsentTextsAreNullsAndReadBackAbsent) {
  FileSerializer::Save(UserDataInfo{});
  std::string stream = Cipher().Decrypt(ReadBytes(save));
  // The three absent texts are three null marks in a row, not texts of length zero.
  EXPECT_NE(stream.find("\x02\x00\x00\x00\x0A\x0A\x0A"s), std::string::npos);
  auto loaded = FileSerializer::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, UserDataInfo{});
}

TEST_F(FileSerializerTest, FirstStartHasNoRecord) {
  EXPECT_FALSE(FileSerializer::Load());
  EXPECT_TRUE(log.Contains("Save file does not exist : " + save.string()));
  // A load that finds nothing must not create a file either.
  EXPECT_TRUE(fs::is_empty(dataDir));
}

TEST_F(FileSerializerTest, DamagedRecordFileGivesNothingAndIsKeptAside) {
  std::string stream = SerializeUserDataInfo(SampleRecord());
  std::string good = Cipher().Encrypt(stream);
  std::string flipped = good;
  flipped[0] = static_cast<char>(flipped[0] ^ 1);
  std::string hugeText = stream;
  // Offset 22 is the length byte of the library name: 17 bytes of header and 5 of record type and
  // id come before it. The length is stored seven bits to a byte, so the five bytes put in give
  // 0x7FFFFFFF. The reader must refuse this and not try to allocate it.
  hugeText.replace(22, 1, "\xFF\xFF\xFF\xFF\x07"s);  // library name of 2 GB
  // Cutting off 16 bytes leaves whole cipher blocks, cutting off 3 does not, so the two cases fail
  // in different ways. The root text decrypts and parses well but is not a record. The largest
  // file is 2 << 20 = 2097152 bytes.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 16)},
      {"not whole blocks", good.substr(0, good.size() - 3)},
      {"one flipped byte", flipped},
      {"wrong key", Cipher("inventoryKey").Encrypt(stream)},
      {"a root text", Cipher().Encrypt(nrbf::WriteString("hello"))},
      {"huge length", Cipher().Encrypt(hugeText)},
      {"plain stream", stream},
      {"far too large", std::string(2 << 20, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty directory for each case: a temporary copy left by the save of the previous round
    // would be loaded instead, and the number of the damaged file would no longer be 1.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    log.Clear();
    WriteBytes(save, c.bytes);
    EXPECT_FALSE(FileSerializer::Load());
    EXPECT_TRUE(log.Contains("Load Failed : "));
    EXPECT_TRUE(log.Contains("[CAUGHT] Load user data failed : "));
    EXPECT_FALSE(fs::exists(save));
    // The file is moved aside byte for byte, so nothing of it is lost.
    EXPECT_EQ(ReadBytes(dataDir / "gde.save.damaged-1"), c.bytes);
    // The caller's next save leaves the damaged file where it is.
    FileSerializer::Save(SampleRecord());
    EXPECT_EQ(FileSerializer::Load(), SampleRecord());
    EXPECT_EQ(ReadBytes(dataDir / "gde.save.damaged-1"), c.bytes);
  }
}

TEST_F(FileSerializerTest, UnreadableRecordFileFallsBackToTheTemporaryCopy) {
  FileSerializer::Save(SampleRecord());
  // Only the main file is spoiled; the copy from the save above is still whole.
  WriteBytes(save, "garbage");
  EXPECT_EQ(FileSerializer::Load(), SampleRecord());
  EXPECT_TRUE(log.Contains("[CAUGHT] Load user data failed : "));
  EXPECT_EQ(ReadBytes(dataDir / "gde.save.damaged-1"), "garbage");

  // Both unreadable: nothing, and both are kept.
  WriteBytes(save, "garbage 2");
  WriteBytes(temp, "garbage 3");
  EXPECT_FALSE(FileSerializer::Load());
  // Number 1 is already taken by the first garbage, so the next free one is used. The temporary
  // copy has its own numbering and starts at 1.
  EXPECT_EQ(ReadBytes(dataDir / "gde.save.damaged-2"), "garbage 2");
  EXPECT_EQ(ReadBytes(dataDir / "gde.savetemp.damaged-1"), "garbage 3");
}

TEST_F(FileSerializerTest, NoDiskSpaceKeepsTheOldRecordFile) {
  FileSerializer::Save(SampleRecord());
  std::string before = ReadBytes(save);
  // From here on the free space is reported as zero. Save does not throw; it logs the refusal and
  // leaves the old file.
  DiskSpace::SetFixedAnswer(0);
  UserDataInfo changed = SampleRecord();
  changed.nickname = "Changed";
  FileSerializer::Save(changed);
  EXPECT_TRUE(log.Contains("[ERROR] Save to " + save.string() + " failed : Not enough disk space"));
  EXPECT_EQ(ReadBytes(save), before);
  EXPECT_EQ(FileSerializer::Load(), SampleRecord());
}

TEST_F(FileSerializerTest, FailedWriteLeavesTheRecordFileAsItWas) {
  FileSerializer::Save(SampleRecord());
  std::string before = ReadBytes(save);
  // The copy is itself written under a .tmp name first, so a folder of that name makes the save
  // fail before gde.save is touched.
  fs::create_directory(dataDir / "gde.savetemp.tmp");  // the temporary file cannot be made
  UserDataInfo changed = SampleRecord();
  changed.teamIconIndex = 9;
  FileSerializer::Save(changed);
  EXPECT_TRUE(log.Contains("Save Failed : "));
  EXPECT_TRUE(log.Contains("[CAUGHT] Save to " + save.string() + " failed : "));
  EXPECT_EQ(ReadBytes(save), before);
}

TEST_F(FileSerializerTest, LegacyFileIsMigratedAndRemovedOnlyOnceStored) {
  UserDataInfo old = SampleRecord();
  old.nickname = "FromOldVersion";
  // The legacy file holds the bare stream, without the cipher.
  WriteBytes(legacy, SerializeUserDataInfo(old));
  FileSerializer::Save(SampleRecord());  // an existing gde.save is not read while the legacy file exists
  EXPECT_EQ(FileSerializer::Load(), old);
  EXPECT_FALSE(fs::exists(legacy));
  // Reads gde.save directly, which shows that the migrated record was really stored there and not
  // just returned.
  EXPECT_EQ(FileSerializer::ReadRecordFile(save.string(), FileSerializer::GetFileKey(Constants::FileType::Save)), old);
  EXPECT_EQ(FileSerializer::Load(), old);
}

// The legacy file is removed only after gde.save has been written, so at each point where the
// migration can stop, a whole record is still on disk.
TEST_F(FileSerializerTest, InterruptedMigrationLosesNothing) {
  UserDataInfo old = SampleRecord();
  WriteBytes(legacy, SerializeUserDataInfo(old));
  // The new file cannot be written: the old one must stay.
  DiskSpace::SetFixedAnswer(0);
  // The record is returned although storing it failed; only the removal of the legacy file is put
  // off.
  EXPECT_EQ(FileSerializer::Load(), old);
  EXPECT_TRUE(fs::exists(legacy));
  EXPECT_FALSE(fs::exists(save));
  // Stopped after gde.save was written but before the old file went: the
  // next start migrates again.
  DiskSpace::SetFixedAnswer(std::nullopt);
  FileSerializer::Save(UserDataInfo{"half", "way", "Peru", 24, 0, 1});
  // The legacy file wins over the record already in gde.save, so repeating the migration gives the
  // right result.
  EXPECT_EQ(FileSerializer::Load(), old);
  EXPECT_FALSE(fs::exists(legacy));
  EXPECT_EQ(FileSerializer::Load(), old);
}

TEST_F(FileSerializerTest, CorruptLegacyFileIsKeptAsideAndTheRecordFileIsRead) {
  FileSerializer::Save(SampleRecord());
  WriteBytes(legacy, "not a stream");
  // The legacy file is tried first, fails and is moved aside; the load then goes on to gde.save.
  EXPECT_EQ(FileSerializer::Load(), SampleRecord());
  EXPECT_TRUE(log.Contains("Load Failed : "));
  EXPECT_TRUE(log.Contains("[CAUGHT] Load old user data failed : "));
  EXPECT_FALSE(fs::exists(legacy));
  EXPECT_EQ(ReadBytes(dataDir / "gamedata.save.damaged-1"), "not a stream");
  // A legacy file of another type is no record either.
  WriteBytes(legacy, nrbf::WriteString("text"));
  EXPECT_EQ(FileSerializer::Load(), SampleRecord());
  EXPECT_TRUE(fs::exists(dataDir / "gamedata.save.damaged-2"));
}

// The flag decides whether the data directory is put in front of the name.
TEST_F(FileSerializerTest, PathsAndKeys) {
  using Constants::FileType;
  std::string prefix = dataDir.string() + "/";
  EXPECT_EQ(FileSerializer::GetFilePath(FileType::Save, true), prefix + "gde.save");
  EXPECT_EQ(FileSerializer::GetFilePath(FileType::History, false), "user_match_history.json");
  EXPECT_EQ(FileSerializer::GetFilePath(FileType::LimitedSales, false), "user_sales.json");
  // Minigolf has no file name here, so only the directory is left.
  EXPECT_EQ(FileSerializer::GetFilePath(FileType::Minigolf, true), prefix);
  EXPECT_EQ(FileSerializer::GetOldFilePath(FileType::Chests, true), prefix + "user_chests.json");
  // Unlike GetFilePath, this one keeps the leading slash when the directory is left out.
  EXPECT_EQ(FileSerializer::GetSaveFilePath(false), "/gde.save");
  EXPECT_EQ(FileSerializer::GetRemoteSaveFilePath(true), prefix + "gde.save");
  EXPECT_EQ(FileSerializer::GetUnEncryptedFilePath(), prefix + "gamedata.save");
  EXPECT_EQ(FileSerializer::GetLegacyGamePath(), prefix + "GameState.data");
  // Save and Sales share a key, while Quests and Deals each have another, so a file can only be
  // read with the key of its own type.
  EXPECT_EQ(FileSerializer::GetFileKey(FileType::Save), "quietMeadowsNapUnderPaleSkiesZzq");
  EXPECT_EQ(FileSerializer::GetFileKey(FileType::Quests), "copperPotsHumSoftlyBesideTheFire");
  EXPECT_EQ(FileSerializer::GetFileKey(FileType::Sales), "quietMeadowsNapUnderPaleSkiesZzq");
  EXPECT_EQ(FileSerializer::GetFileKey(FileType::Deals), "marbleStairsClimbSlowlyIntoMists");
}

TEST_F(FileSerializerTest, Sha256IsUpperCaseHex) {
  // The well-known SHA-256 test value for "abc", here with capital letters.
  EXPECT_EQ(FileSerializer::GetStringSha256Hash("abc"),
            "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(FileSerializer::GetStringSha256Hash(""), "");
}

// The primary delete takes the record and the players but leaves the quests; the full delete takes
// those too. A file the game does not know stays in both cases.
TEST_F(FileSerializerTest, DeleteOperationsRemoveTheirFilesOnly) {
  for (const char* f : {"GameState.data", "gde.save", "players.json", "user_quests.json", "keep.txt"})
    WriteBytes(dataDir / f, "x");
  FileSerializer::DeletePrimarySavedPlayerFiles();
  EXPECT_FALSE(fs::exists(dataDir / "gde.save"));
  EXPECT_FALSE(fs::exists(dataDir / "players.json"));
  EXPECT_TRUE(fs::exists(dataDir / "user_quests.json"));
  FileSerializer::DeleteAllSavedPlayerFiles();
  EXPECT_FALSE(fs::exists(dataDir / "user_quests.json"));
  EXPECT_TRUE(fs::exists(dataDir / "keep.txt"));
}

TEST_F(FileSerializerTest, TextFilesRoundTripAndEarlierPlainFilesAreEncryptedInPlace) {
  using Constants::FileType;
  fs::path deals = dataDir / "user_deals.json";
  bool success = false;
  // A missing file gives an empty text, so the flag is what tells the caller that nothing was
  // read.
  EXPECT_EQ(FileSerializer::Load(FileType::Deals, success), "");
  EXPECT_FALSE(success);
  EXPECT_TRUE(log.Contains("Save file does not exist : " + deals.string()));

  FileSerializer::Save("{\"deal\":1}"s, deals.string(), FileSerializer::GetFileKey(FileType::Deals));
  EXPECT_EQ(FileSerializer::Load(FileType::Deals, success), "{\"deal\":1}");
  EXPECT_TRUE(success);

  // A file from before encryption, with a two-byte character and a line break, so that any change
  // to the bytes would show.
  WriteBytes(deals, "{\"old\":\"caf\xC3\xA9\"}\n");
  EXPECT_EQ(FileSerializer::Load(FileType::Deals, success), "{\"old\":\"caf\xC3\xA9\"}\n");
  EXPECT_TRUE(success);
  EXPECT_NE(ReadBytes(deals), "{\"old\":\"caf\xC3\xA9\"}\n");  // now encrypted
  // The second load goes through the encrypted form and must give the same text.
  EXPECT_EQ(FileSerializer::Load(FileType::Deals, success), "{\"old\":\"caf\xC3\xA9\"}\n");
}

TEST_F(FileSerializerTest, UnreadableEncryptedTextFileIsNotTakenForAnEarlierOne) {
  using Constants::FileType;
  fs::path deals = dataDir / "user_deals.json";
  // A well-formed file, but under the key of the record file and not that of the deals.
  std::string otherKey = Cipher("hahaKey").Encrypt(nrbf::WriteString("{}"));
  WriteBytes(deals, otherKey);
  // Starts as true, so the check below proves that Load sets it to false.
  bool success = true;
  EXPECT_EQ(FileSerializer::Load(FileType::Deals, success), "");
  EXPECT_FALSE(success);
  EXPECT_TRUE(log.Contains("[CAUGHT] Load Deals failed : "));
  // The file stays where it is. Had it been taken for a plain one, its cipher bytes would have
  // been returned as text and encrypted a second time.
  EXPECT_EQ(ReadBytes(deals), otherKey);
}

TEST_F(FileSerializerTest, MissingOrOddRecordFileFallsBackToAWholeTemporaryCopy) {
  FileSerializer::Save(SampleRecord());
  const std::string good = ReadBytes(temp);
  // Whatever is not a regular file counts as missing. The FIFO matters most: opening one for
  // reading normally blocks until a writer comes, so a load that opened it would hang.
  enum class Place { Absent, Folder, Fifo };
  struct Case {
    const char* name;
    Place place;
    // Bytes of the temporary copy; nullopt means that there is none.
    std::optional<std::string> tempBytes;
    bool readsRecord;
  } cases[] = {
      {"absent, whole temporary copy", Place::Absent, good, true},
      {"a folder, whole temporary copy", Place::Folder, good, true},
      {"a FIFO, whole temporary copy", Place::Fifo, good, true},
      {"absent, truncated temporary copy", Place::Absent, good.substr(0, good.size() - 16), false},
      {"a folder, no temporary copy", Place::Folder, std::nullopt, false},
      {"absent, no temporary copy", Place::Absent, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    log.Clear();
    if (c.place == Place::Folder) fs::create_directory(save);
    if (c.place == Place::Fifo) {
      ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    }
    if (c.tempBytes) WriteBytes(temp, *c.tempBytes);
    auto loaded = FileSerializer::Load();
    EXPECT_TRUE(log.Contains("Save file does not exist : " + save.string()));
    if (c.readsRecord) {
      EXPECT_EQ(loaded, SampleRecord());
      // Reading from the copy leaves it unchanged, so it can serve again.
      EXPECT_EQ(ReadBytes(temp), good);
    } else {
      EXPECT_FALSE(loaded);
    }
    // A temporary copy that does not read whole is kept aside, not lost.
    if (c.tempBytes && !c.readsRecord) {
      EXPECT_EQ(ReadBytes(dataDir / "gde.savetemp.damaged-1"), *c.tempBytes);
    }
    if (c.place == Place::Folder) {
      // A folder in the place of the record is left there and not moved aside like a damaged file.
      EXPECT_TRUE(fs::is_directory(save));
    }
  }
}

// When the settings are bad, no file can be judged, so a load must not move any aside as damaged
// and a save must not overwrite any.
TEST_F(FileSerializerTest, MalformedCipherSettingsRefuseLoadsAndSavesAndTouchNoFile) {
  FileSerializer::Save(SampleRecord());
  // With good settings this text would be set aside as a damaged legacy file. That it stays shows
  // that the load stops before it.
  WriteBytes(legacy, "kept as it is");
  const std::string saved = ReadBytes(save), savedTemp = ReadBytes(temp);
  // The shipped settings are read first, because assetsPath is redirected in the loop.
  std::ifstream shippedFile(engine::Application::assetsPath() + "/settings.json");
  const nlohmann::json shipped = nlohmann::json::parse(shippedFile);
  const fs::path assets = dataDir / "assets";
  fs::create_directories(assets);
  // The pointer names the one value to replace in a copy of the shipped settings, so each case has
  // a single thing wrong. A malformed dealKey stops the record too, although the record does not
  // use it: the settings are accepted as a whole or not at all.
  struct Case {
    const char* name;
    const char* pointer;
    nlohmann::json value;
  } cases[] = {
      {"empty key", "/saveCipher/keys/hahaKey", ""},
      {"short key", "/saveCipher/keys/hahaKey", "quietMeadows"},
      {"not Base64", "/saveCipher/keys/hahaKey", "quietMeadowsNapUnderPaleSkies!!!"},
      {"another key malformed", "/saveCipher/keys/dealKey", "x"},
      {"key not a text", "/saveCipher/keys/hahaKey", 7},
      {"IV malformed", "/saveCipher/iv", "0b16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json settings = shipped;
    settings[nlohmann::json::json_pointer(c.pointer)] = c.value;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(assets / "settings.json") << settings.dump();
    engine::Application::Facts().assetsPath = assets.string();
    log.Clear();
    EXPECT_FALSE(FileSerializer::Load());
    EXPECT_TRUE(log.Contains("[CAUGHT] Load user data failed : "));
    UserDataInfo changed = SampleRecord();
    changed.nickname = "Changed";
    FileSerializer::Save(changed);
    EXPECT_TRUE(log.Contains("[CAUGHT] Save to " + save.string() + " failed : "));
    EXPECT_EQ(ReadBytes(save), saved);
    EXPECT_EQ(ReadBytes(temp), savedTemp);
    EXPECT_EQ(ReadBytes(legacy), "kept as it is");
    EXPECT_FALSE(fs::exists(dataDir / "gde.save.damaged-1"));
    EXPECT_FALSE(fs::exists(dataDir / "gamedata.save.damaged-1"));
  }
  engine::Application::Facts() = engine::DefaultAppFacts();
  // The defaults have replaced all the facts, so the data path must be pointed at the test
  // directory again.
  engine::Application::Facts().persistentDataPath = dataDir.string();
  fs::remove(legacy);
  // The first record still loads once the settings are good again, so neither the files nor the
  // later loads suffered from the refusals.
  EXPECT_EQ(FileSerializer::Load(), SampleRecord());
}
