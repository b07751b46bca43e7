/*
 * Provides the shipped list of SHA-256 digests as a resource object. Load first registers a JSON
 * reader for the type and then requests the resource; the reader passes the bytes to Parse and
 * turns an exception into an error text and a null pointer.
 */
#include "data/vxfiles/CheckerSums.h"

#include <mutex>

#include "engine/resources/Resources.h"

namespace VxFiles {

CheckerSums CheckerSums::Parse(std::string_view json) { return jsonmap::DeserializeObject<CheckerSums>(json, {}); }

std::shared_ptr<CheckerSums> CheckerSums::Load() {
  static std::once_flag registered;
  // Registration has to precede the Load below; call_once keeps repeated or concurrent calls from
  // registering twice.
  std::call_once(registered, [] {
    engine::Resources::RegisterReader<CheckerSums>(
        "digest list", {".json"}, [](const std::vector<uint8_t>& bytes, std::string, std::string* error) {
          try {
            return std::make_shared<CheckerSums>(Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                                        bytes.size())));
          } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::shared_ptr<CheckerSums>();
          }
        });
  });
  return engine::Resources::Load<CheckerSums>("Data/SumsObjs");
}

}  // namespace VxFiles
