/*
 * Converts the player's record to and from an object stream by position. The shape fixes the order
 * and kind of the members, the writer lists its values in that order and the reader picks them by
 * the same index. A member added, moved or retyped must therefore change in all three functions
 * together.
 */
#include "data/UserDataInfoStream.h"

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace {

// An unset text becomes a default value, not an empty string, so the writer can tell the two
// apart.
nrbf::Value Text(const std::optional<std::string>& s) { return s ? nrbf::Value(*s) : nrbf::Value(); }

// Anything but a string reads back as unset.
std::optional<std::string> Text(const nrbf::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return std::nullopt;
}

}  // namespace

const nrbf::ClassShape& UserDataInfoShape() {
  using nrbf::MemberKind;
  // Built on the first call and kept, so the reference and the address given to the reader stay
  // valid.
  static const nrbf::ClassShape shape{"UserDataInfo",
                                      "Doredazi, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                      {{"nickname", MemberKind::String},
                                       {"firebaseUniqueId", MemberKind::String},
                                       {"teamIconName", MemberKind::String},
                                       {"teamIconIndex", MemberKind::Int32},
                                       {"lastScoreUpdatedOnFirebase", MemberKind::Int32},
                                       {"lastSeasonTime", MemberKind::Int64}}};
  return shape;
}

std::string SerializeUserDataInfo(const UserDataInfo& d) {
  return nrbf::WriteObject(UserDataInfoShape(), {Text(d.nickname), Text(d.firebaseUniqueId), Text(d.teamIconName),
                                                 d.teamIconIndex, d.lastScoreUpdatedOnFirebase, d.lastSeasonTime});
}

UserDataInfo DeserializeUserDataInfo(std::string_view stream) {
  nrbf::Root root = nrbf::Read(stream, {{&UserDataInfoShape()}, false});
  const auto& v = std::get<nrbf::ClassObject>(root).values;
  UserDataInfo d;
  d.nickname = Text(v[0]);
  d.firebaseUniqueId = Text(v[1]);
  d.teamIconName = Text(v[2]);
  // The numbers are stricter than the texts: std::get throws when the value is of another kind.
  d.teamIconIndex = std::get<int32_t>(v[3]);
  d.lastScoreUpdatedOnFirebase = std::get<int32_t>(v[4]);
  d.lastSeasonTime = std::get<int64_t>(v[5]);
  return d;
}
