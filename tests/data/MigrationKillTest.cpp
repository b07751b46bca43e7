// Each migration and each save, killed at every system call it makes: the
// files left always hold the old data or the new, never neither.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "StoreFixture.h"
#include "data/FileSerializer.h"
#include "data/UserDataInfoStream.h"
#include "data/vxfiles/FileLoad.h"
#include "data/vxfiles/Legacy.h"
#include "platform/nrbf/NrbfWriter.h"
#include "testkit/KillAtEachStep.h"

using Constants::FileType;
using VxFiles::FileLoad;
using VxFiles::FileSave;
using VxFiles::Legacy;
namespace fs = std::filesystem;

namespace {

const std::string kOld = "{\"deal\":\"old\"}";
const std::string kNew = "{\"deal\":\"new\"}";

UserDataInfo OldRecord() { return {"Old", "id-1", "Peru", 24, 5, 1}; }
UserDataInfo NewRecord() { return {"New", "id-1", "Chile", 7, 6, 2}; }

std::string ChainText() {
  bool success = false;
  return FileLoad::LoadStringWithLegacyChecks(FileType::Deals, success).value_or("<nothing>");
}

}  // namespace

class MigrationKillTest : public StoreTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so a system without tracing reports skipped tests
    // and not failed ones.
    if (!testkit::CanTraceChildren()) GTEST_SKIP() << "this system does not let a process trace its children";
  }

  struct Scenario {
    const char* name;
    std::function<void()> setup;  // the files before
    std::function<void()> work;   // what the killed process does
    // What a reader finds after a kill (a next start), and its allowed answers.
    std::function<std::string()> read;
    std::set<std::string> allowed;
    // Which format the files are in, to show that the kills fell on both
    // sides of the switch.
    std::function<std::string()> format;
    // The names that format gives to the files before and after the switch. Run requires that
    // kills were seen in both states.
    std::string before, after;
  };

  // Names the format of a file by decrypting it and looking at the first bytes. A failed
  // decryption means the file is either plain early data, known by its own first bytes, or
  // damaged.
  std::string Probe(const fs::path& file) {
    if (!fs::exists(file)) return "none";
    std::string bytes = ReadBytes(file);
    // The explicit length matters: built from the bare literal, the string would be empty, and
    // every file would seem to start with it.
    const std::string stream("\0\1", 2);  // an object stream starts so
    try {
      std::string plain = Decrypt(file == save ? FileType::Save : FileType::Deals, bytes);
      return plain.starts_with(stream) ? "march 2022" : plain.starts_with("{") ? "current" : "damaged";
    } catch (const std::exception&) {
      return bytes.starts_with("{") || bytes.starts_with(stream) ? "early 2021" : "damaged";
    }
  }

  void Run(const Scenario& s) {
    SCOPED_TRACE(s.name);
    std::set<std::string> seen;
    // Rebuilds the starting files before a run, since the run before it may have left them half
    // migrated.
    auto setup = [&] {
      Reset();
      fs::remove_all(dataDir);
      fs::create_directories(dataDir);
      s.setup();
    };
    int kills = testkit::KillAtEachSystemCall(setup, s.work, [&](int step) {
      SCOPED_TRACE("killed at system call " + std::to_string(step));
      // The format is recorded before the read, because reading can itself finish the migration
      // and hide the state the kill left behind. Reset then drops what this process holds in
      // memory, as a new start would.
      seen.insert(s.format());
      Reset();
      EXPECT_TRUE(s.allowed.count(s.read())) << s.read();
    });
    // Guards against an empty pass: if the work were hardly interrupted, the checks in the
    // callback would prove nothing.
    EXPECT_GT(kills, 5);
    EXPECT_TRUE(seen.count(s.before)) << "no kill before the switch";
    EXPECT_TRUE(seen.count(s.after)) << "no kill after the switch";
    EXPECT_FALSE(seen.count("damaged"));
    // The run that was not killed ends in the new format.
    setup();
    s.work();
    EXPECT_EQ(s.format(), s.after);
  }

  // These initialisers run before SetUp, so the folder's path must already be set when the base
  // class is constructed.
  fs::path early = dataDir / "old_deals.json";
  fs::path gamedata = dataDir / "gamedata.save";
  fs::path save = dataDir / "gde.save";
};

