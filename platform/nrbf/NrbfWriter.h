#pragma once
#include <string>
#include <vector>

#include "platform/nrbf/NrbfModel.h"

namespace nrbf {

// One class object (id 1, library 2, texts as objects 3, 4, ... in order of
// appearance) with full member type information, as a standard writer lays it out.
std::string WriteObject(const ClassShape& shape, const std::vector<Value>& values);

// A stream whose root is one text.
std::string WriteString(const std::string& text);

}  // namespace nrbf
