#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testkit/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AtomicFileTest : public testkit::EngineTest {};

// A link planted at the file's name or at its temporary name never carries
// the write elsewhere: the file is replaced and the link's target is untouched.
TEST_F(AtomicFileTest, APrivateWriteFollowsNoPlantedLink) {
  const fs::path folder = dataDir / "cache" / "doredazi";
  const fs::path file = folder / "Replay.gif";
  const fs::path victim = dataDir / "victim.txt";
  for (const fs::path& planted : {file, fs::path(file.string() + ".tmp")}) {
    SCOPED_TRACE(planted.string());
    fs::remove_all(folder);
    fs::create_directories(folder);
    { std::ofstream(victim) << "keep me"; }
    fs::create_symlink(victim, planted);
    std::string error;
    ASSERT_TRUE(engine::WritePrivateFileAtomically(file.string(), "GIF89a", &error)) << error;
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Read(file), "GIF89a");
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(file.string() + ".tmp"))));
  }
  struct stat info{};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, APrivateFolderIsMadeForTheUserAloneAndAWriteTwiceReplaces) {
  const fs::path file = dataDir / "fresh" / "doredazi" / "Replay.gif";
  ASSERT_TRUE(engine::WritePrivateFileAtomically(file.string(), "one"));
  ASSERT_TRUE(engine::WritePrivateFileAtomically(file.string(), "two"));
  EXPECT_EQ(Read(file), "two");
  struct stat info{};
  ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A folder that is a file: the write fails with a reason.
  const fs::path blocked = dataDir / "blocked";
  { std::ofstream(blocked) << "x"; }
  std::string error;
  EXPECT_FALSE(engine::WritePrivateFileAtomically((blocked / "Replay.gif").string(), "gif", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
