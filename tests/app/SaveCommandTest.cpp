/*
 * Drives the save command through its argument list and checks the exit code, both output streams
 * and the files on disk. Each test works in the data folder of the engine fixture, writing records
 * with the command itself or placing files there by hand, and then shows them. Exit code 2 stands
 * for a request that is wrong in itself, and 1 for a sound request that the file system or the
 * file's content defeats. Messages are compared as text, so a change of wording in the command has
 * to be made here too.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/UserDataInfoStream.h"
#include "testkit/EngineFixture.h"

namespace {

class SaveCommandTest : public testkit::EngineTest {
 protected:
  // Each call replaces out and err, and the command runs inside the test process, so the fixture's
  // data folder is the one it sees.
  int Run(std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int rc = RunSaveCommand(args);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return rc;
  }
  // Only a path: the file does not exist until a write succeeds.
  std::string file = (dataDir / "gde.save").string();
  std::string out, err;
};

}  // namespace

TEST_F(SaveCommandTest, WrittenRecordShowsAsJson) {
  ASSERT_EQ(Run({"write", file, "--nickname", "Zoë", "--id", "id-1", "--team", "South Korea", "--index", "33",
                 "--season", "638000000000000000"}),
            0)
      << err;
  ASSERT_EQ(Run({"show"}), 0) << err;  // the data folder's gde.save
  // The whole text is compared, so the order of the members, the indent and the unescaped "ë" all
  // count. The score time is 0 although no option set it.
  EXPECT_EQ(out,
            "{\n  \"nickname\": \"Zoë\",\n  \"firebaseUniqueId\": \"id-1\",\n  \"teamIconName\": \"South Korea\",\n"
            "  \"teamIconIndex\": 33,\n  \"lastScoreUpdatedOnFirebase\": 0,\n  \"lastSeasonTime\": 638000000000000000\n}\n");
}

TEST_F(SaveCommandTest, BadRequestsWriteNothing) {
  // Most rows spoil one thing in an otherwise good request. Index 3 is a valid number but belongs
  // to another team than Peru, so name and index have to agree.
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* error;
  } cases[] = {
      {{}, 2, "needs show, write or teams"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Narnia", "--index", "0", "--season", "0"}, 2, "unknown team"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "3", "--season", "0"}, 2,
       "--index 3 is not the index of Peru (24; 'doredazi save teams' lists them)"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "24", "--season", "-1"}, 2, "ticks from 0"},
      {{"write", file, "--nickname", "a", "--team", "Peru", "--index", "24", "--season", "0"}, 2, "--id is missing"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "x", "--season", "0"}, 2,
       "--index: 'x' is not a whole number"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "24", "--season", "5s"}, 2,
       "--season: '5s' is not a whole number"},
      {{"write", file, "--colour", "red"}, 2, "unknown option"},
      {{"show", file}, 1, "no such file: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(c.args), c.rc);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    // The path is shared by the cases, and the last one needs it to be missing still, so it is
    // checked after each of them.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(SaveCommandTest, ShowsEarlierPlainFilesAndRefusesDamagedOnes) {
  // Written without the command, straight from the serializer: nickname, id, team, index, score
  // time and season time.
  std::ofstream(dataDir / "gamedata.save", std::ios::binary) << SerializeUserDataInfo({"old", "b", "Peru", 24, 0, 5});
  ASSERT_EQ(Run({"show", (dataDir / "gamedata.save").string()}), 0) << err;
  EXPECT_NE(out.find("\"nickname\": \"old\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "gamedata.save"));  // showing changes nothing
  std::ofstream(dataDir / "junk.save") << "junk";
  EXPECT_EQ(Run({"show", (dataDir / "junk.save").string()}), 1);
  EXPECT_NE(err.find("is not a record file"), std::string::npos);
}

// One line each, in plain words, naming the path once.
TEST_F(SaveCommandTest, ShowSaysWhyAFileCannotBeShown) {
  std::ofstream(dataDir / "junk.save") << "junk";
  const std::string missing = (dataDir / "missing.save").string(), junk = (dataDir / "junk.save").string();
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {missing, "doredazi save: no such file: " + missing + "\n"},
      {junk, "doredazi save: " + junk + " is not a record file\n"},
      {dataDir.string(), "doredazi save: " + dataDir.string() + " is a folder, not a record file\n"},
  };
  // The messages must match in full and standard output must stay empty, so a failed show prints
  // no part of a record.
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"show", c.path}), 1);
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(out, "");
  }
}

TEST_F(SaveCommandTest, WriteToAPlaceThatTakesNoFileGivesOneClearLine) {
  // An ordinary file, used below as if it were the folder of the record.
  std::ofstream(dataDir / "plain") << "x";
  const std::string inMissing = (dataDir / "missing" / "r.save").string();
  const std::string inFile = (dataDir / "plain" / "r.save").string();
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {inMissing, "doredazi save: cannot write " + inMissing + ": the folder " + (dataDir / "missing").string() +
                      " does not exist\n"},
      {inFile, "doredazi save: cannot write " + inFile + ": " + (dataDir / "plain").string() + " is not a folder\n"},
      {dataDir.string(), "doredazi save: cannot write " + dataDir.string() + ": " + dataDir.string() + " is a folder\n"},
  };
  // The arguments are good in each case, so the failure is in the place alone: its folder is
  // missing, its folder is a file, or the path itself is a folder.
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"write", c.path, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "24", "--season", "0"}),
              1);
    EXPECT_EQ(err, c.error) << "no lines of the store's own, no misleading read error";
  }
  // After three failed writes the folder holds nothing but the file made above.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename(), "plain") << "the probe for new files leaves nothing behind";
}

TEST_F(SaveCommandTest, TeamsAreListedWithTheIndexThatWriteTakes) {
  ASSERT_EQ(Run({"teams"}), 0);
  // One line for each team, so the newlines count the teams.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 44);
  EXPECT_NE(out.find("24  Peru\n"), std::string::npos) << out;
  // The index is padded to two places, hence the space before the 0.
  EXPECT_NE(out.find(" 0  Argentina\n"), std::string::npos) << out;
  // Takes the number just read from the list and gives it back to write, so the two must use the
  // same numbering.
  EXPECT_EQ(Run({"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "24", "--season", "0"}), 0)
      << err;
}
