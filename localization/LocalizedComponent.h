#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "localization/LocalizationBase.h"
#include "localization/LocalizationManager.h"
#include "localization/TextFormat.h"

namespace Localization {

// What the three localized text kinds share over their engine text `Base`;
// `Self` supplies the kind's back reference and font handling.
template <class Base, class Self>
class LocalizedComponent : public Base {
 public:
  LocalizationBase localization;
  bool setFromLocalization = false;  // the localization itself is writing the text

  LocalizedComponent() = default;
  // A text shown through `key`; `sceneText` is what the scene places in it:
  // the English text, with {0} where code writes a value.
  LocalizedComponent(const std::string& key, const std::string& sceneText) {
    localization.txtTag = key;
    localization.LocalizationEnabled = !key.empty();
    // As the scene editor keeps it: the key's scene text is known before the
    // first enabling, whatever code writes into the text meanwhile.
    localization.additionalTags.push_back({key, sceneText, false});
    Base::setText(sceneText);
  }

  std::string text() const override { return Base::text(); }
  // A text written by others: localized again when it is no longer the
  // localization's own.
  void setText(const std::string& value) override {
    Base::setText(value);
    LocalizationBase& l = localization;
    if (!l.LocalizationActive()) return;
    if (l.alwaysLocalizeOnSet) self().BindRecord();
    if (!setFromLocalization && value != l.lastText && (!l.lastText.empty() || l.alwaysLocalizeOnSet)) l.Localize();
  }
  // Writes without a localization following.
  void SetText(const std::string& value) {
    setFromLocalization = true;
    Base::setText(value);
    setFromLocalization = false;
  }

  // The scene text of the extra tag with that key, else the text shown.
  std::string GetDefaultText(const std::string& tag) const {
    for (const auto& t : localization.additionalTags)
      if (t.tag == tag && t.defaultText) return *t.defaultText;
    return text();
  }
  void SetTxtTag(const std::string& tag) { localization.SetTxtTag(tag); }
  void EnableManually() { localization.EnableManually(); }
  void SetFormatValues(const std::vector<std::string>& values) { localization.SetFormatValues(values); }
  std::vector<std::string> GetTags() const { return localization.GetTags(); }
  void Localize() { localization.Localize(); }
  // The table is searched from now on.
  void Localize(XMLDatabase db) {
    if (db != XMLDatabase::General) localization.additionalDBs.push_back(db);
    localization.Localize();
  }
  // The tables are searched from the next localization on.
  void Localize(const std::vector<XMLDatabase>& dbs) {
    localization.Localize();
    auto& extra = localization.additionalDBs;
    for (XMLDatabase db : dbs)
      if (db != XMLDatabase::General && std::find(extra.begin(), extra.end(), db) == extra.end()) extra.push_back(db);
  }

  void Awake() override {
    Base::Awake();
    if (localization.txtTag.empty()) {
      localization.LocalizationEnabled = false;
      return;
    }
    self().BindRecord();
    self().RememberDefaults();
  }

  void OnEnable() override {
    Base::OnEnable();
    localization.Init(text());
    initializedToken_ = LocalizationManager::OnLocalizationInitializedEvent.Add(
        [this](std::shared_ptr<LocalizedLanguage> lang, bool supported) {
          localization.OnLocalizationInitialized(std::move(lang), supported);
        },
        static_cast<const engine::Object*>(this));
    changedToken_ = LocalizationManager::OnLanguageChangedEvent.Add(
        [this](std::shared_ptr<LocalizedLanguage> lang) { localization.OnLanguageChanged(std::move(lang)); },
        static_cast<const engine::Object*>(this));
    fontToken_ = LocalizationManager::OnLanguageChangedEvent.Add(
        [this](std::shared_ptr<LocalizedLanguage> lang) { self().SetFontByLanguage(std::move(lang)); },
        static_cast<const engine::Object*>(this));
    self().FollowLanguageOnEnable();
    if (localization.formatOnEnable) localization.GetFormatValue(text());
    localization.LocalizeContent();
    if (!LocalizationManager::IsActive()) Base::setText(FormatText(text(), localization.formattedValues));
  }

  void OnDisable() override {
    LocalizationManager::OnLocalizationInitializedEvent.Remove(initializedToken_);
    LocalizationManager::OnLanguageChangedEvent.Remove(changedToken_);
    LocalizationManager::OnLanguageChangedEvent.Remove(fontToken_);
    Base::OnDisable();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  uint64_t initializedToken_ = 0, changedToken_ = 0, fontToken_ = 0;
};

}  // namespace Localization
