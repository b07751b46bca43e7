/*
 * Encrypts and decrypts byte strings through OpenSSL's EVP interface. The constructor decodes the
 * key text into the front of the zeroed key, and Encrypt and Decrypt both end in Run. Run makes a
 * new context for each call and starts from the same key and IV, so no state passes from one call
 * to the next.
 */
#include "platform/cipher/SaveCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace {

constexpr size_t kKeyTextBytes = 24;
constexpr size_t kBlock = 16;

std::vector<uint8_t> DecodeBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) throw SaveCipher::Error("key text is not Base64");
  std::vector<uint8_t> out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw SaveCipher::Error("key text is not Base64");
  // EVP_DecodeBlock counts padding as decoded bytes, so it is taken off here: 32 characters give
  // 24 bytes, but 23 if the last one is "=".
  size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

SaveCipher::SaveCipher(const std::string& keyText, const Iv& iv) : iv_(iv) {
  auto bytes = DecodeBase64(keyText);
  if (bytes.size() != kKeyTextBytes) throw Error("key text must decode to 24 bytes");
  std::copy(bytes.begin(), bytes.end(), key_.begin());  // the last 8 stay zero
}

SaveCipher::Iv SaveCipher::ParseIv(const std::string& hex) {
  Iv iv{};
  if (hex.size() != iv.size() * 2) throw Error("IV must be 32 hexadecimal digits");
  for (size_t i = 0; i < iv.size(); ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw Error("IV must be 32 hexadecimal digits");
    // Two digits make one byte: "7f" gives 7 * 16 + 15 = 127.
    iv[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return iv;
}

std::string SaveCipher::Encrypt(std::string_view plain) const { return Run(plain, true); }

std::string SaveCipher::Decrypt(std::string_view cipher) const {
  // Padding makes even an empty text one block long, so empty input is no output of Encrypt; the
  // block check below would let it through.
  if (cipher.empty()) throw Error("encrypted data is empty");
  if (cipher.size() % kBlock != 0) throw Error("encrypted data is not whole blocks");
  return Run(cipher, false);
}

std::string SaveCipher::Run(std::string_view in, bool encrypt) const {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_.data(), iv_.data(), encrypt ? 1 : 0) != 1)
    throw Error("cipher set-up failed");
  // Padding adds 1 to 16 bytes, so 16 bytes of input need room for 32.
  std::string out(in.size() + kBlock, '\0');
  int n = 0, tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
    throw Error("cipher failed");
  // Writes the last block behind the n bytes already there; when decrypting, this is also where
  // the padding is checked and removed.
  if (EVP_CipherFinal_ex(ctx.get(), dst + n, &tail) != 1)
    throw Error(encrypt ? "cipher failed" : "bad padding (wrong key or damaged data)");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}
