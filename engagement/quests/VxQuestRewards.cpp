/*
 * Keeps a star balance and one selected reward per category in PlayerPrefs, and reads the reward
 * catalogue from a JSON resource. Load parses the catalogue, creates an empty activator table and
 * queues ActivateSelections; the game fills the table in between. Award raises the balance through
 * SetStars, which announces the rewards newly within reach. Activate stores the selection and then
 * runs the game's action. A reward's ID serves both as key in the activator table and as position
 * in the catalogue, so the two must agree.
 */
#include "engagement/quests/VxQuestRewards.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/MainThreadDispatcher.h"
#include "engagement/AppEngagement.h"
#include "engagement/achievements/VxAchievement.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace StandardModules::VxQuestRewards {
namespace {

using engine::PlayerPrefs;

const char* kStarsKey = "VxQuestRewards_Stars";

std::string SelectedKey(RewardCategory category) {
  // The category name is part of the stored key, so renaming a category loses the player's
  // selection for it.
  return "VxQuestRewards_SelectedRewardID_" + RewardCategoryName(category);
}

// Takes a number from 0 to 3 or an exact, case-sensitive name: 2 and "CardFace" give the same
// category, while 4, "cardface" and null throw.
RewardCategory ReadCategory(const nlohmann::json& token) {
  if (token.is_number_integer()) {
    int value = token.get<int>();
    if (value >= 0 && value <= 3) return static_cast<RewardCategory>(value);
  } else if (token.is_string()) {
    for (RewardCategory category : kRewardCategories)
      if (token.get<std::string>() == RewardCategoryName(category)) return category;
  }
  throw std::runtime_error("not a reward category: " + token.dump());
}

int ReadInt(const nlohmann::json& entry, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end() || it->is_null()) return 0;
  if (!it->is_number_integer()) throw std::runtime_error(std::string(name) + " is not a whole number: " + it->dump());
  // Read as 64 bits so the range check comes before narrowing: 2147483648 throws instead of
  // wrapping to a negative int.
  int64_t value = it->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) throw std::runtime_error(std::string(name) + " is out of range");
  return static_cast<int>(value);
}

}  // namespace

std::string RewardCategoryName(RewardCategory category) {
  switch (category) {
    case RewardCategory::background:
      return "background";
    case RewardCategory::tileset:
      return "tileset";
    case RewardCategory::CardFace:
      return "CardFace";
    case RewardCategory::CardBack:
      return "CardBack";
  }
  return std::to_string(static_cast<int>(category));
}

bool Reward::IsAffordable() const { return AppEngagement::Get().vxQuestRewards.GetStars() >= Cost; }

void Reward::Activate() const { AppEngagement::Get().vxQuestRewards.Activate(*this); }

std::string Reward::ToString() const {
  return "ID: " + std::to_string(ID) + ", Category: " + RewardCategoryName(Category) +
         ", Cost: " + std::to_string(Cost);
}

std::vector<Reward> VxQuestRewards::ParseCatalogue(const std::string& json) {
  // With exceptions off, malformed text gives a discarded value, so bad syntax and a wrong
  // top-level type end in the same error.
  nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_array()) throw std::runtime_error("the catalogue is not a JSON array");
  std::vector<Reward> rewards;
  for (const auto& entry : document) {
    if (!entry.is_object()) throw std::runtime_error("a reward is not a JSON object: " + entry.dump());
    Reward reward;
    reward.ID = ReadInt(entry, "ID");
    // A missing category keeps background, but a null one throws; ReadInt reads a missing or null
    // number as 0.
    if (auto it = entry.find("Category"); it != entry.end()) reward.Category = ReadCategory(*it);
    reward.Cost = ReadInt(entry, "Cost");
    if (auto it = entry.find("TexturePath"); it != entry.end() && it->is_string())
      reward.TexturePath = it->get<std::string>();
    rewards.push_back(std::move(reward));
  }
  return rewards;
}

