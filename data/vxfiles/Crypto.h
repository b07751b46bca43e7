#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "data/FileType.h"
#include "platform/cipher/SaveCipher.h"

namespace VxFiles {

// The save-file cipher of the framework's store: the record file's cipher,
// with each file type's key text from the shipped settings.
class Crypto {
 public:
  using Transform = std::function<std::string(std::string_view)>;

  // Throws SaveCipher::Error when the settings lack the key or are malformed.
  static std::string GetFileKey(Constants::FileType file);
  static SaveCipher GetRijndael(const std::string& key);
  static Transform GetEncryptor(const std::string& key);
  // The transform throws SaveCipher::Error on ciphertext it cannot undo.
  static Transform GetDecryptor(const std::string& key);
  static std::string GetStringSha256Hash(std::string_view text);
};

}  // namespace VxFiles
