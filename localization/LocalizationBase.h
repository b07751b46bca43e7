#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "localization/LocalizedLanguage.h"
#include "localization/XMLDatabase.h"

namespace Localization {

class LocalizedText;
class LocalizedTMPro;
class LocalizedTextMesh;

// A text's localization settings and state, held by its component (one of
// the three kinds, reached through the back reference that is set): its
// key, extra keys with their scene texts, format values read back from the
// text shown, random keys, case and punctuation, extra tables.
class LocalizationBase {
 public:
  struct Tag {
    std::string tag;
    std::optional<std::string> defaultText;  // the scene text; after set-up without its placeholders
    bool show = false;
  };

  static constexpr const char* SKIP_TRANSLATION = "skipTranslation";

  bool LocalizationEnabled = false;
  bool LocalizationIgnored = false;
  bool showLocalization = true;
  std::string lastText;  // shown after the last localization
  std::string txtTag;    // the key; empty when there is none
  bool isVersionText = false;
  bool showFormattedValues = false;
  std::vector<std::string> formattedValues;
  bool formatValuesSetManually = false;
  std::vector<std::optional<std::string>> formatSplitters;
  bool showAdditionalTags = false;
  std::vector<Tag> additionalTags;
  bool showExtras = false;
  bool forceUppercase = false;
  bool forceLowercase = false;
  std::string punctuation;
  bool formatOnEnable = false;
  bool alwaysLocalizeOnSet = false;
  bool showRandomTags = false;
  std::vector<std::string> randomTxtTags;
  std::vector<XMLDatabase> additionalDBs;  // searched before General
  engine::Ref<LocalizedText> textComponent;
  engine::Ref<LocalizedTMPro> tmProComponent;
  engine::Ref<LocalizedTextMesh> meshComponent;
  engine::Ref<engine::GameObject> go;
  bool initialized = false;

  bool LocalizationActive() const { return LocalizationEnabled && !LocalizationIgnored; }
  void SetTxtTag(const std::string& tag) { txtTag = tag; }
  void EnableManually();
  void IgnoreManually();
  void SetAsText(LocalizedText* component);
  void SetAsTMPro(LocalizedTMPro* component);
  void SetAsTextMesh(LocalizedTextMesh* component);

  void Init(const std::string& text);
  bool HasAdditionalTag(const std::string& key) const;
  // Each extra tag's scene text with its placeholders cut out (ten cuts for
  // all tags together).
  void SetupFormatSplitters();
  void OnLocalizationInitialized(std::shared_ptr<LocalizedLanguage> language, bool supported);
  void OnLanguageChanged(std::shared_ptr<LocalizedLanguage> language);
  void LocalizeContent();
  bool LocalizationBlocked();
  void DoLocalize();
  // The case and value arguments are not read: the record's fields decide.
  void SetTextWithTag(const std::string& tag, bool upper, bool lower);
  void SetFormattedTextWithTag(const std::string& tag, const std::vector<std::string>& values, bool upper,
                               bool lower);
  std::string GetTextValue() const;
  void SetTextValue(const std::string& text);
  void Localize();
  void LocalizeWithoutFormatting();
  void GetFormatValue(const std::string& text);
  void CheckSkipTranslation(const std::string& text, const Tag* found);
  std::vector<std::string> GetTags() const;
  void SetFormatValues(const std::vector<std::string>& values);
};

}  // namespace Localization
