/*
 * Draws mask keys and applies them to text; one XOR routine both hides and reveals, since the same
 * key applied twice restores the bytes.
 */
#include "platform/obscured/ObscuredTypes.h"

#include <random>

namespace ObscuredTypes {

uint32_t NewCryptoKey() {
  thread_local std::minstd_rand keys{std::random_device{}()};
  return static_cast<uint32_t>(keys());
}

namespace {
std::string Mask(const std::string& text, uint32_t key) {
  std::string out = text;
  // The key's four bytes repeat, low byte first: index 5 uses bits 8 to 15.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ static_cast<char>(key >> (8 * (i % 4))));
  return out;
}
}  // namespace

ObscuredString::ObscuredString(const std::string& value)
    : currentCryptoKey(NewCryptoKey()), hiddenChars(Mask(value, currentCryptoKey)) {}

std::string ObscuredString::Get() const { return Mask(hiddenChars, currentCryptoKey); }

}  // namespace ObscuredTypes
