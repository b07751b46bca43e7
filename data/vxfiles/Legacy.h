#pragma once
#include <optional>
#include <string>

#include "data/FileType.h"

namespace VxFiles {

// The store's two earlier formats: "Early 2021" (plain: the JSON text of a
// text file type, or a plain object stream in "gamedata.save") and "March
// 2022" (an object stream in the cipher; for a text file type its root is
// the JSON text). A file migrates Early 2021 -> March 2022 -> current, and
// an earlier file goes only once its replacement is written and reads back
// the same; where both have one path, the atomic replace is the delete.
// Objects are the root text (std::string) or the player's record
// (UserDataInfo); earlier object files hold the record.
class Legacy {
 public:
  static std::string GetEarly2021FilePath(Constants::FileType file, bool includePersistentDataPath);
  static std::string GetEarly2021GamePath();
  static std::string GetEarly2021FileSavePath();

  // An Early 2021 text file, stored again as March 2022 at `saveFilePath`;
  // the empty text with `success` cleared when it cannot be read.
  static std::string LoadThenDeleteEarly2021(Constants::FileType file, const std::string& saveFilePath,
                                             const std::string& preEncryptionFilePath, bool& success);
  // A March 2022 text file, without a report when there is none.
  static std::optional<std::string> LoadMarch2022DataAsString(Constants::FileType file,
                                                              const std::string& saveFilePath, bool& success);
  // Unless `quietFail`, a failure is reported and locks the type; a success
  // unlocks it.
  template <class T>
  static std::optional<T> LoadEncryptedMarch2022(Constants::FileType fileType, const std::string& saveFilePath,
                                                 bool& success, bool quietFail);
  template <class T>
  static void SaveEncryptedMarch2022(Constants::FileType fileType, const T& data, const std::string& saveFilePath);

  // The record: from the Early 2021 object file when one is given and
  // exists (stored again as March 2022 at `saveFilePath`), otherwise from
  // the March 2022 file.
  template <class T>
  static std::optional<T> LoadObject();
  template <class T>
  static std::optional<T> LoadObject(const std::string& saveFilePath,
                                     const std::optional<std::string>& unencryptedFilePath);
  // The Early 2021 object file, stored again as the March 2022 record file
  // before it is deleted.
  template <class T>
  static std::optional<T> LoadThenDeleteEarly2021(const std::string& unencryptedFilePath);

 private:
  template <class T>
  static std::optional<T> MigrateEarly2021Object(const std::string& unencryptedFilePath,
                                                 const std::string& saveFilePath);
};

}  // namespace VxFiles
