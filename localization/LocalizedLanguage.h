#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "localization/XMLDatabase.h"

namespace engine {
struct FontAsset;
struct Sprite;
struct TextAsset;
}  // namespace engine

namespace Localization {

// One language of the settings asset: its names and code, its seven table
// files, its font and display settings.
struct LocalizedLanguage {
  std::string languageName;  // in English, matched against the system language's name
  bool isLanguageEnabled = true;
  std::string langaugeDisplayName;
  std::string languageCode;  // stored in the preferences
  std::shared_ptr<engine::Sprite> languageFlag;
  std::shared_ptr<engine::TextAsset> localizedTextFile;  // the General table
  std::shared_ptr<engine::TextAsset> SMTextFile;
  bool disableBoldText = false;
  std::shared_ptr<engine::FontAsset> fontAsset;  // none: the component's own font
  std::string sourceFontFileName;
  int32_t fontAtlasSize = 0;
  std::string assetBundleName;
  std::string fontAssetName;
  bool showFontSettings = false, showCustomXMLs = false;
  bool usesAssetBundle = false;
  std::shared_ptr<engine::TextAsset> PISTextFile, TutTextFile, DataTextFile, QuestTextFile, NotesTextFile,
      SpecialEventsTextFile;

  // The file of a table; General's for a value outside 1..6.
  std::shared_ptr<engine::TextAsset> GetTextFile(XMLDatabase table) const;
  void SetTextFile(XMLDatabase table, std::shared_ptr<engine::TextAsset> file);
  bool HasSourceFont() const { return !sourceFontFileName.empty(); }
  // Names, code, flag, the General and SM files, font and boldness; the six
  // further table files stay empty.
  static LocalizedLanguage CopyOf(const LocalizedLanguage& other);
};

}  // namespace Localization
