/*
 * Joins a fixed list of games with the store identifiers from the settings and opens a chosen
 * game's store page. The joined table is built on the first lookup and kept, so later settings
 * changes do not reach it. Opening a page reads one row, tries the store application, falls back
 * to the web page on an exception, and then records the click under the game's name.
 */
#include "engagement/ads/GameLinking.h"

#include <cstdio>

#include "data/analytics/PlayerStat.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/SettingsFile.h"
#include "platform/ViewIntent.h"

namespace {

struct Row {
  GameLinking::Games game;
  const char* appName;
  const char* deepLinkId;
};

// Each Games value needs a row here, because ToGame looks its game up with at(), which throws when
// the key is absent. The appName has three uses: key in the settings section, name in the log and
// name in analytics.
constexpr Row kRows[] = {
    {GameLinking::Games::Tessary, "Tessary", "tessarygames"},
    {GameLinking::Games::Corvane, "Corvane", "corvanecardgames"},
    {GameLinking::Games::Dunmere, "Dunmere", "dunmerecardgames"},
    {GameLinking::Games::Pelloran, "Pelloran", "pellorancardgames"},
    {GameLinking::Games::Fennick, "Fennick", "fennickgames"},
    {GameLinking::Games::Stallow, "Stallow", "stallow"},
    {GameLinking::Games::Kelvara, "Kelvara", "kelvaragames"},
};

// Goes through kRows rather than the settings, so an entry for a game without a row is ignored,
// and a game without an entry still gets a row.
std::map<GameLinking::Games, GameLink> BuildTable() {
  const nlohmann::json catalogue = platform::SettingsFile::Section("gameCatalogue");
  std::map<GameLinking::Games, GameLink> table;
  for (const Row& row : kRows) {
    nlohmann::json entry = catalogue.value(row.appName, nlohmann::json::object());
    // value() gives its default when the key is absent, but returns an entry of the wrong type as
    // it stands, so that case is turned into an empty object here.
    if (!entry.is_object()) entry = nlohmann::json::object();
    std::string appleId, packageId, androidStore, iosStore;
    platform::ReadSetting(entry, "appleId", appleId);
    platform::ReadSetting(entry, "packageId", packageId);
    platform::ReadSetting(entry, "androidStore", androidStore);
    platform::ReadSetting(entry, "iosStore", iosStore);
    // The package id is not kept by itself and survives as the tail of the market link. ListIndex
    // is the enum's number, for example 3 for Pelloran.
    table.emplace(row.game, GameLink(row.appName, appleId, row.deepLinkId, static_cast<int>(row.game), androidStore,
                                     "market://details?id=" + packageId, iosStore));
  }
  return table;
}

}  // namespace

GameLink::GameLink(std::string appName, std::string appleId, std::string iosAppDeepLinkId, int listIndex,
                   std::string androidStore, std::string gPlayStoreLink, std::string iosStore)
    : AppName(std::move(appName)),
      AppleId(std::move(appleId)),
      IOSAppDeepLinkId(std::move(iosAppDeepLinkId)),
      ListIndex(listIndex),
      AndroidStore(std::move(androidStore)),
      GPlayStoreLink(std::move(gPlayStoreLink)),
      IOSStore(std::move(iosStore)) {}

const std::map<GameLinking::Games, GameLink>& GameLinking::AppDict() {
  static const std::map<Games, GameLink> table = BuildTable();
  return table;
}

void GameLinking::ToGame(Games game, const std::string& adType) {
  const GameLink& row = AppDict().at(game);
  engine::Debug::Log("Opening game " + row.AppName);
  try {
    // The fallback depends on this call throwing; a launch that fails without an exception would
    // not reach the web page.
    platform::ViewIntent::StartActivity(row.GPlayStoreLink);
  } catch (const std::exception& e) {
    engine::Debug::Log("Got the following exception while trying to open the game " + row.AppName +
                       " in the Play Store as a popup:");
    engine::Debug::LogException(e);
    engine::Application::OpenURL(row.AndroidStore);
  }
  // Runs after either route, so a click counts the same however the page was opened. False makes
  // the record's type_2 "get" rather than "open".
  Track(row.AppName, false, adType);
}

void GameLinking::Track(const std::string& app, bool installed, const std::string& adType) {
  StandardModule::PlayerStat stat;
  stat.counter = adType;
  stat.type_2 = installed ? "open" : "get";
  stat.game_mode = app;
  stat.SendEvent("AdClick");
}

void GameLinking::HandleTouch(engine::Vector2 position) {
  if (!iOSPopupOpen) return;
  const float height = static_cast<float>(engine::Screen::height());
  char line[160];
  std::snprintf(line, sizeof line, "Handling touch - position is (%.1f, %.1f). Checking if that's > than %g * 0.2",
                static_cast<double>(position.x), static_cast<double>(position.y), static_cast<double>(height));
  engine::Debug::Log(line);
  // The limit is a fifth of the screen height: on a screen 1000 high, a touch at y 201 logs the
  // closing text and one at 200 the other.
  engine::Debug::Log(position.y > 0.2f * height ? "Closing popup" : "Click was close to popup, not closing popup");
}

// Deactivates the panel instead of destroying it, so it can be shown again.
void GameLinking::OnBack() { gameObject()->SetActive(false); }
