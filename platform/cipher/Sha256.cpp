/*
 * Hashes a byte string with OpenSSL and writes each digest byte as two digits, high half first, so
 * 0xAF becomes "AF".
 */
#include "platform/cipher/Sha256.h"

#include <openssl/evp.h>

std::string Sha256UpperHex(std::string_view bytes) {
  if (bytes.empty()) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xF]);
  }
  return out;
}
