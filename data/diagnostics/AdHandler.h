#pragma once
#include "platform/HangWatchdog.h"

namespace StandardModule {

// Watches for hangs only while an ad shows. Nothing uses it yet.
class AdHandler {
 public:
  static void ShowAd() { platform::HangWatchdog::Start(); }
  static void FinalizeAdSequence() { platform::HangWatchdog::Stop(); }
};

}  // namespace StandardModule
