#pragma once
#include <string>
#include <vector>

namespace platform {

// Stand-in for the system share sheet: each share is recorded (for the front
// end and tests) and logged; on a desktop that opens links
// (`openUrlsOnDesktop`) the shared file's folder opens in the file manager.
class NativeShare {
 public:
  struct Request {
    std::string subject, title, text;
    std::string file;  // an absolute path
    std::string mimeType;
  };

  static void Share(const Request& request);
  static const std::vector<Request>& Shared();
  static void Reset();
};

}  // namespace platform
