// Feeds arbitrary bytes to the cipher settings reader as the settings file:
// refused with SaveCipher::Error, or an IV and key texts that each make a
// cipher.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/cipher/CipherSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CipherSettings settings;
  try {
    settings = CipherSettings::Parse(text, "fuzz");
  } catch (const SaveCipher::Error&) {
    return 0;
  }
  for (const auto& [name, key] : settings.keys) {
    try {
      SaveCipher cipher(key, settings.iv);
      if (cipher.Decrypt(cipher.Encrypt(name)) != name) std::abort();
    } catch (const SaveCipher::Error&) {
      std::abort();  // a key the reader took must make a cipher
    }
  }
  return 0;
}
