/*
 * Turns the saveCipher section of a JSON settings document into an IV and a map of checked key
 * texts. Load reads the file and passes its text to Parse. Shipped keeps one loaded result per
 * file path, and ShippedCipher joins a caller's key text with the IV from there. Document errors
 * from reading and parsing are rethrown as SaveCipher::Error.
 */
#include "platform/cipher/CipherSettings.h"

#include <memory>
#include <mutex>
#include <optional>

#include "engine/Application.h"
#include "engine/BoundedDocument.h"
#include "platform/SettingsFile.h"

CipherSettings CipherSettings::Load(const std::string& settingsFile) {
  std::optional<std::string> text;
  try {
    text = engine::ReadDocumentFile(settingsFile, platform::SettingsFile::kMaxBytes);
  } catch (const engine::DocumentError& e) {
    throw SaveCipher::Error("cannot read settings " + settingsFile + ": " + e.what());
  }
  if (!text) throw SaveCipher::Error("cannot open settings " + settingsFile);
  return Parse(*text, settingsFile);
}

CipherSettings CipherSettings::Parse(std::string_view file, const std::string& source) {
  nlohmann::json j;
  try {
    j = platform::SettingsFile::Parse(file);
  } catch (const engine::DocumentError& e) {
    throw SaveCipher::Error("settings " + source + " are not JSON: " + e.what());
  }
  auto section = j.find("saveCipher");
  if (section == j.end() || !section->is_object()) throw SaveCipher::Error("settings have no saveCipher section");
  CipherSettings s;
  auto iv = section->find("iv");
  if (iv == section->end() || !iv->is_string()) throw SaveCipher::Error("saveCipher.iv is missing");
  // The IV comes before the keys because the trial cipher in the loop below needs it.
  s.iv = SaveCipher::ParseIv(iv->get<std::string>());
  auto keys = section->find("keys");
  if (keys == section->end() || !keys->is_object()) throw SaveCipher::Error("saveCipher.keys is missing");
  for (auto it = keys->begin(); it != keys->end(); ++it) {
    if (!it->is_string()) throw SaveCipher::Error("saveCipher.keys." + it.key() + " is not a text");
    std::string text = it->get<std::string>();
    try {
      // Built only for the constructor's check that the text decodes to 24 bytes, then dropped. A
      // bad key so fails at load, under its own name.
      SaveCipher check(text, s.iv);
    } catch (const SaveCipher::Error& e) {
      throw SaveCipher::Error("saveCipher.keys." + it.key() + ": " + e.what());
    }
    s.keys[it.key()] = std::move(text);
  }
  return s;
}

const CipherSettings& CipherSettings::Shipped() {
  // Read once per settings file; a failure is retried at the next call.
  // Entries stay for the whole run, so the references handed out do too.
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<CipherSettings>> loaded;
  std::string file = engine::Application::assetsPath() + "/settings.json";
  // Held during the load as well, so two threads asking at once do not both read the file.
  std::lock_guard lock(mutex);
  // When Load throws, the entry stays behind as null, which is what makes the next call try again.
  auto& entry = loaded[file];
  if (!entry) entry = std::make_unique<CipherSettings>(Load(file));
  return *entry;
}

SaveCipher CipherSettings::ShippedCipher(const std::string& keyText) { return SaveCipher(keyText, Shipped().iv); }

const std::string& CipherSettings::Key(const std::string& name) const {
  auto it = keys.find(name);
  if (it == keys.end()) throw SaveCipher::Error("no key text " + name + " in the settings");
  return it->second;
}
