/*
 * Carries out the "save" words of the command line: prints a record file as JSON, writes one from
 * options, or lists the teams. RunSaveCommand picks the function by the first word; each returns
 * an exit code or throws. A UsageError ends as 2 with a hint, a reported obstacle or another
 * std::exception as 1, success as 0. Results go to stdout and complaints to stderr, so the JSON
 * can be piped on by itself.
 */
#include "app/SaveCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/NumberText.h"
#include "data/FileSerializer.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "game/TeamFlags.h"

namespace {

namespace fs = std::filesystem;
using Doredazi::Utils::FileSerializer;

const char* kUsage =
    "usage: doredazi save show [FILE]\n"
    "         print a record file as JSON (default: gde.save in the data folder)\n"
    "       doredazi save write FILE --nickname N --id I --team T --index K --season TICKS\n"
    "         write a record file (and FILE + \"temp\" beside it); K is the team's index\n"
    "       doredazi save teams\n"
    "         list the teams with their indexes\n";
const char* kHint = "try 'doredazi save --help'\n";

// Marks a mistake in the command's words, as against a failure of the work itself. It derives from
// std::runtime_error, so RunSaveCommand has to catch it before std::exception, or the hint and
// exit code 2 would be lost.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An absent text becomes null, which keeps it apart from an empty one, printed as "".
nlohmann::json Text(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }

// ordered_json keeps the keys in the order assigned here; plain json would sort them by name.
std::string RecordJson(const UserDataInfo& d) {
  nlohmann::ordered_json j;
  j["nickname"] = Text(d.nickname);
  j["firebaseUniqueId"] = Text(d.firebaseUniqueId);
  j["teamIconName"] = Text(d.teamIconName);
  j["teamIconIndex"] = d.teamIconIndex;
  j["lastScoreUpdatedOnFirebase"] = d.lastScoreUpdatedOnFirebase;
  j["lastSeasonTime"] = d.lastSeasonTime;
  // By default dump throws on bytes that are not UTF-8. With replace it puts a substitute
  // character there, so a record with a damaged name can still be printed.
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SaveKey() { return FileSerializer::GetFileKey(Constants::FileType::Save); }

// The current encrypted format first, then the earlier plain one.
UserDataInfo ReadAnyRecordFile(const std::string& path) {
  try {
    return FileSerializer::ReadRecordFile(path, SaveKey());
  } catch (const std::exception& encrypted) {
    try {
      return FileSerializer::ReadPlainRecordFile(path);
    } catch (const std::exception&) {
      // When both formats fail, the message of the encrypted attempt is the one that leaves, since
      // that is the current format.
      throw std::runtime_error(encrypted.what());
    }
  }
}

// Why `path` cannot be shown, in plain words; "" when it opens as a file.
std::string ShowObstacle(const std::string& path) {
  // With an error_code, status reports a failure through its result instead of throwing.
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (!fs::exists(status)) return "no such file: " + path;
  if (fs::is_directory(status)) return path + " is a folder, not a record file";
  // Opening is the real test of the right to read; the temporary stream closes again at once.
  if (!std::ifstream(path)) return "cannot open " + path + ": " + std::strerror(errno);
  return "";
}

// args[0] is the word "show" itself, so a size of 2 means that a file was named.
int Show(const std::vector<std::string>& args) {
  if (args.size() > 2) throw UsageError("show takes at most one file");
  std::string path = args.size() == 2 ? args[1] : FileSerializer::GetSaveFilePath(true);
  // Ruled out first, so that a failure of the read below can be put down to the file's contents.
  if (std::string obstacle = ShowObstacle(path); !obstacle.empty()) {
    std::fprintf(stderr, "doredazi save: %s\n", obstacle.c_str());
    return 1;
  }
  UserDataInfo record;
  try {
    record = ReadAnyRecordFile(path);
  } catch (const std::exception&) {
    std::fprintf(stderr, "doredazi save: %s is not a record file\n", path.c_str());
    return 1;
  }
  std::printf("%s\n", RecordJson(record).c_str());
  return 0;
}

int Teams(const std::vector<std::string>& args) {
  if (args.size() > 1) throw UsageError("teams takes nothing more");
  const auto& teams = TeamFlags::countries();
  // The number printed is the position in countries(), the same one that RecordFromOptions demands
  // for --index.
  for (size_t i = 0; i < teams.size(); ++i) std::printf("%2zu  %s\n", i, teams[i].Name.c_str());
  return 0;
}

template <typename T>
T Number(const std::string& option, const std::string& text) {
  auto value = app::WholeNumber<T>(text);
  if (!value) throw UsageError(option + ": '" + text + "' is not a whole number");
  return *value;
}

// Collects the options first and converts them after, so their order does not matter and a
// repeated option keeps its last value. lastScoreUpdatedOnFirebase has no option and stays as
// UserDataInfo sets it.
UserDataInfo RecordFromOptions(const std::vector<std::string>& args) {
  std::map<std::string, std::string> values;
  // Starts behind "write" and the file and goes in pairs: args[2] is an option, args[3] its value.
  // The value is taken as it stands, even when it begins with "--".
  for (size_t i = 2; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if (option != "--nickname" && option != "--id" && option != "--team" && option != "--index" && option != "--season")
      throw UsageError("unknown option " + option);
    if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
    values[option] = args[i + 1];
  }
  // Asks whether the option was given, not what it holds, so an empty nickname passes.
  for (const char* option : {"--nickname", "--id", "--team", "--index", "--season"})
    if (!values.count(option)) throw UsageError(std::string(option) + " is missing");

  UserDataInfo d;
  d.nickname = values["--nickname"];
  d.firebaseUniqueId = values["--id"];
  d.teamIconName = values["--team"];
  d.teamIconIndex = Number<int32_t>("--index", values["--index"]);
  d.lastSeasonTime = Number<int64_t>("--season", values["--season"]);
  // The team name becomes a resource path and a database key: only known teams.
  const auto* team = TeamFlags::GetWcCountry(*d.teamIconName);
  if (!team) throw UsageError("unknown team '" + *d.teamIconName + "'");
  // The distance from the first element is the index: a pointer to the third team gives 2. This
  // needs GetWcCountry to point into the array of countries(), not at a copy.
  auto index = static_cast<int32_t>(team - TeamFlags::countries().data());
  if (d.teamIconIndex != index)
    throw UsageError("--index " + std::to_string(d.teamIconIndex) + " is not the index of " + team->Name + " (" +
                     std::to_string(index) + "; 'doredazi save teams' lists them)");
  // Both ends are allowed: 0 and MaxTicks themselves pass.
  if (d.lastSeasonTime < 0 || d.lastSeasonTime > engine::DateTime::MaxTicks)
    throw UsageError("--season must be ticks from 0 to " + std::to_string(engine::DateTime::MaxTicks));
  return d;
}

// Why `path` cannot be written, in words the command's user can act on;
// "" when nothing stands in the way that can be seen beforehand.
std::string WriteObstacle(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "my.save" has no parent path; its folder is the current one.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
  if (fs::is_directory(path, ec)) return path + " is a folder";
  // A file made and removed again says whether the folder takes new ones.
  std::string probe = (folder / ".doredazi-save-XXXXXX").string();
  // mkstemp writes the name it chose over the X's in the buffer, so `probe` afterwards names the
  // very file to remove.
  int fd = mkstemp(probe.data());
  if (fd < 0) return "the folder " + folder.string() + " takes no new files (" + std::strerror(errno) + ")";
  close(fd);
  fs::remove(probe, ec);
  return "";
}

int Write(const std::vector<std::string>& args) {
  // rfind from position 0 matches only at the start, so this catches an option standing where the
  // file belongs, as in "write --nickname N".
  if (args.size() < 2 || args[1].rfind("--", 0) == 0) throw UsageError("write needs a file");
  const std::string& path = args[1];
  // The options are checked before the disk is touched; a usage mistake leaves no probe and no
  // file.
  UserDataInfo record = RecordFromOptions(args);
  if (std::string obstacle = WriteObstacle(path); !obstacle.empty()) {
    std::fprintf(stderr, "doredazi save: cannot write %s: %s\n", path.c_str(), obstacle.c_str());
    return 1;
  }

  // The store reports its own failures to the log; the command's user gets
  // one line of them.
  std::string firstError;
  // Keeps the first error or exception and passes over warnings and plain lines. It refers to the
  // local firstError, so it must not outlive this function.
  int listener = engine::Log::AddThreadedListener([&](const std::string& m, const std::string&, engine::LogType t) {
    if ((t == engine::LogType::Error || t == engine::LogType::Exception) && firstError.empty()) firstError = m;
  });
  FileSerializer::Save(record, path, SaveKey());
  engine::Log::RemoveListener(listener);

  // The proof of success is the file itself, read in the current format with the same key and
  // compared with the record. A read that throws leaves this false.
  bool readsBack = false;
  try {
    readsBack = FileSerializer::ReadRecordFile(path, SaveKey()) == record;
  } catch (const std::exception&) {
  }
  // An error logged during the save fails the command even when the file reads back, and its text
  // goes before the general reason.
  if (!readsBack || !firstError.empty()) {
    const std::string why =
        firstError.empty() ? "the file does not read back as the record" : "saving failed (" + firstError + ")";
    std::fprintf(stderr, "doredazi save: cannot write %s: %s\n", path.c_str(), why.c_str());
    return 1;
  }
  std::printf("%s\n", RecordJson(record).c_str());
  return 0;
}

}  // namespace

// Each test asks for args.empty() first, because an empty list has no args[0] to look at.
int RunSaveCommand(const std::vector<std::string>& args) {
  try {
    if (!args.empty() && args[0] == "show") return Show(args);
    if (!args.empty() && args[0] == "write") return Write(args);
    if (!args.empty() && args[0] == "teams") return Teams(args);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    throw UsageError(args.empty() ? "save needs show, write or teams" : "unknown save command " + args[0]);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "doredazi save: %s\n%s", e.what(), kHint);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "doredazi save: %s\n", e.what());
    return 1;
  }
}
