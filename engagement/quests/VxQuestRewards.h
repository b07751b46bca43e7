#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace StandardModules::Social_Platform_Plugin::Scripts {
class VxAchievement;
}

namespace StandardModules::VxQuestRewards {

enum class RewardCategory { background = 0, tileset = 1, CardFace = 2, CardBack = 3 };
inline constexpr RewardCategory kRewardCategories[] = {RewardCategory::background, RewardCategory::tileset,
                                                       RewardCategory::CardFace, RewardCategory::CardBack};
std::string RewardCategoryName(RewardCategory category);

// One cosmetic reward of the catalogue; its id is its position there.
struct Reward {
  int ID = 0;
  RewardCategory Category = RewardCategory::background;
  int Cost = 0;  // stars needed
  std::string TexturePath;

  // The balance reaches the cost.
  bool IsAffordable() const;
  // Activates it through the application's quest rewards.
  void Activate() const;
  std::string ToString() const;
};

// A star balance that completed achievements raise, and a catalogue of
// rewards that unlock as the balance reaches their cost; one reward per
// category is the selected one, applied by the game's action for it.
class VxQuestRewards {
 public:
  static constexpr int StarsPerAchievement = 3;

  std::optional<std::vector<Reward>> Rewards;  // from the resource; absent until loaded
  std::optional<std::map<int, std::function<void(const Reward&)>>> RewardActivators;
  std::optional<std::map<int, std::function<void(int)>>> StarChangeListeners;  // nothing uses it

  // Reads the catalogue "VxQuestRewards" and queues the activation of each
  // category's selection for a later frame.
  void Load();
  int GetStars() const;
  void SetStars(int value);
  // Three stars, once per achievement.
  void Award(const Social_Platform_Plugin::Scripts::VxAchievement& achievement);
  void Activate(const Reward& reward);
  int GetSelectedRewardID(RewardCategory category) const;
  void SetSelectedRewardID(RewardCategory category, int id);

  // Parses a catalogue text; throws std::runtime_error when it is not one.
  static std::vector<Reward> ParseCatalogue(const std::string& json);

 private:
  void ActivateSelections();
};

}  // namespace StandardModules::VxQuestRewards
