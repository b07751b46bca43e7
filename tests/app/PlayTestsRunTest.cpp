/*
 * Runs play-test lists through app::Run and checks the exit code, the results file and the console
 * output. Each test works in a temporary folder that is also the working directory, because the
 * list names and the results path are relative. The expected codes are 0 when the whole list
 * passes, 1 when a test in it fails and 2 when the list can't be read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "engine/Application.h"

namespace {

namespace fs = std::filesystem;

// `doredazi --play-tests LIST` headless, in a folder of its own (the results go under the working directory).
class PlayTestsRunTest : public ::testing::Test {
 protected:
  // The old working directory is stored before it is changed, so that the destructor can go back
  // to it.
  PlayTestsRunTest() : previous_(fs::current_path()) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  ~PlayTestsRunTest() override {
    // Leaves the folder before deleting it, so the process doesn't stay in a directory that is
    // gone.
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  int Run(const std::string& list, std::string& out, std::string& err) {
    app::Options o;
    o.headless = true;
    o.seed = 5;
    o.dataDir = (dir_ / "data").string();
    o.playTests = list;
    engine::Application::Facts().quitRequested = false;  // the last run's harness quit
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::Run(o);
    err = testing::internal::GetCapturedStderr();
    out = testing::internal::GetCapturedStdout();
    return code;
  }
  static std::string Results() {
    // A missing file gives an empty string, which then fails the comparison.
    std::ifstream in("Logs/VxPlayTestsResults.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a run
  // reads it.
  static void Write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

 private:
  fs::path dir_ = fs::temp_directory_path() / ("doredazi-playtests-" + std::to_string(::getpid()));
  fs::path previous_;
};

TEST_F(PlayTestsRunTest, APassingListExitsZeroAndAFailingOneExitsOne) {
  struct Case {
    const char* name;
    const char* list;
    int code;
    const char* results;
    const char* summary;
  } cases[] = {
      {"passing",
       "test the menu comes\n  wait-scene MainMenu 60\n"
       "test the consent dialog\n  scene ConsentDialogTest\n  expect-text Partners\n",
       0, "2/2\nPass - the menu comes\nPass - the consent dialog\n", "play tests: 2/2 passed"},
      {"failing",
       "test the menu comes\n  wait-scene MainMenu 60\n"
       "test a scene that is not there\n  scene Nowhere\n",
       1, "1/2\nPass - the menu comes\nFail - a scene that is not there\n", "play tests: 1/2 passed"},
  };
  for (const Case& c : cases) {
    Write("list.txt", c.list);
    std::string out, err;
    EXPECT_EQ(Run("list.txt", out, err), c.code) << c.name << "\n" << out << err;
    // Both cases share a folder, so the second exact match also shows that a run replaces the old
    // results and doesn't add to them.
    EXPECT_EQ(Results(), c.results) << c.name;
    EXPECT_NE(out.find(c.summary), std::string::npos) << c.name << "\n" << out;
    EXPECT_NE(out.find("=== VxPlayTests === Running test the menu comes"), std::string::npos) << out;
    // This line marks the end of the run and is no verdict: the list that ends at 1/2 prints it
    // too.
    EXPECT_NE(out.find("TESTS PASSED - Writing output to Logs/VxPlayTestsResults.txt"), std::string::npos) << out;
  }
}

TEST_F(PlayTestsRunTest, AListThatCannotBeReadStopsBeforeTheRun) {
  struct Case {
    const char* list;
    const char* error;
  } cases[] = {
      {"no-such-list", "doredazi: --play-tests: no play-test file or shipped list named 'no-such-list'"},
      {"broken.txt", "doredazi: --play-tests: broken.txt:2: unknown step 'fly'"},
  };
  // The unknown step stands on the second line, hence the 2 in the expected message.
  Write("broken.txt", "test flies\n  fly away\n");
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(Run(c.list, out, err), 2) << c.list;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << out;
    // The list is read before anything runs, so no results folder may appear.
    EXPECT_FALSE(fs::exists("Logs")) << c.list;
  }
}

}  // namespace
