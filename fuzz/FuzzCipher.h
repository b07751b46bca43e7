#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/vxfiles/Crypto.h"
#include "platform/cipher/SaveCipher.h"

// The stores' cipher under a key of the fuzzer's own (the key does not
// change what the readers see). An input's first byte chooses whether the
// rest is the file as stored or a plaintext that is encrypted first, so
// that the readers behind the cipher are reached as well.
struct FuzzCipher {
  SaveCipher cipher{std::string(32, 'A'), SaveCipher::ParseIv("0b16213c475a6f7b8c9dabbecfd1e2f3")};
  VxFiles::Crypto::Transform encrypt = [this](std::string_view plain) { return cipher.Encrypt(plain); };
  VxFiles::Crypto::Transform decrypt = [this](std::string_view sealed) { return cipher.Decrypt(sealed); };

  std::string FileOf(const uint8_t* data, size_t size) const {
    if (size == 0) return {};
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    return data[0] & 1 ? cipher.Encrypt(rest) : std::string(rest);
  }
};
