/*
 * Checks how failed saves are reported on standard error and counted. The first test makes
 * WriteFileAtomically fail and succeed in turn, to see when a file's message is repeated. The
 * parameterised test puts the data folder into various states and runs CheckDataFolder in a child
 * process, whose exit code and output carry the result back.
 */
#include "engine/SaveReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "testkit/ChildRun.h"
#include "testkit/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveReport::FailureCount;

class SaveReportTest : public testkit::EngineTest {
 protected:
  // The failure count and the list of files already reported live outside the fixture, so they are
  // cleared on both sides of each test.
  SaveReportTest() { engine::SaveReport::Reset(); }
  ~SaveReportTest() override { engine::SaveReport::Reset(); }
};

// Told once per file until it is saved again, counted every time.
TEST_F(SaveReportTest, AFailedSaveIsToldOnStandardErrorOnceUntilItSucceeds) {
  std::string path = (dataDir / "prefs.json").string();
  fs::create_directory(path + ".tmp");  // the temporary file cannot be made
  testing::internal::CaptureStderr();
  EXPECT_FALSE(engine::WriteFileAtomically(path, "a"));
  EXPECT_FALSE(engine::WriteFileAtomically(path, "b"));
  std::string first = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testkit::CountOf(first, "Could not save " + path + ": "), 1) << first;
  EXPECT_EQ(FailureCount(), 2);

  // With the directory out of the way the save works, and that success allows the next failure to
  // be told again.
  fs::remove(path + ".tmp");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(engine::WriteFileAtomically(path, "c"));
  fs::create_directory(path + ".tmp");
  EXPECT_FALSE(engine::WriteFileAtomically(path, "d"));
  std::string second = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testkit::CountOf(second, "Could not save " + path + ": "), 1) << "told again after a success: "
                                                                          << second;
  // A success does not lower the count: two failures before it and one after make 3.
  EXPECT_EQ(FailureCount(), 3);
}

struct FolderCase {
  const char* name;
  void (*prepare)(const fs::path& dataDir);  // makes the data folder as the case needs
  bool fullDisk;
  const char* reason;  // nullptr: writable
};

// GoogleTest finds this function by its name and uses it to show a failing case by its label.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class DataFolderCheckTest : public SaveReportTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderCheckTest, AFolderThatCannotBeWrittenIsToldAndCounted) {
  const FolderCase& c = GetParam();
  // Removes the folder the fixture may have made, so that each case starts from nothing and builds
  // only what it needs.
  fs::remove_all(dataDir);
  c.prepare(dataDir);
  // The count is kept in the child's own memory, so it returns as the exit code: 0 for a writable
  // folder, otherwise the number of failures.
  testkit::ChildRun run = testkit::RunInChild(
      [] { return engine::SaveReport::CheckDataFolder() ? 0 : engine::SaveReport::FailureCount(); }, c.fullDisk);
  EXPECT_EQ(run.exitCode, c.reason ? 1 : 0) << "not writable, and counted once";
  if (c.reason) {
    // The path is read after prepare has run, because one case changes it to a folder below a
    // file.
    std::string told = "The data folder " + engine::Application::persistentDataPath() + " cannot be written";
    EXPECT_EQ(testkit::CountOf(run.output, told), 1) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  } else {
    EXPECT_EQ(run.output, "");
  }
  if (fs::is_directory(dataDir)) {
    // symlink_status looks at the entry itself and does not follow it, so a link left behind would
    // be noticed whatever it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dataDir / ".write-check"))) << "the probe is removed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderCheckTest,
    testing::Values(FolderCase{"present", [](const fs::path& d) { fs::create_directories(d); }, false, nullptr},
                    FolderCase{"made_when_missing", [](const fs::path&) {}, false, nullptr},
                    FolderCase{"a_file", [](const fs::path& d) { std::ofstream(d) << "x"; }, false, "Not a directory"},
                    FolderCase{"below_a_file",
                               [](const fs::path& d) {
                                 std::ofstream(d) << "x";
                                 // Here the data folder's parent is a plain file, so the folder
                                 // cannot be created either.
                                 engine::Application::Facts().persistentDataPath = (d / "sub").string();
                               },
                               false, "Not a directory"},
                    FolderCase{"full", [](const fs::path& d) { fs::create_directories(d); }, true, "File too large"},
                    // A link planted at the probe's name is not written through.
                    FolderCase{"a_planted_link",
                               [](const fs::path& d) {
                                 fs::create_directories(d);
                                 // Writes to /dev/full fail for lack of space, so following the
                                 // link would make the folder look unwritable. The case expects
                                 // success, with the link gone afterwards.
                                 fs::create_symlink("/dev/full", d / ".write-check");
                               },
                               false, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
