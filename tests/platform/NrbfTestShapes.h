#pragma once
#include "platform/nrbf/NrbfReader.h"

namespace nrbftest {

// A class shaped like the stored record, kept here so platform tests do not
// depend on the data layer.
inline const nrbf::ClassShape& Shape() {
  using nrbf::MemberKind;
  static const nrbf::ClassShape shape{"Rec",
                                      "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                                      {{"a", MemberKind::String},
                                       {"b", MemberKind::String},
                                       {"n", MemberKind::Int32},
                                       {"t", MemberKind::Int64}}};
  return shape;
}

inline nrbf::ReadOptions Options(bool allowRootString = false) { return {{&Shape()}, allowRootString}; }

}  // namespace nrbftest
