#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Runner.h"
#include "testkit/ChildRun.h"
#include "testkit/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRunTest : public testing::Test {
 protected:
  HeadlessRunTest() { fs::remove_all(root); }
  ~HeadlessRunTest() override { fs::remove_all(root); }

  // A start-up to the menu, with its saves, in a child process (which may
  // be given a full disk): the exit code; what it wrote in `out`.
  int Run(const fs::path& dataDir, const std::string& remoteConfig = "", bool fullDisk = false) {
    app::Options o;
    o.headless = true;
    o.frames = 320;
    o.seed = 5;
    o.dataDir = dataDir.string();
    o.remoteConfig = remoteConfig;
    testkit::ChildRun run = testkit::RunInChild([&] { return app::Run(o); }, fullDisk);
    out = run.output;
    return run.exitCode;
  }

  fs::path root = fs::temp_directory_path() / ("doredazi-headless-" + std::to_string(::getpid()));
  std::string out;
};

struct FolderCase {
  const char* name;
  void (*prepare)(const fs::path& dataDir);
  bool fullDisk;
  bool toldAtStart;       // the folder itself cannot be written
  const char* saveError;  // in the failed saves' lines; nullptr: every save succeeds
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class SaveFailureRunTest : public HeadlessRunTest, public testing::WithParamInterface<FolderCase> {};

// Nothing kept must not look like success: standard error says so in every
// build (no --verbose here) and the run fails.
TEST_P(SaveFailureRunTest, AFolderThatCannotBeWrittenIsToldAndTheRunFails) {
  const FolderCase& c = GetParam();
  fs::path dataDir = root / "data";
  fs::create_directories(root);
  c.prepare(dataDir);
  int code = Run(dataDir, "", c.fullDisk);
  EXPECT_NE(out.find("frames=320 "), std::string::npos) << out;
  EXPECT_EQ(testkit::CountOf(out, "The data folder " + dataDir.string() + " cannot be written"), c.toldAtStart ? 1 : 0)
      << out;
  if (c.saveError) {
    EXPECT_EQ(code, app::kSavesFailedExitCode);
    EXPECT_EQ(testkit::CountOf(out, "Could not save " + (dataDir / "prefs.json").string() + ": "), 1) << out;
    EXPECT_NE(out.find(c.saveError), std::string::npos) << out;
  } else {
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.find("Could not save"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dataDir / "prefs.json"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureRunTest,
    testing::Values(
        FolderCase{"writable", [](const fs::path&) {}, false, false, nullptr},
        FolderCase{"a_file", [](const fs::path& d) { std::ofstream(d) << "x"; }, false, true, "Not a directory"},
        FolderCase{"full", [](const fs::path& d) { fs::create_directories(d); }, true, true, "File too large"},
        // The folder takes files, but not this one.
        FolderCase{"one_file_blocked", [](const fs::path& d) { fs::create_directories(d / "prefs.json.tmp"); }, false,
                   false, "File exists"}),
    [](const auto& p) { return std::string(p.param.name); });

// A parse fault of the server's data is a failed fetch: the run goes on.
TEST_F(HeadlessRunTest, ADeepOrOversizedRemoteConfigurationIsAFailedFetch) {
  fs::create_directories(root);
  const std::string files[] = {"{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                               "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"};
  for (const std::string& text : files) {
    fs::path server = root / "server.json";
    std::ofstream(server) << text;
    fs::remove_all(root / "data");
    EXPECT_EQ(Run(root / "data", server.string()), 0) << out;
    EXPECT_NE(out.find("frames=320 "), std::string::npos) << out;
    EXPECT_EQ(fs::file_size(server), text.size()) << "the server's file is left as it is";
  }
}

}  // namespace
