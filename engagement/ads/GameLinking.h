#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/math/Vector.h"

// One of the maker's games with its store identifiers.
struct GameLink {
  GameLink(std::string appName, std::string appleId, std::string iosAppDeepLinkId, int listIndex,
           std::string androidStore, std::string gPlayStoreLink, std::string iosStore);
  std::string AppName;           // also the analytics name
  std::string AppleId;           // the numeric iOS store id
  std::string IOSAppDeepLinkId;  // the game's key
  int ListIndex;                 // its Games value
  std::string AndroidStore;      // the web store page on Android
  std::string GPlayStoreLink;    // "market://details?id=" + the package id
  std::string IOSStore;          // the web store page on iOS
};

// The maker's games (this one included), opening a game's store page, and
// the cross-promotion panel's buttons. The store identifiers are the
// settings file's "gameCatalogue".
class GameLinking : public engine::Behaviour {
 public:
  enum class Games { Tessary = 0, Corvane = 1, Dunmere = 2, Pelloran = 3, Fennick = 4, Stallow = 5, Kelvara = 6 };

  static inline bool iOSPopupOpen = false;
  static const std::map<Games, GameLink>& AppDict();

  // The store application on the game's page, else its web page; either way
  // one "AdClick" with `adType` as its counter.
  static void ToGame(Games game, const std::string& adType);
  // Only logs, and only while the iOS pop-up is open.
  static void HandleTouch(engine::Vector2 position);

  // The panel's buttons.
  void ToTessary() { ToGame(Games::Tessary, "xpromo"); }
  void ToCorvane() { ToGame(Games::Corvane, "xpromo"); }
  void ToDunmere() { ToGame(Games::Dunmere, "xpromo"); }
  void ToPelloran() { ToGame(Games::Pelloran, "xpromo"); }
  void OnBack();

 private:
  static void Track(const std::string& app, bool installed, const std::string& adType);
};
