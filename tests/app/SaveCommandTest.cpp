#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/UserDataInfoStream.h"
#include "testkit/EngineFixture.h"

namespace {

class SaveCommandTest : public testkit::EngineTest {
 protected:
  int Run(std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int rc = RunSaveCommand(args);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return rc;
  }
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
  EXPECT_EQ(out,
            "{\n  \"nickname\": \"Zoë\",\n  \"firebaseUniqueId\": \"id-1\",\n  \"teamIconName\": \"South Korea\",\n"
            "  \"teamIconIndex\": 33,\n  \"lastScoreUpdatedOnFirebase\": 0,\n  \"lastSeasonTime\": 638000000000000000\n}\n");
}

TEST_F(SaveCommandTest, BadRequestsWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* error;
  } cases[] = {
      {{}, 2, "needs show or write"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Narnia", "--index", "0", "--season", "0"}, 2, "unknown team"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "3", "--season", "0"}, 2, "not the index"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "24", "--season", "-1"}, 2, "ticks from 0"},
      {{"write", file, "--nickname", "a", "--team", "Peru", "--index", "24", "--season", "0"}, 2, "--id is missing"},
      {{"write", file, "--nickname", "a", "--id", "b", "--team", "Peru", "--index", "x", "--season", "0"}, 2, "bad number"},
      {{"write", file, "--colour", "red"}, 2, "unknown option"},
      {{"show", file}, 1, "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(c.args), c.rc);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(SaveCommandTest, ShowsEarlierPlainFilesAndRefusesDamagedOnes) {
  std::ofstream(dataDir / "gamedata.save", std::ios::binary) << SerializeUserDataInfo({"old", "b", "Peru", 24, 0, 5});
  ASSERT_EQ(Run({"show", (dataDir / "gamedata.save").string()}), 0) << err;
  EXPECT_NE(out.find("\"nickname\": \"old\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "gamedata.save"));  // showing changes nothing
  std::ofstream(dataDir / "junk.save") << "junk";
  EXPECT_EQ(Run({"show", (dataDir / "junk.save").string()}), 1);
  EXPECT_NE(err.find("cannot read"), std::string::npos);
}
