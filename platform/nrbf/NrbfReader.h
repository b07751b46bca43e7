#pragma once
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfModel.h"

namespace nrbf {

struct ReadOptions {
  std::vector<const ClassShape*> classes;  // the only classes accepted
  bool allowRootString = false;
};

// Parses one whole stream; throws FormatError naming what is wrong.
Root Read(std::string_view bytes, const ReadOptions& options);

// Parses a stream whose root is one text; throws FormatError for any other.
std::string ReadString(std::string_view bytes);

}  // namespace nrbf
