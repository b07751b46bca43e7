#include "data/diagnostics/PreemptANRs.h"

#include "data/AndroidANRInfo.h"
#include "data/diagnostics/FirebaseLog.h"
#include "engine/Log.h"
#include "platform/HangWatchdog.h"

namespace StandardModule {

using platform::HangWatchdog;

void PreemptANRs::Start() {
  HangWatchdog::Create();
  HangWatchdog::Start();
}

void PreemptANRs::Update() {
  HangWatchdog::Beat();
  // The watchdog's own text only says that there was a hang.
  if (HangWatchdog::GetReport().empty()) return;
  engine::Debug::LogError("ANR reported");
  standardmodules::VxFirebase::FirebaseLog::Error("ANR found: " + AndroidANRInfo::Instance().GetReport());
  HangWatchdog::ReportSent();
}

// A watchdog left watching would take the end of the frames for a hang.
void PreemptANRs::OnDestroy() { HangWatchdog::Stop(); }

void PreemptANRs::OnTestButtonClicked() {
  HangWatchdog::Start();
  HangWatchdog::GenerateHangOnMainThreadTest();
}

}  // namespace StandardModule
