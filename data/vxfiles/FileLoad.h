#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/FileType.h"

namespace engine {
struct TextAsset;
}

namespace VxFiles {

// Loads of the framework's store. A failure gives nothing with `success`
// cleared, is logged and reported, and locks the type against saving, so
// that a file it could not read is never overwritten.
class FileLoad {
 public:
  static std::optional<std::string> LoadEncrypted(Constants::FileType fileType, const std::string& saveFilePath,
                                                  bool& success);
  // The queued text of the type if there is one, else its file.
  static std::optional<std::string> LoadString(Constants::FileType file, bool& success);
  // As LoadString, through the earlier formats: an Early 2021 text file is
  // stored again as March 2022, a March 2022 file is read as such, anything
  // else in the current format. The Early 2021 path of Save is
  // "gamedata.save", the game's earlier record file: it is left alone.
  static std::optional<std::string> LoadStringWithLegacyChecks(Constants::FileType file, bool& success);
  static std::optional<std::string> LoadString(Constants::FileType file, const std::string& saveFilePath,
                                               bool& success, const std::optional<std::string>& early2021FilePath);

  // A shipped text resource whose digest must be in the shipped list
  // "Data/SumsObjs" (when there is one); a tampered resource is reported
  // and ends the application.
  static std::shared_ptr<engine::TextAsset> LoadResourceFile(const std::string& filePath);
};

}  // namespace VxFiles
