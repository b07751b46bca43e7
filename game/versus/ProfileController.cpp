/*
 * Keeps the player's profile and draws computer opponents from the names and teams left over.
 * Awake publishes Instance, then Start fills both lists and calls SetUserProfile, which loads the
 * profile or has a form create a guest; either way Reserve takes the player's entries out.
 * GenerateOpponent needs the lists filled, so it belongs after Start: from an empty list it draws
 * an empty string.
 */
#include "game/versus/ProfileController.h"

#include <algorithm>
#include <cmath>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/TeamFlags.h"
#include "game/versus/OpponentNames.h"
#include "game/versus/PlayerProfileForm.h"

using engine::PlayerPrefs;

engine::Ref<ProfileController> ProfileController::Instance;

namespace {
void RemoveFirst(std::vector<std::string>& list, const std::string& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

const std::string& Draw(const std::vector<std::string>& list) {
  static const std::string none;
  if (list.empty()) return none;
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void ProfileController::Awake() { Instance = this; }

void ProfileController::OnDestroy() {
  // A newer controller may have replaced Instance, so it is cleared only if it still points here.
  if (Instance.get() == this) Instance.reset();
}

void ProfileController::Start() {
  // This is a copy, because Reserve erases from it while the shared list must stay whole.
  names = OpponentNames();
  countries.clear();
  for (const auto& team : TeamFlags::countries()) countries.push_back(team.Name);
  SetUserProfile();
}

void ProfileController::SetUserProfile() {
  if (PlayerPrefs::GetInt("userProfileSet") != 1) {
    engine::GameObject* form = PlayerProfileForm ? PlayerProfileForm() : nullptr;
    if (!form) form = engine::GameObject::Create("PlayerProfileForm");
    // The leading :: picks the component class, because the member PlayerProfileForm hides that
    // name here.
    auto* component = form->GetComponent<::PlayerProfileForm>();
    if (!component) component = form->AddComponent<::PlayerProfileForm>();
    // The form reaches this controller through Instance, set in Awake, and has filled userProfile
    // by the time it returns.
    component->SkipProfileCreation();
    return;
  }
  userProfile = LoadPlayerProfile();
  Reserve(userProfile->nickname, userProfile->countryIcon);
}

std::shared_ptr<PlayerProfile> ProfileController::LoadPlayerProfile() const {
  return std::make_shared<PlayerProfile>(PlayerPrefs::GetString("nickname"), PlayerPrefs::GetString("Team"),
                                         PlayerPrefs::GetInt("trophies"), true, PlayerPrefs::GetInt("winCount"));
}

void ProfileController::Reserve(const std::string& nickname, const std::string& country) {
  RemoveFirst(names, nickname);
  RemoveFirst(countries, country);
}

void ProfileController::GenerateOpponent() {
  const std::string nickname = Draw(names);
  const std::string country = Draw(countries);
  const int32_t base = userProfile ? userProfile->Trophies() : 1000;
  const float r = engine::Random::Range(-15.0f, 15.0f);
  // With a base of 1000, r = 3.7 floors to 3 and gives 997, and r = -3.2 floors to -4 and gives
  // 1004, so the result stays within 15 of the base. The drawn name and team stay in the lists and
  // can come up again.
  opponentProfile =
      std::make_shared<PlayerProfile>(nickname, country, base - static_cast<int32_t>(std::floor(r)), false, 0);
}
