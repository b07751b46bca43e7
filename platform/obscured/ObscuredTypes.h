#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/json/JsonMapper.h"

// Values kept masked in memory (each one XOR a random key of its own), so
// that a memory scan does not find a score or a balance; they convert to
// and from their plain value. Their members are the masked form, which is
// what plain JSON of them shows.
namespace ObscuredTypes {

uint32_t NewCryptoKey();

template <class T>
class ObscuredValue {
  static_assert(sizeof(T) <= sizeof(uint32_t));

 public:
  ObscuredValue(T value = T{}) : currentCryptoKey(NewCryptoKey()), hiddenValue(Bits(value) ^ currentCryptoKey) {}
  ObscuredValue& operator=(T value) { return *this = ObscuredValue(value); }
  operator T() const { return Get(); }
  T Get() const { return FromBits(hiddenValue ^ currentCryptoKey); }
  bool operator==(const ObscuredValue& other) const { return Get() == other.Get(); }

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("currentCryptoKey", &ObscuredValue::currentCryptoKey),
                      jsonmap::member("hiddenValue", &ObscuredValue::hiddenValue)};
  }

 private:
  static uint32_t Bits(T value) {
    if constexpr (std::is_same_v<T, bool>)
      return value ? 1u : 0u;
    else
      return std::bit_cast<uint32_t>(value);
  }
  static T FromBits(uint32_t bits) {
    if constexpr (std::is_same_v<T, bool>)
      return bits != 0;
    else
      return std::bit_cast<T>(bits);
  }

  uint32_t currentCryptoKey;
  uint32_t hiddenValue;
};

using ObscuredInt = ObscuredValue<int32_t>;
using ObscuredFloat = ObscuredValue<float>;
using ObscuredBool = ObscuredValue<bool>;

class ObscuredString {
 public:
  ObscuredString(const std::string& value = {});
  ObscuredString(const char* value) : ObscuredString(std::string(value)) {}
  operator std::string() const { return Get(); }
  std::string Get() const;
  bool operator==(const ObscuredString& other) const { return Get() == other.Get(); }

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("currentCryptoKey", &ObscuredString::currentCryptoKey),
                      jsonmap::member("hiddenChars", &ObscuredString::hiddenChars)};
  }

 private:
  uint32_t currentCryptoKey;
  std::string hiddenChars;
};

}  // namespace ObscuredTypes

// Default for DefaultValueHandling::Ignore, as for the plain kinds.
template <class T>
struct jsonmap::DefaultValue<ObscuredTypes::ObscuredValue<T>> {
  static bool Is(const ObscuredTypes::ObscuredValue<T>& value) { return value.Get() == T{}; }
};
