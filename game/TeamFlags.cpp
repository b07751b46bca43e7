/*
 * Builds the table of teams once, on first use, and searches it from the front by exact name.
 * GetWcCountry hands out pointers into that one vector, so adding or removing entries would leave
 * them dangling, and reordering would change the meaning of stored indexes.
 */
#include "game/TeamFlags.h"

namespace {

std::vector<TeamFlags::WcCountry> BuildTeams() {
  struct Entry {
    const char* name;
    const char* code;
  };
  static const Entry entries[] = {
      {"Argentina", "AR"},    {"Australia", "AU"},    {"Belgium", "BE"},      {"Brazil", "BR"},
      {"Canada", "CA"},       {"Colombia", "CO"},     {"Costa Rica", "CR"},   {"Croatia", "HR"},
      {"Denmark", "DK"},      {"Ecuador", "EC"},      {"Egypt", "EG"},        {"England", "GB"},
      {"France", "FR"},       {"Germany", "DE"},      {"Ghana", "GH"},        {"Iceland", "IS"},
      {"India", "IN"},        {"Iran", "IR"},         {"Japan", "JP"},        {"Mexico", "MX"},
      {"Morocco", "MA"},      {"Netherlands", "NL"},  {"Nigeria", "NG"},      {"Panama", "PA"},
      {"Peru", "PE"},         {"Poland", "PL"},       {"Portugal", "PT"},     {"Qatar", "QA"},
      {"Russia", "RU"},       {"Saudi Arabia", "SA"}, {"Senegal", "SN"},      {"Serbia", "RS"},
      {"South Africa", "ZA"}, {"South Korea", "KR"},  {"Spain", "ES"},        {"Sweden", "SE"},
      {"Switzerland", "CH"},  {"Tunisia", "TN"},      {"Turkey", "TR"},       {"UAE", "AE"},
      {"Uruguay", "UY"},      {"USA", "US"},          {"Vietnam", "VN"},
  };
  std::vector<TeamFlags::WcCountry> teams;
  // The localization key is derived from the code: "KR" gives "txtTeamKR".
  for (const auto& e : entries) teams.emplace_back(e.name, e.code, std::string("txtTeam") + e.code);
  // Wales has an empty code, so its key is spelled out from the name. It comes last, at index 43.
  teams.emplace_back("Wales", "", "txtTeamWales");
  return teams;
}

}  // namespace

std::vector<TeamFlags::WcCountry>& TeamFlags::countries() {
  static std::vector<WcCountry> teams = BuildTeams();
  return teams;
}

TeamFlags::WcCountry* TeamFlags::GetWcCountry(const std::string& name) {
  for (auto& team : countries())
    if (team.Name == name) return &team;
  return nullptr;
}

// An unknown name gives 0, which is also the index of Argentina; use GetWcCountry to tell the two
// apart.
int TeamFlags::GetTeamIndex(const std::string& name) {
  const auto& teams = countries();
  for (size_t i = 0; i < teams.size(); ++i)
    if (teams[i].Name == name) return static_cast<int>(i);
  return 0;
}
