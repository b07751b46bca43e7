#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// Components and classes of the online framework that hold their place here;
// the services they belong to are not part of this program.

namespace standardmodules::Firebase::Database {

class NicknameController : public engine::Behaviour {
 public:
  enum class UsernameFetchError { ErrorNotInit = 0, ErrorUsernameNullOrEmpty = 1, ErrorExceptionWhileChecking = 2, NoError = 3 };
  static inline engine::Ref<NicknameController> Instance;
};

class LeaderboardController : public engine::Behaviour {};

}  // namespace standardmodules::Firebase::Database

namespace StandardModules::VxFirebase::Database {

class SocialController : public engine::Behaviour {};

}  // namespace StandardModules::VxFirebase::Database

namespace StandardModules::Photon::Scripts {

class VxPhotonManager : public engine::Behaviour {
 public:
  void Start() override {}
};

}  // namespace StandardModules::Photon::Scripts

namespace StandardModule {

class VxPhotonConnectionManager {};

}  // namespace StandardModule
