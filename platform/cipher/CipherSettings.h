#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/cipher/SaveCipher.h"

// Key texts and IV of the save-file cipher, from the "saveCipher" section of
// the shipped settings file.
struct CipherSettings {
  SaveCipher::Iv iv{};
  std::map<std::string, std::string> keys;  // key text by name ("hahaKey", ...)

  // Throws SaveCipher::Error when the file, the IV or a key text is missing
  // or malformed, so that a settings fault is never taken for a damaged file.
  static CipherSettings Load(const std::string& settingsFile);
  // The same from the file's text; `source` names it in the errors.
  static CipherSettings Parse(std::string_view file, const std::string& source);
  // The settings file of the running application: <assets>/settings.json.
  static const CipherSettings& Shipped();
  // The cipher of a key text under the shipped IV.
  static SaveCipher ShippedCipher(const std::string& keyText);

  const std::string& Key(const std::string& name) const;
};
