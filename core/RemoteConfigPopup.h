#pragma once
#include <string>

namespace StandardModule {

// The remote "RemotePopup" record.
struct RemoteConfigPopup {
  bool isActive = false;
  std::string title;
  std::string text;
};

}  // namespace StandardModule
