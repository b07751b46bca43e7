#pragma once
#include <string>
#include <vector>

// "doredazi save show [FILE]" and "doredazi save write FILE ...": inspect or
// repair a player record file. `args` are the words after "save". Returns
// the exit code.
int RunSaveCommand(const std::vector<std::string>& args);