void VxQuestRewards::Load() {
  auto resource = engine::Resources::Load<engine::TextAsset>("VxQuestRewards");
  if (!resource) return;
  try {
    // ParseCatalogue throws before the assignment, so one bad entry rejects the whole catalogue
    // and Rewards keeps its earlier value.
    Rewards = ParseCatalogue(resource->text);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The quest-reward catalogue could not be read: ") + e.what());
    return;
  }
  // Replaces any existing table with an empty one, so activators must be registered after Load.
  RewardActivators.emplace();
  StarChangeListeners.emplace();
  // A later frame: the game registers its activators first.
  standardmodules::Utils::MainThreadDispatcher::Enqueue([this] { ActivateSelections(); });
}

void VxQuestRewards::ActivateSelections() {
  if (!Rewards) return;
  for (RewardCategory category : kRewardCategories) {
    // A fallback is activated like a stored choice, and Activate then stores it.
    int position = GetSelectedRewardID(category);
    // A stored id past the end, or of another category, selects nothing.
    if (position < 0 || position >= static_cast<int>(Rewards->size())) continue;
    const Reward& reward = (*Rewards)[static_cast<size_t>(position)];
    if (reward.Category == category) Activate(reward);
  }
}

int VxQuestRewards::GetStars() const { return PlayerPrefs::GetInt(kStarsKey, 0); }

void VxQuestRewards::SetStars(int value) {
  const int stored = GetStars();
  if (Rewards)
    for (const Reward& reward : *Rewards) {
      // Passes only a reward whose cost the balance crosses now: going from 3 to 6 announces a
      // cost of 5 or 6, but not 3 or 7.
      if (stored >= reward.Cost || value < reward.Cost) continue;
      engine::Debug::Log("Unlocked reward " + reward.ToString());
      if (auto* toaster = AppEngagement::Get().achievementToaster.get())
        toaster->Send("Unlocked a new " + RewardCategoryName(reward.Category) + " collection item!", -1);
    }
  PlayerPrefs::SetInt(kStarsKey, value);
}

void VxQuestRewards::Award(const Social_Platform_Plugin::Scripts::VxAchievement& achievement) {
  const std::string grantedKey = "VxQuestRewards_Granted_" + achievement.ID();
  if (PlayerPrefs::GetInt(grantedKey, 0) == 1) return;
  SetStars(GetStars() + StarsPerAchievement);
  PlayerPrefs::SetInt(grantedKey, 1);
  engine::Debug::Log("Added " + std::to_string(StarsPerAchievement) + " stars for " + achievement.CanonicalName);
}

void VxQuestRewards::Activate(const Reward& reward) {
  if (!RewardActivators || !RewardActivators->count(reward.ID)) {
    engine::Debug::LogError("No activator for reward " + reward.ToString() +
                            ". Add one in the game's VxGameManager void start() override!");
    return;
  }
  engine::Debug::Log("Activating reward " + reward.ToString());
  // Stored before the action runs, so the action already sees the new selection.
  SetSelectedRewardID(reward.Category, reward.ID);
  auto action = RewardActivators->at(reward.ID);  // the action may change the table
  if (action) action(reward);
}

int VxQuestRewards::GetSelectedRewardID(RewardCategory category) const {
  // Without a free reward of its own, a category selects nothing (-1): a
  // default position 0 could name a reward of another category.
  int fallback = -1;
  // With a free background at 0, a tileset costing 5 at 1 and a free tileset at 2, the tileset
  // fallback is 2.
  if (Rewards)
    for (size_t i = 0; i < Rewards->size(); ++i)
      if ((*Rewards)[i].Category == category && (*Rewards)[i].Cost == 0) {
        fallback = static_cast<int>(i);
        break;
      }
  return PlayerPrefs::GetInt(SelectedKey(category), fallback);
}

void VxQuestRewards::SetSelectedRewardID(RewardCategory category, int id) {
  PlayerPrefs::SetInt(SelectedKey(category), id);
}

}  // namespace StandardModules::VxQuestRewards
