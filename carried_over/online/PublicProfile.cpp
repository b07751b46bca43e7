/*
 * Holds a player's profile record and writes it as JSON, either whole for storing or with its
 * identifying fields masked for logs. Both forms go through the same serializer.
 */
#include "carried_over/online/PublicProfile.h"

#include "carried_over/online/LocalizationLookup.h"
#include "data/obscured/ObscuredDataUtils.h"

namespace StandardModules::VxFirebase::Database {

// Several neighbouring parameters share a type, so swapped arguments still compile; their order
// also differs from that of the fields.
PublicProfile::PublicProfile(std::optional<std::string> userId, int32_t avatarId, std::optional<std::string> nickname,
                             int32_t trophies, std::optional<std::string> registrationToken,
                             std::optional<std::string> firebaseUid, std::optional<std::string> referrerId,
                             std::optional<std::string> languageCode)
    : PhotonUserId(std::move(userId)),
      AvatarId(avatarId),
      Trophies(trophies),
      Nickname(std::move(nickname)),
      RegistrationToken(std::move(registrationToken)),
      FirebaseUid(std::move(firebaseUid)),
      ReferrerId(std::move(referrerId)),
      languageCode(std::move(languageCode)) {}

std::string PublicProfile::GetLanguageCode() const {
  // An empty code counts as missing.
  return languageCode && !languageCode->empty() ? *languageCode : carried_over::DefaultLanguageCode();
}

std::string PublicProfile::GetPublicProfileJson() const {
  return StandardModules::Scripts::ObscuredDataUtils::GetJson(*this);
}

std::string PublicProfile::ToString() const {
  // A token or an id in a log would let anyone who reads the log act as the player.
  PublicProfile shown = *this;
  // Masking works on the copy, so the profile keeps its real values. Unset fields stay unset,
  // which lets a log still tell whether the player had, say, a token.
  for (auto* secret : {&shown.RegistrationToken, &shown.PhotonUserId, &shown.FirebaseUid, &shown.ReferrerId})
    if (*secret) *secret = "<hidden>";
  return shown.GetPublicProfileJson();
}

}  // namespace StandardModules::VxFirebase::Database
