// Feeds arbitrary bytes to the local-notification service as its stored
// schedule, as a start of the game reads it: a damaged file is set aside,
// the lists stay within their bounds, and the service still schedules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzEngine.h"
#include "platform/notifications/NotificationCenter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::notifications::NotificationCenter;
  FuzzEngine();
  static const std::filesystem::path file =
      std::filesystem::path(engine::Application::persistentDataPath()) / NotificationCenter::FileName;
  NotificationCenter::Reload();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  NotificationCenter& center = NotificationCenter::Instance();
  if (center.Scheduled().size() > NotificationCenter::MaxScheduled ||
      center.Displayed().size() > NotificationCenter::MaxDisplayed ||
      center.GetNotificationChannels().size() > NotificationCenter::MaxChannels)
    std::abort();
  platform::notifications::Notification later;
  later.FireTime = engine::DateTime::Now().AddDays(1);
  center.SendNotification(later, "fuzz");
  std::filesystem::remove(file.string() + ".damaged-1");
  return 0;
}
