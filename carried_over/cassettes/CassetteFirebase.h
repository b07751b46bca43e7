#pragma once
#include <string>

#include "engine/Component.h"

namespace StandardModules::VxFirebase::Cassettes {

// Where cassettes live in the realtime database.
struct CassettePaths {
  bool ProdURL = true;  // false only inside the editor outside batch mode
  std::string CassetteUserPath = "cassettes_user";
  std::string RecordingUserPath = "recordings";
  std::string RecordingDownloadPath = "recordings";
  std::string RecordingUploadPath = "recordings";
  std::string CassetteDownloadPath;
  std::string CassetteUploadPath;
  std::string version;  // the application version with '_' for '.'

  static CassettePaths For(bool isEditor, bool isBatchMode, const std::string& applicationVersion);
};

// The finder that queries the database for cassettes. A game brings its
// own; here its creation only logs an error, and there is never an instance.
class CassetteFirebase : public engine::Behaviour {
 public:
  // Fixed on first use, from the application facts of that moment.
  static const CassettePaths& Paths();
  static CassetteFirebase* Create();
  static CassetteFirebase* Instance() { return nullptr; }

  bool FetchingMetadata = false;
  virtual std::string GetCassetteMetadataPath() { return "metadata"; }
};

}  // namespace StandardModules::VxFirebase::Cassettes
