#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "carried_over/cassettes/CassetteMetadata.h"
#include "carried_over/cassettes/Record.h"

namespace StandardModules::VxFirebase::Cassettes {

// A recorded match: its actions in recording order, its description and the
// boss facts of the recording.
class Cassette {
 public:
  virtual ~Cassette() = default;

  std::vector<Record> records;
  ::StandardModules::VxFirebase::Cassettes::CassetteMetadata CassetteMetadata;
  std::vector<std::string> bossTitlesToRoll;
  std::vector<std::string> bossTargetsV2;
  std::vector<int32_t> prebossHPs;

  // Every record's line, then the boss rolls of the description, the boss
  // targets and the pre-boss hit points, each line ending in "\n".
  std::string GenerateRecordingContent() const;
};

}  // namespace StandardModules::VxFirebase::Cassettes
