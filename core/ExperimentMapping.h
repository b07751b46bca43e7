#pragma once
#include <string>

namespace StandardModule {

// One entry of the remote "experimentMapping" array: the experiment's letter
// and the remote key that holds the user's group.
struct ExperimentMapping {
  std::string experiment;
  std::string description;
  std::string stringname;
};

}  // namespace StandardModule
