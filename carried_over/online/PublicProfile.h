#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/json/JsonMapper.h"

namespace StandardModules::VxFirebase::Database {

// A player's public profile as it would be stored online.
class PublicProfile {
 public:
  std::optional<std::string> PhotonUserId;  // the player's id in the multiplayer service
  int32_t AvatarId = 0;
  int32_t Trophies = 0;
  std::optional<std::string> Nickname;
  std::optional<std::string> RegistrationToken;  // the device's push-message token
  std::optional<std::string> FirebaseUid;        // the player's id in the database service
  std::optional<std::string> ReferrerId;
  std::optional<std::string> languageCode;

  PublicProfile() = default;
  PublicProfile(std::optional<std::string> userId, int32_t avatarId, std::optional<std::string> nickname,
                int32_t trophies, std::optional<std::string> registrationToken,
                std::optional<std::string> firebaseUid, std::optional<std::string> referrerId,
                std::optional<std::string> languageCode);

  // The language code, "EN" when there is none.
  std::string GetLanguageCode() const;
  // The whole record as JSON, for storing.
  std::string GetPublicProfileJson() const;
  // For logs: the JSON with the push token and the ids masked.
  std::string ToString() const;

  static constexpr auto JsonMembers() {
    using P = PublicProfile;
    using jsonmap::member;
    return std::tuple{member("PhotonUserId", &P::PhotonUserId),
                      member("AvatarId", &P::AvatarId),
                      member("Trophies", &P::Trophies),
                      member("Nickname", &P::Nickname),
                      member("RegistrationToken", &P::RegistrationToken),
                      member("FirebaseUid", &P::FirebaseUid),
                      member("ReferrerId", &P::ReferrerId),
                      member("languageCode", &P::languageCode)};
  }
};

}  // namespace StandardModules::VxFirebase::Database
