/*
 * Fills one side's display each time the component is enabled: the shot marks are emptied first,
 * then flag, name and trophies are read from the player's data or from ProfileController's
 * opponent. UpdatePlayerShot later colours the mark of the round GameController reports. The texts
 * are not refreshed in between, so a profile must be set before OnEnable runs to be shown.
 */
#include "game/versus/PlayerHUD.h"

#include "engine/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/GameController.h"
#include "game/TeamFlags.h"
#include "game/versus/ProfileController.h"

namespace {
constexpr engine::Color kGoal{0, 1, 0, 1}, kMiss{1, 0, 0, 1};

// A flag shows in its own colours; without one the placeholder stays.
void ShowFlag(engine::Image& image, std::shared_ptr<engine::Sprite> flag) {
  if (!flag) return;
  image.setSprite(std::move(flag));
  image.setColor({1, 1, 1, 1});
}

std::shared_ptr<engine::Sprite> TeamFlag(const std::string& team) {
  if (team.empty()) return nullptr;
  return engine::Resources::Load<engine::Sprite>("Country/" + TeamFlags::WcCountry::EscapeDataString(team));
}

void Mark(engine::GameObject* mark, engine::Color colour, float fill) {
  if (!mark) return;
  if (auto* image = mark->GetComponent<engine::Image>()) {
    image->setColor(colour);
    image->setFillAmount(fill);
  }
}
}  // namespace

void PlayerHUD::OnEnable() {
  playerShots = {playerShot1, playerShot2, playerShot3, playerShot4, playerShot5};
  for (auto& mark : playerShots)
    if (mark) ResetSocket(mark.get());
  ProfileController* profiles = ProfileController::Instance.get();
  if (isPlayer) {
    // Without a match controller (a practice scene) the profile's own team.
    if (playerFlag)
      ShowFlag(*playerFlag, GameController::Instance ? GameController::Instance->flagSprite
                                                     : TeamFlag(profiles && profiles->userProfile
                                                                    ? profiles->userProfile->countryIcon
                                                                    : ""));
    if (playerName && profiles && profiles->userProfile) playerName->setText(profiles->userProfile->Nickname());
    if (!playerTrophyCount) return;
    // Reads the stored count rather than userProfile, so it works without a ProfileController;
    // 1000 is used when nothing is stored.
    playerTrophyCount->setText(std::to_string(engine::PlayerPrefs::GetInt("trophies", 1000)));
    return;
  }
  const PlayerProfile* opponent = profiles ? profiles->opponentProfile.get() : nullptr;
  // With no opponent generated yet, flag, name and trophies keep what they had.
  if (!opponent) return;
  if (playerFlag) ShowFlag(*playerFlag, TeamFlag(opponent->countryIcon));
  if (playerName) playerName->setText(opponent->Nickname());
  if (!playerTrophyCount) return;
  playerTrophyCount->setText(std::to_string(opponent->Trophies()));
}

// The mark must not be null: Mark would tolerate it, but SetActive is called on it directly. Fill
// 0 keeps the image empty until UpdatePlayerShot fills it.
void PlayerHUD::ResetSocket(engine::GameObject* mark) {
  Mark(mark, {1, 1, 1, 1}, 0);
  mark->SetActive(true);
}

void PlayerHUD::UpdatePlayerShot(bool isGoal) {
  const int round = GameController::Instance ? GameController::Instance->roundNumber : 0;
  // Rounds count from 0, so 0 to 4 pick a mark and a sixth round (5) is ignored.
  if (round < 0 || round >= static_cast<int>(playerShots.size())) return;
  Mark(playerShots[static_cast<size_t>(round)].get(), isGoal ? kGoal : kMiss, 1);
}
