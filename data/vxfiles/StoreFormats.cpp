/*
 * Converts between values and the bytes of the store's formats, without touching files or locks.
 * The current format encrypts the UTF-8 text directly; ObjectStream gives a text or a record the
 * object stream form used by the earlier ones.
 */
#include "data/vxfiles/StoreFormats.h"

#include "data/SaveFiles.h"
#include "data/UserDataInfoStream.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace VxFiles::Formats {

std::string EncodeCurrent(std::string_view text, const Crypto::Transform& encrypt) {
  return encrypt(SaveFiles::ToUtf8(text));
}

std::string DecodeCurrent(std::string_view bytes, const Crypto::Transform& decrypt) {
  // The byte order mark is visible only after decryption. The UTF-8 check comes last, so decrypted
  // bytes that aren't valid text throw and are never returned.
  return SaveFiles::Utf8OrThrow(SaveFiles::WithoutBom(decrypt(bytes)));
}

std::string ObjectStream<std::string>::Write(const std::string& text) {
  return nrbf::WriteString(SaveFiles::ToUtf8(text));
}
std::string ObjectStream<std::string>::Read(std::string_view stream) {
  return SaveFiles::Utf8OrThrow(nrbf::ReadString(stream));
}

std::string ObjectStream<UserDataInfo>::Write(const UserDataInfo& record) { return SerializeUserDataInfo(record); }
UserDataInfo ObjectStream<UserDataInfo>::Read(std::string_view stream) { return DeserializeUserDataInfo(stream); }

bool IsEarly2021Text(std::string_view bytes) { return SaveFiles::IsPlainJsonText(bytes); }

std::string DecodeEarly2021Text(std::string_view bytes) { return SaveFiles::Utf8OrThrow(SaveFiles::WithoutBom(bytes)); }

}  // namespace VxFiles::Formats
