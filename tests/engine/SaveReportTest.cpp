#include "engine/SaveReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "testkit/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveReport::FailureCount;

class SaveReportTest : public testkit::EngineTest {
 protected:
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

  fs::remove(path + ".tmp");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(engine::WriteFileAtomically(path, "c"));
  fs::create_directory(path + ".tmp");
  EXPECT_FALSE(engine::WriteFileAtomically(path, "d"));
  std::string second = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testkit::CountOf(second, "Could not save " + path + ": "), 1) << "told again after a success: "
                                                                          << second;
  EXPECT_EQ(FailureCount(), 3);
}

struct FolderCase {
  const char* name;
  void (*prepare)(const fs::path& dataDir);  // makes the data folder as the case needs
  const char* reason;                        // nullptr: writable
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class DataFolderCheckTest : public SaveReportTest, public testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderCheckTest, AFolderThatCannotBeWrittenIsToldAndCounted) {
  const FolderCase& c = GetParam();
  fs::remove_all(dataDir);
  c.prepare(dataDir);
  testing::internal::CaptureStderr();
  bool writable = engine::SaveReport::CheckDataFolder();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(writable, c.reason == nullptr);
  EXPECT_EQ(FailureCount(), c.reason ? 1 : 0);
  if (c.reason) {
    std::string told = "The data folder " + engine::Application::persistentDataPath() + " cannot be written";
    EXPECT_EQ(testkit::CountOf(err, told), 1) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  } else {
    EXPECT_EQ(err, "");
  }
  if (fs::is_directory(dataDir)) {
    EXPECT_FALSE(fs::exists(dataDir / ".write-check")) << "the probe is removed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderCheckTest,
    testing::Values(FolderCase{"present", [](const fs::path& d) { fs::create_directories(d); }, nullptr},
                    FolderCase{"made_when_missing", [](const fs::path&) {}, nullptr},
                    FolderCase{"a_file", [](const fs::path& d) { std::ofstream(d) << "x"; }, "Not a directory"},
                    FolderCase{"below_a_file",
                               [](const fs::path& d) {
                                 std::ofstream(d) << "x";
                                 engine::Application::Facts().persistentDataPath = (d / "sub").string();
                               },
                               "Not a directory"},
                    // A full disk: the probe's writes land in /dev/full.
                    FolderCase{"full",
                               [](const fs::path& d) {
                                 fs::create_directories(d);
                                 fs::create_symlink("/dev/full", d / ".write-check");
                               },
                               "No space left on device"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
