/*
 * Feeds the store's loaders whole and damaged files in three formats: early 2021 (plain JSON or a
 * plain object stream), March 2022 (an encrypted object stream) and current (encrypted text). Most
 * tests walk a table whose rows give the bytes on disk and the value expected back. Each row
 * starts from Fresh, writes its bytes, loads them, and then checks the result, the log, the lock
 * on the type and the bytes left on disk. Locks and log lines outlive a single load, so skipping
 * Fresh would let one row decide the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "StoreFixture.h"
#include "data/UserDataInfoStream.h"
#include "data/vxfiles/FileLoad.h"
#include "data/vxfiles/Legacy.h"
#include "platform/nrbf/NrbfWriter.h"

using Constants::FileType;
using VxFiles::FileLoad;
using VxFiles::FileSave;
using VxFiles::Legacy;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The é takes two bytes in UTF-8, which makes the text 22 bytes long and lets the tests notice a
// loader that mishandles non-ASCII text.
const std::string kText = "{\"deal\":\"caf\xC3\xA9\",\"n\":3}";

UserDataInfo SampleRecord() { return {"Guest_1", "id-1", "Peru", 24, 5, 638'000'000'000'000'000}; }

// One byte changed.
std::string Flipped(std::string bytes, size_t at) {
  // XOR with a non-zero mask always changes the byte, whatever it was; 0x00, for example, becomes
  // 0x5A. The index must lie inside the string. The string is a copy, so the caller's good bytes
  // stay usable for other rows.
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  return bytes;
}

// A stream whose root text claims a length far beyond the stream.
std::string HugeTextStream() {
  std::string stream = nrbf::WriteString("x");
  // The text's length sits at offset 22, after a 17-byte header, a record type byte and a 4-byte
  // id. It is stored seven bits per byte, low bits first, so these five bytes mean 2147483647. The
  // reader must check the claim against the bytes that remain before it reserves memory.
  return stream.substr(0, 22) + "\xFF\xFF\xFF\xFF\x07"s + stream.substr(23);
}

// Base of the tables' local Case types. Each table adds its own type of expected result, which is
// why the rows have nested braces: the inner pair fills this part.
struct Damaged {
  const char* name;
  std::string bytes;
};

}  // namespace

class LegacyFormatsTest : public StoreTest {
 protected:
  // Both encrypted formats use the same key for a type and differ only in what is inside: here an
  // object stream that holds the text, in the current format the bare text.
  std::string March2022(FileType type, const std::string& text) { return Encrypt(type, nrbf::WriteString(text)); }

  // The type cannot be saved over its unreadable file.
  void ExpectKeptAndLocked(FileType type, const fs::path& file, const std::string& bytes) {
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_TRUE(Locked(type));
    // Comparing the bytes before and after this save separates two promises: the failed load
    // changed nothing, and the lock then makes the save leave the file alone.
    FileSave::SaveImmediate(type, "{\"new\":1}", false);
    EXPECT_EQ(ReadBytes(file), bytes);
  }

  // Puts a row in the state of a first start: no locks, an empty log and an empty folder. Call it
  // before writing the row's files, because it deletes everything in the folder.
  void Fresh() {
    Reset();
    log.Clear();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
  }
};

TEST_F(LegacyFormatsTest, GoldenMarch2022CiphertextIsWrittenAndReadBack) {
  fs::path file = dataDir / "golden";
  Legacy::SaveEncryptedMarch2022<std::string>(FileType::Save, "{\"a\":1}", file.string());
  // A round trip alone would still pass if writer and reader changed together; fixed bytes also
  // pin the key and the layout that existing files depend on. The stream is 22 bytes, a length
  // byte, 7 bytes of text and an end byte, 31 in all, which pads to the 32 bytes shown.
  EXPECT_EQ(Hex(ReadBytes(file)), "cc8c3c6a4d80cb13f0febf949065422f88794e703d70542c18c44208178645eb");
  bool success = false;
  EXPECT_EQ(Legacy::LoadEncryptedMarch2022<std::string>(FileType::Save, file.string(), success, false), "{\"a\":1}");
  EXPECT_TRUE(success);
}

TEST_F(LegacyFormatsTest, DamagedCurrentFilesFailKeepTheFileAndLockTheType) {
  // The text is 42 bytes and pads to 48. Keeping 20 bytes leaves a broken block, but dropping the
  // last 16 leaves 32, which are whole blocks, so the length alone cannot reveal that damage.
  std::string good = Encrypt(FileType::Deals, kText + std::string(20, ' '));  // three blocks
  struct Case : Damaged {
    std::optional<std::string> reads;  // the text, when the damage still reads
  } cases[] = {
      {{"empty", ""}, std::nullopt},
      {{"partial block", good.substr(0, 20)}, std::nullopt},
      {{"flipped byte, first block", Flipped(good, 3)}, std::nullopt},
      {{"flipped byte, last block", Flipped(good, good.size() - 1)}, std::nullopt},
      {{"wrong key", Encrypt(FileType::Chests, kText)}, std::nullopt},
      {{"truncated by a block", good.substr(0, good.size() - 16)}, std::nullopt},
      {{"far too large", std::string(3 << 20, 'x')}, std::nullopt},
      {{"bad UTF-8", Encrypt(FileType::Deals, "{\"a\":\"\xC3\x28\"}")}, std::nullopt},
      {{"plain JSON", kText}, std::nullopt},
      {{"a byte-order mark", Encrypt(FileType::Deals, "\xEF\xBB\xBF" + kText)}, kText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(deals, c.bytes);
    // Starts as the opposite of the expected answer, so the check below fails if the loader never
    // sets it. The tables further down do the same.
    bool success = !c.reads;
    auto text = FileLoad::LoadEncrypted(FileType::Deals, deals.string(), success);
    EXPECT_EQ(text, c.reads);
    EXPECT_EQ(success, c.reads.has_value());
    // Only the byte-order mark row gets here. The mark is dropped from the returned text, and a
    // file that reads must leave its type open to saves.
    if (c.reads) {
      EXPECT_FALSE(Locked(FileType::Deals));
      continue;
    }
    EXPECT_TRUE(log.Contains("[CAUGHT] Load Deals failed : "));
    ExpectKeptAndLocked(FileType::Deals, deals, c.bytes);
  }
}

TEST_F(LegacyFormatsTest, MissingOrOddCurrentFilesAreOnlyWarnedAbout) {
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "a folder" : "a FIFO");
    Fresh();
    if (folder)
      fs::create_directory(deals);
    else
      ASSERT_EQ(::mkfifo(deals.c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so the loader has to look
    // at the kind of file before opening it, or this row would hang.
    bool success = true;
    EXPECT_FALSE(FileLoad::LoadEncrypted(FileType::Deals, deals.string(), success));
    EXPECT_FALSE(success);
    EXPECT_TRUE(log.Contains("Save file does not exist : " + deals.string()));
    // Unlike a damaged file, a path without a regular file holds no data to protect, so the type
    // is not locked and only a warning is logged.
    EXPECT_FALSE(Locked(FileType::Deals));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  }
}

TEST_F(LegacyFormatsTest, DamagedMarch2022FilesFailKeepTheFileAndLockTheType) {
  std::string good = March2022(FileType::Deals, kText);
  // The last three rows that fail use the right key, so decryption succeeds and the fault must be
  // found inside: text that is not UTF-8, a root that is a record, and bytes that are no object
  // stream at all.
  struct Case : Damaged {
    // The mark is kept here, unlike in the current format, because it belongs to the text inside
    // the stream and does not open the file's own text.
    std::optional<std::string> reads;
  } cases[] = {
      {{"empty", ""}, std::nullopt},
      {{"partial block", good.substr(0, 20)}, std::nullopt},
      {{"flipped byte", Flipped(good, 1)}, std::nullopt},
      {{"wrong key", March2022(FileType::Quests, kText)}, std::nullopt},
      {{"truncated", good.substr(0, good.size() - 16)}, std::nullopt},
      {{"huge length", Encrypt(FileType::Deals, HugeTextStream())}, std::nullopt},
      {{"bad UTF-8", March2022(FileType::Deals, "{\"a\":\"\xC3\x28\"}")}, std::nullopt},
      {{"another type", Encrypt(FileType::Deals, SerializeUserDataInfo(SampleRecord()))}, std::nullopt},
      {{"current format", Encrypt(FileType::Deals, kText)}, std::nullopt},
      {{"a byte-order mark in the text", March2022(FileType::Deals, "\xEF\xBB\xBF" + kText)}, "\xEF\xBB\xBF" + kText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(deals, c.bytes);
    bool success = !c.reads;
    auto text = Legacy::LoadEncryptedMarch2022<std::string>(FileType::Deals, deals.string(), success, false);
    EXPECT_EQ(text, c.reads);
    EXPECT_EQ(success, c.reads.has_value());
    if (c.reads) continue;
    EXPECT_TRUE(log.Contains("[CAUGHT] LoadEncryptedMarch2022 Deals failed : "));
    ExpectKeptAndLocked(FileType::Deals, deals, c.bytes);

    // Quietly: no report and no lock.
    Fresh();
    WriteBytes(deals, c.bytes);
    // The chain tries March 2022 before the current format, and a healthy current file fails that
    // try. A report or a lock at this point would therefore strike files that are in order.
    EXPECT_FALSE(Legacy::LoadEncryptedMarch2022<std::string>(FileType::Deals, deals.string(), success, true));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_FALSE(Locked(FileType::Deals));
  }
}

// Through the chain: only whole plain JSON is taken for an Early 2021 file;
// anything else is left for the current format, whose failure keeps it.
TEST_F(LegacyFormatsTest, DamagedEarly2021TextFilesAreNeverTakenOrConsumed) {
  // Builds 200,000 bytes of valid JSON nested 100,000 deep. The check for whole JSON has to accept
  // it, so it cannot spend stack on every level.
  std::string deep(100'000, '[');
  deep += std::string(100'000, ']');
  // The NUL row needs the s suffix: without it the literal would end at the NUL and leave a valid
  // "{}". The oversized row is valid JSON of 2 MiB and two bytes, so only its size can rule it
  // out.
  struct Case : Damaged {
    std::optional<std::string> reads;
  } cases[] = {
      {{"JSON", kText}, kText},
      {{"a byte-order mark", "\xEF\xBB\xBF" + kText}, kText},
      {{"deeply nested JSON", deep}, deep},
      {{"empty", ""}, std::nullopt},
      {{"truncated", kText.substr(0, 10)}, std::nullopt},
      {{"bad UTF-8", "{\"a\":\"\xC3\x28\"}"}, std::nullopt},
      {{"plain text", "hello"}, std::nullopt},
      {{"JSON, then a NUL and more", "{}\0\xFF more"s}, std::nullopt},
      {{"far too large", "[" + std::string(2 << 20, ' ') + "]"}, std::nullopt},
      {{"a byte-order mark alone", "\xEF\xBB\xBF"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(deals, c.bytes);
    bool success = !c.reads;
    auto text = FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success);
    EXPECT_EQ(success, c.reads.has_value());
    if (c.reads) {
      EXPECT_EQ(text, c.reads);
      // For this type the early file and its replacement share one path, so the deletion shows
      // only as new contents in the same place.
      EXPECT_TRUE(log.Contains("Loading then deleting early 2021 file " + deals.string()));
      // Now March 2022 in place; nothing else was written beside it.
      EXPECT_EQ(Decrypt(FileType::Deals, ReadBytes(deals)), nrbf::WriteString(*c.reads));
      // A second load takes another route: the file is now March 2022, and the text must come back
      // the same without a second conversion.
      EXPECT_EQ(FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success), c.reads);
      EXPECT_TRUE(log.Contains("Legacy March 2022 Deals found"));
      continue;
    }
    EXPECT_FALSE(log.Contains("Loading then deleting early 2021 file"));
    EXPECT_TRUE(log.Contains("[CAUGHT] Load Deals failed : "));
    ExpectKeptAndLocked(FileType::Deals, deals, c.bytes);
  }
}

TEST_F(LegacyFormatsTest, DamagedEarly2021ObjectFilesAreKept) {
  std::string good = SerializeUserDataInfo(SampleRecord());
  std::string hugeName = good;
  // Puts the five-byte length from HugeTextStream in place of a one-byte length near the start, so
  // a name claims 2147483647 bytes.
  hugeName.replace(22, 1, "\xFF\xFF\xFF\xFF\x07"s);
  UserDataInfo oddText = SampleRecord();
  // Object streams hand back text without checking that it is UTF-8, so this record reads with its
  // odd bytes intact, while the JSON loaders refuse the same two bytes.
  oddText.nickname = "\xC3\x28";
  struct Case : Damaged {
    std::optional<UserDataInfo> reads;
  } cases[] = {
      {{"record", good}, SampleRecord()},
      {{"a text that is not UTF-8", SerializeUserDataInfo(oddText)}, oddText},
      {{"empty", ""}, std::nullopt},
      {{"truncated", good.substr(0, good.size() - 9)}, std::nullopt},
      {{"flipped type byte", Flipped(good, 0)}, std::nullopt},
      {{"huge length", hugeName}, std::nullopt},
      {{"another type", nrbf::WriteString("text")}, std::nullopt},
      {{"encrypted", Encrypt(FileType::Save, good)}, std::nullopt},
      {{"plain JSON", kText}, std::nullopt},
  };
  fs::path early = dataDir / "gamedata.save", save = dataDir / "gde.save";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(early, c.bytes);
    // On success the record moves from the early file to the save file in March 2022 form. On
    // failure the early file keeps its bytes and no save file appears.
    EXPECT_EQ(Legacy::LoadObject<UserDataInfo>(), c.reads);
    EXPECT_TRUE(log.Contains("Loading early 2021 file " + early.string()));
    if (c.reads) {
      EXPECT_FALSE(fs::exists(early));
      bool success = false;
      EXPECT_EQ(Legacy::LoadEncryptedMarch2022<UserDataInfo>(FileType::Save, save.string(), success, false), c.reads);
      // The early file is gone by now, so this call has to find the record in the save file.
      EXPECT_EQ(Legacy::LoadObject<UserDataInfo>(), c.reads);
      continue;
    }
    EXPECT_TRUE(log.Contains("Load Failed : "));
    EXPECT_TRUE(log.Contains("[CAUGHT] Load old user data failed : "));
    EXPECT_EQ(ReadBytes(early), c.bytes);
    EXPECT_FALSE(fs::exists(save));
  }
}

TEST_F(LegacyFormatsTest, ChainReadsEachFormatAsThePartsSay) {
  bool success = false;
  // Current format only: its text, no report.
  FileSave::SaveImmediate(FileType::Deals, kText, false);
  // The quiet March 2022 try fails on this file first, and the error count below shows that it
  // leaves no trace.
  EXPECT_EQ(FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success), kText);
  EXPECT_TRUE(success);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_FALSE(log.Contains("Legacy March 2022"));

  // March 2022: read as such, then the next save writes the current format in its place.
  Fresh();
  WriteBytes(deals, March2022(FileType::Deals, kText));
  EXPECT_EQ(FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success), kText);
  EXPECT_TRUE(log.Contains("Legacy March 2022 Deals found"));
  // Loading a March 2022 file does not convert it; the format changes only when the type is saved
  // again.
  FileSave::SaveImmediate(FileType::Deals, kText, false);
  EXPECT_EQ(Decrypt(FileType::Deals, ReadBytes(deals)), kText);

  // A March 2022 file of the empty text is that text, not garbage of the current format.
  Fresh();
  Legacy::SaveEncryptedMarch2022<std::string>(FileType::Deals, "", deals.string());
  // An empty text is a value, not a missing one: the optional holds "" here, so callers must test
  // the optional and not whether the text is empty.
  EXPECT_EQ(FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success), "");
  EXPECT_TRUE(success);

  // A March 2022 file whose root is not a text: the March step is quiet,
  // the current step fails, and the file stays.
  Fresh();
  std::string record = Encrypt(FileType::Deals, SerializeUserDataInfo(SampleRecord()));
  WriteBytes(deals, record);
  EXPECT_FALSE(FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success));
  EXPECT_FALSE(success);
  EXPECT_FALSE(log.Contains("[CAUGHT] LoadEncryptedMarch2022"));
  EXPECT_TRUE(log.Contains("[CAUGHT] Load Deals failed : "));
  EXPECT_EQ(ReadBytes(deals), record);

  // Nothing at all: warned about twice.
  Fresh();
  EXPECT_FALSE(FileLoad::LoadStringWithLegacyChecks(FileType::Quests, success));
  EXPECT_FALSE(success);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(LegacyFormatsTest, TextChainLeavesTheGamesEarlierRecordFileAlone) {
  fs::path early = dataDir / "gamedata.save";
  // The second content is JSON that the chain would accept as an early text file, so it stays
  // untouched only because this path is not one the text chain reads for the type.
  for (const std::string& bytes : {SerializeUserDataInfo(SampleRecord()), kText}) {
    Fresh();
    WriteBytes(early, bytes);
    FileSave::SaveImmediate(FileType::Save, kText, false);
    bool success = false;
    EXPECT_EQ(FileLoad::LoadStringWithLegacyChecks(FileType::Save, success), kText);
    EXPECT_EQ(ReadBytes(early), bytes);
    EXPECT_FALSE(log.Contains("early 2021"));
  }
}

TEST_F(LegacyFormatsTest, Early2021FileGoesOnlyOnceItsReplacementReadsBack) {
  fs::path early = dataDir / "old_deals.json";
  struct Case {
    const char* name;
    std::function<void()> obstacle;
    bool replaced;
  } cases[] = {
      {"replacement stored", [] {}, true},
      {"no disk space", [] { DiskSpace::SetFixedAnswer(0); }, false},
      {"type locked", [] { VxFiles::FileSerializer::Locks().LockFile(FileType::Deals); }, false},
      {"temporary file cannot be made",
       [this] { fs::create_directory(dataDir / "user_deals.jsontemp.tmp"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(early, kText);
    // Runs after Fresh, which would undo it, and after the early file is written, so that it
    // hinders only the storing of the replacement.
    c.obstacle();
    bool success = false;
    // The text is returned even when its replacement cannot be stored. The early file then stays
    // as the only copy on disk, and the next load tries again.
    EXPECT_EQ(FileLoad::LoadString(FileType::Deals, deals.string(), success, early.string()), kText);
    EXPECT_TRUE(success);
    EXPECT_EQ(fs::exists(early), !c.replaced);
    EXPECT_EQ(fs::exists(deals), c.replaced);
    if (!c.replaced) {
      EXPECT_TRUE(log.Contains("Kept the early 2021 file " + early.string()));
    }
    // The next start, with the obstacle gone, finishes the migration.
    Reset();
    fs::remove(dataDir / "user_deals.jsontemp.tmp");
    EXPECT_EQ(FileLoad::LoadString(FileType::Deals, deals.string(), success, early.string()), kText);
    EXPECT_FALSE(fs::exists(early));
  }
}
