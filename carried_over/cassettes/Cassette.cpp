/*
 * Writes a cassette out as the line-based text that CassettePlayer::SetRecording reads back,
 * records first and the three headed lists after them.
 */
#include "carried_over/cassettes/Cassette.h"

#include "carried_over/TextFormat.h"
#include "carried_over/cassettes/RecordingText.h"

namespace StandardModules::VxFirebase::Cassettes {

std::string Cassette::GenerateRecordingContent() const {
  std::string text;
  for (const Record& record : records) text += record.RecordLine() + "\n";
  auto bosses = CassetteMetadata.Bosses();
  // The rolls come from the seven boss fields of the description, not from bossTitlesToRoll, so
  // unset names still leave their six commas.
  text += std::string(RecordingText::kBossRolls) + carried_over::Join({bosses.begin(), bosses.end()}, ",") + "\n";
  text += std::string(RecordingText::kBossTargetsV2) + carried_over::Join(bossTargetsV2, ",") + "\n";
  std::vector<std::string> hps;
  for (int32_t hp : prebossHPs) hps.push_back(std::to_string(hp));
  text += std::string(RecordingText::kPrebossHPs) + carried_over::Join(hps, ",") + "\n";
  return text;
}

}  // namespace StandardModules::VxFirebase::Cassettes
