#include "app/SaveCommand.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/FileSerializer.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "game/TeamFlags.h"

namespace {

using Doredazi::Utils::FileSerializer;

const char* kUsage =
    "usage: doredazi save show [FILE]\n"
    "         print a record file as JSON (default: gde.save in the data folder)\n"
    "       doredazi save write FILE --nickname N --id I --team T --index K --season TICKS\n"
    "         write a record file (and FILE + \"temp\" beside it)\n";

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::json Text(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }

std::string RecordJson(const UserDataInfo& d) {
  nlohmann::ordered_json j;
  j["nickname"] = Text(d.nickname);
  j["firebaseUniqueId"] = Text(d.firebaseUniqueId);
  j["teamIconName"] = Text(d.teamIconName);
  j["teamIconIndex"] = d.teamIconIndex;
  j["lastScoreUpdatedOnFirebase"] = d.lastScoreUpdatedOnFirebase;
  j["lastSeasonTime"] = d.lastSeasonTime;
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
      throw std::runtime_error(encrypted.what());
    }
  }
}

int Show(const std::vector<std::string>& args) {
  if (args.size() > 2) throw UsageError("show takes at most one file");
  std::string path = args.size() == 2 ? args[1] : FileSerializer::GetSaveFilePath(true);
  UserDataInfo record;
  try {
    record = ReadAnyRecordFile(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "doredazi save: cannot read %s: %s\n", path.c_str(), e.what());
    return 1;
  }
  std::printf("%s\n", RecordJson(record).c_str());
  return 0;
}

template <typename T>
T Number(const std::string& option, const std::string& text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) throw UsageError("bad number '" + text + "' for " + option);
  return value;
}

UserDataInfo RecordFromOptions(const std::vector<std::string>& args) {
  std::map<std::string, std::string> values;
  for (size_t i = 2; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if (option != "--nickname" && option != "--id" && option != "--team" && option != "--index" && option != "--season")
      throw UsageError("unknown option " + option);
    if (i + 1 >= args.size()) throw UsageError(option + " needs a value");
    values[option] = args[i + 1];
  }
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
  auto index = static_cast<int32_t>(team - TeamFlags::countries().data());
  if (d.teamIconIndex != index)
    throw UsageError("--index " + std::to_string(d.teamIconIndex) + " is not the index of " + team->Name + " (" +
                     std::to_string(index) + ")");
  if (d.lastSeasonTime < 0 || d.lastSeasonTime > engine::DateTime::MaxTicks)
    throw UsageError("--season must be ticks from 0 to " + std::to_string(engine::DateTime::MaxTicks));
  return d;
}

int Write(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[1].rfind("--", 0) == 0) throw UsageError("write needs a file");
  const std::string& path = args[1];
  UserDataInfo record = RecordFromOptions(args);

  std::vector<std::string> errors;
  int listener = engine::Log::AddThreadedListener([&](const std::string& m, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.push_back(m);
  });
  FileSerializer::Save(record, path, SaveKey());
  engine::Log::RemoveListener(listener);

  std::string failure;
  try {
    if (FileSerializer::ReadRecordFile(path, SaveKey()) != record) failure = "the file holds another record";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty() || !errors.empty()) {
    for (const auto& e : errors) std::fprintf(stderr, "doredazi save: %s\n", e.c_str());
    std::fprintf(stderr, "doredazi save: %s was not written%s%s\n", path.c_str(), failure.empty() ? "" : ": ",
                 failure.c_str());
    return 1;
  }
  std::printf("%s\n", RecordJson(record).c_str());
  return 0;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args) {
  try {
    if (!args.empty() && args[0] == "show") return Show(args);
    if (!args.empty() && args[0] == "write") return Write(args);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    throw UsageError(args.empty() ? "save needs show or write" : "unknown save command " + args[0]);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "doredazi save: %s\n%s", e.what(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "doredazi save: %s\n", e.what());
    return 1;
  }
}
