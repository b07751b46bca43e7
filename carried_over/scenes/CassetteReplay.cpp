/*
 * Plays a recording back on the screen against a clock of waves. Load replaces the player and
 * restarts the clock; Update advances it, plays the records that have come due and begins the next
 * wave when the fixed length is over, and Show copies the state to whichever texts are set. Played
 * records leave the player's list, so an empty list means the replay is finished and Update stays
 * idle until the next Load.
 */
#include "carried_over/scenes/CassetteReplay.h"

#include <cstdio>

#include "carried_over/TextFormat.h"
#include "carried_over/cassettes/CassetteController.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

namespace carried_over::scenes {

using namespace StandardModules::VxFirebase::Cassettes;

// A player whose actions are logged as the base player does and kept for the screen.
class CassetteReplay::ShowingPlayer : public CassettePlayer {
 public:
  std::vector<std::string> played;
  void PlayAction(const std::string& action) override {
    CassettePlayer::PlayAction(action);
    played.push_back(action);
  }
};

void CassetteReplay::Load(const std::string& recording, const CassetteMetadata& metadata) {
  player_.reset();  // the new player is the instance, not a second one
  player_ = std::make_shared<ShowingPlayer>();
  player_->Init();
  player_->SetMetadata(metadata);
  player_->SetRecording(recording);
  wave = 1;
  waveTime = 0;
  Show();
}

void CassetteReplay::Update() {
  if (!player_ || player_->records.empty()) return;
  waveTime += engine::Time::deltaTime();
  // Every record due by now, at its own recorded time, as a match's clock would ask.
  while (!player_->records.empty()) {
    const Record& next = player_->records.front();
    // At 0.6 s into wave 2 a record for wave 2 at 0.5 s is due and one at 2 s waits. Anything left
    // from wave 1 is due whatever its time, so a record timed beyond the wave's length is still
    // played.
    if (next.wave < wave || (next.wave == wave && next.timeSinceWaveStart <= waveTime)) {
      player_->PlayActionsAtTime(next.wave, next.timeSinceWaveStart);  // takes at least this record
    } else {
      break;
    }
  }
  if (waveTime >= kWaveSeconds) {
    ++wave;
    waveTime = 0;
  }
  // Reached once for each Load, since later updates return at the top when no records are left.
  if (player_->records.empty()) player_->SetShutdownReason(ShutdownCode::NoRecordsLeft);
  Show();
}

CassettePlayer* CassetteReplay::player() const { return player_.get(); }

void CassetteReplay::OnDestroy() { player_.reset(); }

const std::vector<std::string>& CassetteReplay::played() const {
  // Gives callers a list to refer to while there is no player. The other list belongs to the
  // player, so a reference to it must not be kept across Load or OnDestroy.
  static const std::vector<std::string> none;
  return player_ ? player_->played : none;
}

void CassetteReplay::Show() {
  if (!player_) return;
  char clock[64];
  std::snprintf(clock, sizeof clock, "Wave %d  -  %.1f s", static_cast<int>(wave), static_cast<double>(waveTime));
  if (clockText) clockText->setText(player_->records.empty() ? "Replay finished" : clock);
  // Keeps the last eight actions: with 11 played it starts at index 3, and with fewer than eight
  // it takes them all.
  std::vector<std::string> last(played().end() - static_cast<std::ptrdiff_t>(std::min<size_t>(played().size(), 8)),
                                played().end());
  if (playedText) playedText->setText(last.empty() ? "(nothing played yet)" : Join(last, "\n"));
  if (leftText) leftText->setText(std::to_string(player_->records.size()) + " actions left");
  if (descriptionText) descriptionText->setText(player_->CassetteMetadata.ToString());
  auto* controller = engine::FindObjectOfType<CassetteController>();
  if (configText && controller && controller->userCassetteConfig)
    configText->setText("Configuration: " + controller->userCassetteConfig->ToString());
}

}  // namespace carried_over::scenes
