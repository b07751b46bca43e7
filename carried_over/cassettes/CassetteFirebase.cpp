/*
 * Picks the database paths for cassettes from the application's mode and version. Paths() runs
 * For() once and keeps the result for the life of the process.
 */
#include "carried_over/cassettes/CassetteFirebase.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Log.h"

namespace StandardModules::VxFirebase::Cassettes {

CassettePaths CassettePaths::For(bool isEditor, bool isBatchMode, const std::string& applicationVersion) {
  CassettePaths paths;
  // An editor in batch mode counts as production; an interactive editor gets "cassettes_dev" for
  // download and upload alike.
  paths.ProdURL = !isEditor || isBatchMode;
  paths.CassetteDownloadPath = paths.ProdURL ? "cassettes" : "cassettes_dev";
  paths.CassetteUploadPath = paths.ProdURL ? "cassettes_user" : "cassettes_dev";
  paths.version = applicationVersion;
  // "1.4.2" becomes "1_4_2", the form CassetteMetadata::version holds, so UserCassetteOutdated can
  // compare the two directly.
  std::replace(paths.version.begin(), paths.version.end(), '.', '_');
  return paths;
}

const CassettePaths& CassetteFirebase::Paths() {
  static const CassettePaths paths = CassettePaths::For(engine::Application::isEditor(),
                                                        engine::Application::isBatchMode(),
                                                        engine::Application::version());
  return paths;
}

CassetteFirebase* CassetteFirebase::Create() {
  engine::Debug::LogError("Could not create a Cassette Finder - Game unspecified!");
  return nullptr;
}

}  // namespace StandardModules::VxFirebase::Cassettes
