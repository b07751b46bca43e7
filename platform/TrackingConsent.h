#pragma once
#include <optional>
#include <string>

namespace platform {

// Stand-in for the operating system's tracking-consent request. The status
// starts as scripted; a request is answered on a later frame after the
// scripted delay, or never; a scripted error makes the request throw.
class TrackingConsent {
 public:
  enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
  struct Script {
    Status status = Status::Authorized;  // this desktop has nothing to ask
    std::optional<double> answerAfterSeconds = 0;  // none: the request is never answered
    Status answer = Status::Authorized;
    std::string requestError;
  };
  static Script& script();

  static Status GetAuthorizationTrackingStatus();
  static void RequestAuthorizationTracking();
  static int RequestCount();
  // The default script, no request made.
  static void Reset();
};

}  // namespace platform
