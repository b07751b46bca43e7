#pragma once
#include <string>
#include <string_view>

#include "data/UserDataInfo.h"
#include "data/vxfiles/Crypto.h"

// The three formats of the store's files, from and to their bytes. Every
// decoder throws std::exception on bytes it refuses.
namespace VxFiles::Formats {

// Current: the UTF-8 text in the cipher (no byte-order mark written; one is
// dropped when read). Plaintext that is not UTF-8 is damage.
std::string EncodeCurrent(std::string_view text, const Crypto::Transform& encrypt);
std::string DecodeCurrent(std::string_view bytes, const Crypto::Transform& decrypt);

// The object graphs the earlier formats hold: a root text (the JSON of a
// text file type) or the player's record.
template <class T>
struct ObjectStream;
template <>
struct ObjectStream<std::string> {
  static std::string Write(const std::string& text);
  static std::string Read(std::string_view stream);
};
template <>
struct ObjectStream<UserDataInfo> {
  static std::string Write(const UserDataInfo& record);
  static UserDataInfo Read(std::string_view stream);
};

// March 2022: the object stream in the cipher.
template <class T>
std::string EncodeMarch2022(const T& data, const Crypto::Transform& encrypt) {
  return encrypt(ObjectStream<T>::Write(data));
}
template <class T>
T DecodeMarch2022(std::string_view bytes, const Crypto::Transform& decrypt) {
  return ObjectStream<T>::Read(decrypt(bytes));
}

// Early 2021, text: the plain UTF-8 JSON. Files of other kinds share its
// names, so only bytes that are one whole JSON document count as one.
bool IsEarly2021Text(std::string_view bytes);
std::string DecodeEarly2021Text(std::string_view bytes);

// Early 2021, object: the plain object stream.
template <class T>
T DecodeEarly2021Object(std::string_view bytes) {
  return ObjectStream<T>::Read(bytes);
}

}  // namespace VxFiles::Formats
