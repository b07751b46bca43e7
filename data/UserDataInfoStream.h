#pragma once
#include <string>
#include <string_view>

#include "data/UserDataInfo.h"
#include "platform/nrbf/NrbfModel.h"

// The record as an object stream: class "UserDataInfo" of our library.
const nrbf::ClassShape& UserDataInfoShape();
std::string SerializeUserDataInfo(const UserDataInfo& data);
// Throws nrbf::FormatError for anything but one such record.
UserDataInfo DeserializeUserDataInfo(std::string_view stream);
