#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// AES-256-CBC with PKCS#7 padding, the cipher of our save files. The key is
// a Base64 key text (24 bytes) followed by 8 zero bytes; the IV is fixed.
class SaveCipher {
 public:
  using Iv = std::array<uint8_t, 16>;

  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Throws Error when the key text does not decode to 24 bytes.
  SaveCipher(const std::string& keyText, const Iv& iv);

  std::string Encrypt(std::string_view plain) const;
  // Throws Error on a length that is not whole blocks or bad padding
  // (which is what a wrong key gives, almost always).
  std::string Decrypt(std::string_view cipher) const;

  // "0b16..." (32 hex digits) to bytes; throws Error otherwise.
  static Iv ParseIv(const std::string& hex);

 private:
  std::string Run(std::string_view in, bool encrypt) const;
  std::array<uint8_t, 32> key_{};
  Iv iv_{};
};
