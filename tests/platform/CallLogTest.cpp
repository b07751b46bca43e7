/*
 * Checks the log of platform calls, which keeps each call in memory and also appends it as a line
 * of JSON to a file while one is set. The tests change the file between calls and compare both
 * records, then try a path that cannot be opened.
 */
#include "platform/CallLog.h"

#include <fstream>
#include <sstream>

#include "testkit/EngineFixture.h"

namespace {

class CallLogTest : public testkit::EngineTest {
 protected:
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(CallLogTest, KeepsEveryCallInOrderAndCopiesEachToItsFileAsOneLine) {
  platform::CallLog calls;
  calls.Record("Before");  // made before the file was named: not in it
  auto file = dataDir / "telemetry" / "calls.jsonl";
  {
    // The temporary stream closes at the end of the statement, so the old line is on disk before
    // WriteTo empties the file.
    std::ofstream(dataDir / "stale.jsonl") << "left from an earlier run\n";
  }
  ASSERT_TRUE(calls.WriteTo((dataDir / "stale.jsonl").string()));
  EXPECT_TRUE(Lines(dataDir / "stale.jsonl").empty()) << "a file starts empty";
  ASSERT_TRUE(calls.WriteTo(file.string())) << "its folder is made";
  calls.Record("SendEvent", {{"name", "View"}, {"payload", "{\"a\":\"\\n\"}"}});
  calls.Record("Start");
  ASSERT_TRUE(calls.WriteTo(""));
  calls.Record("After");

  // Memory holds all four calls, the file only the two made while it was the target.
  std::vector<std::string> names;
  for (auto& c : calls.Calls()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Before", "SendEvent", "Start", "After"}));
  EXPECT_EQ(calls.Calls("SendEvent").at(0).args.at("name"), "View");
  EXPECT_EQ(Lines(file), (std::vector<std::string>{
                             R"({"call":"SendEvent","name":"View","payload":"{\"a\":\"\\n\"}"})",
                             R"({"call":"Start"})",
                         }));
  calls.Clear();
  EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(CallLogTest, AFileThatCannotBeOpenedIsRefusedWithAWarning) {
  platform::CallLog calls;
  // A plain file stands where the path needs a folder, so opening must fail.
  std::ofstream(dataDir / "plain") << "x";
  EXPECT_FALSE(calls.WriteTo((dataDir / "plain" / "calls.jsonl").string()));
  EXPECT_TRUE(log.Contains("Could not open"));
  EXPECT_EQ(calls.FilePath(), "");
  calls.Record("Kept");
  EXPECT_EQ(calls.Count(), 1u) << "the calls are still kept";
}

}  // namespace
