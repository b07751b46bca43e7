#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/json/JsonMapper.h"

namespace Assets::Scripts {

// What is left of the data-sharing consent screen: a continue button that
// does nothing now, and the line that names the partners receiving data.
class ConsentDialog : public engine::Behaviour {
 public:
  void Continue();
  // "Partners: " and the fixed partners, then each further "name" of the
  // array that no partner listed so far is part of.
  static std::string parseKochavaPartners(const jsonmap::Json* partners);
};

}  // namespace Assets::Scripts
