/*
 * Supplies the store with key texts, ciphers and digests. A caller takes a type's key from
 * GetFileKey and passes it to GetEncryptor or GetDecryptor, whose result the format functions
 * apply to whole texts.
 */
#include "data/vxfiles/Crypto.h"

#include "platform/cipher/CipherSettings.h"
#include "platform/cipher/Sha256.h"

namespace VxFiles {

std::string Crypto::GetFileKey(Constants::FileType file) {
  const char* name = file == Constants::FileType::VxAnalytics ? "analyticsKey" : Constants::PlayerFileKeyName(file);
  return CipherSettings::Shipped().Key(name);
}

SaveCipher Crypto::GetRijndael(const std::string& key) { return CipherSettings::ShippedCipher(key); }

Crypto::Transform Crypto::GetEncryptor(const std::string& key) {
  // The closure holds its own cipher, so the transform can be used after this call returns.
  return [cipher = GetRijndael(key)](std::string_view plain) { return cipher.Encrypt(plain); };
}

Crypto::Transform Crypto::GetDecryptor(const std::string& key) {
  return [cipher = GetRijndael(key)](std::string_view sealed) { return cipher.Decrypt(sealed); };
}

std::string Crypto::GetStringSha256Hash(std::string_view text) { return Sha256UpperHex(text); }

}  // namespace VxFiles
