#pragma once

namespace StandardModules::VxFirebase::Cassettes::RecordingText {

// The heads of a recording text's closing lines; the lines before them are records.
inline constexpr const char* kBossRolls = "Boss rolls:";
inline constexpr const char* kBossTargetsV2 = "Boss target nodes v2:";
inline constexpr const char* kPrebossHPs = "Preboss HPs:";

}  // namespace StandardModules::VxFirebase::Cassettes::RecordingText