TEST_F(MigrationKillTest, TextFilesMigrateToTheCurrentFormat) {
  // Migrates in two steps, as loading turns an early file into March 2022 and the save then writes
  // the current format. A kill between them may leave March 2022, which Run accepts because only
  // damage is ruled out.
  auto toCurrent = [] { FileSave::SaveImmediate(FileType::Deals, ChainText(), false); };
  Run({"Early 2021 in place, to the current format", [&] { WriteBytes(deals, kOld); }, toCurrent, ChainText,
       {kOld}, [&] { return Probe(deals); }, "early 2021", "current"});
  Run({"Early 2021 in place, to March 2022", [&] { WriteBytes(deals, kOld); }, [] { ChainText(); }, ChainText,
       {kOld}, [&] { return Probe(deals); }, "early 2021", "march 2022"});
  Run({"March 2022, to the current format",
       [&] { Legacy::SaveEncryptedMarch2022<std::string>(FileType::Deals, kOld, deals.string()); }, toCurrent,
       ChainText, {kOld}, [&] { return Probe(deals); }, "march 2022", "current"});
}

TEST_F(MigrationKillTest, EarlyTextFileOfItsOwnPathGoesOnlyOnceStored) {
  // Serves both as the work and as the reader afterwards. If the early file went before its
  // replacement was stored, this would return "<nothing>", which is not allowed.
  auto load = [&] {
    bool success = false;
    return FileLoad::LoadString(FileType::Deals, deals.string(), success, early.string()).value_or("<nothing>");
  };
  Run({"Early 2021 at its own path", [&] { WriteBytes(early, kOld); }, [&] { load(); }, load, {kOld},
       [&] { return fs::exists(early) ? "early file kept" : "early file gone"; }, "early file kept",
       "early file gone"});
}

TEST_F(MigrationKillTest, EarlierRecordFilesMigrate) {
  // Hashing the serialized record turns it into one string that fits the set of allowed answers,
  // and a change in any serialized field shows up.
  auto oldText = Doredazi::Utils::FileSerializer::GetStringSha256Hash(SerializeUserDataInfo(OldRecord()));
  auto recordHash = [](const std::optional<UserDataInfo>& r) {
    return r ? Doredazi::Utils::FileSerializer::GetStringSha256Hash(SerializeUserDataInfo(*r)) : "<nothing>";
  };
  // Joins the state of both files. A kill may also leave the early file beside a finished save
  // file, and the reader must then still return the old record.
  auto layout = [&] { return std::string(fs::exists(gamedata) ? "early kept" : "early gone") + ", " + Probe(save); };
  Run({"the store's Early 2021 object file", [&] { WriteBytes(gamedata, SerializeUserDataInfo(OldRecord())); },
       [] { Legacy::LoadObject<UserDataInfo>(); }, [&] { return recordHash(Legacy::LoadObject<UserDataInfo>()); },
       {oldText}, layout, "early kept, none", "early gone, march 2022"});
  Run({"the game's earlier record file", [&] { WriteBytes(gamedata, SerializeUserDataInfo(OldRecord())); },
       [] { Doredazi::Utils::FileSerializer::Load(); },
       [&] { return recordHash(Doredazi::Utils::FileSerializer::Load()); }, {oldText}, layout, "early kept, none",
       "early gone, march 2022"});
}

TEST_F(MigrationKillTest, SavesReplaceTheOldDataWhole) {
  auto deal = [&] {
    bool success = false;
    return FileLoad::LoadEncrypted(FileType::Deals, deals.string(), success).value_or("<nothing>");
  };
  // Anything but the two whole texts counts as damaged, which Run refuses, so a mixture of old and
  // new cannot pass.
  auto dealFormat = [&] { return deal() == kOld ? "old" : deal() == kNew ? "new" : "damaged"; };
  Run({"a store save", [] { FileSave::SaveImmediate(FileType::Deals, kOld, false); },
       [] { FileSave::SaveImmediate(FileType::Deals, kNew, false); }, deal, {kOld, kNew}, dealFormat, "old", "new"});

  using Record = Doredazi::Utils::FileSerializer;
  // The nickname differs between the two records, so it serves both as the answer read and as the
  // sign of which save is on disk.
  auto nickname = [] { return Record::Load().value_or(UserDataInfo{}).nickname.value_or("<nothing>"); };
  Run({"a record save", [] { Record::Save(OldRecord()); }, [] { Record::Save(NewRecord()); }, nickname,
       {"Old", "New"}, nickname, "Old", "New"});
}
