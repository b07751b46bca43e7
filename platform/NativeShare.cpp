/*
 * Records each share request in a process-wide list, logs it and, where the desktop may be used,
 * opens the folder that holds the file.
 */
#include "platform/NativeShare.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"

namespace platform {

namespace {
std::vector<NativeShare::Request>& Requests() {
  static std::vector<NativeShare::Request> requests;
  return requests;
}
}  // namespace

void NativeShare::Share(const Request& request) {
  Requests().push_back(request);
  engine::Debug::Log("Share \"" + request.subject + "\" (" + request.title + "): " + request.text + " [" +
                     request.file + ", " + request.mimeType + "]");
  const std::filesystem::path file(request.file);
  // An empty or relative path opens nothing. For /tmp/shots/a.png the folder opened is /tmp/shots.
  if (engine::Application::Facts().openUrlsOnDesktop && file.is_absolute())
    engine::Application::OpenOnDesktop(file.parent_path().string());
}

// Refers to the live list, so later shares show up in it and Reset empties it.
const std::vector<NativeShare::Request>& NativeShare::Shared() { return Requests(); }

void NativeShare::Reset() { Requests().clear(); }

}  // namespace platform
