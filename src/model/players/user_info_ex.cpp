/*
 * Reads a player's public record for the screens: avatar address, social ids, names and the
 * punishment mark. The avatar comes from the single SocialId, while FbId and its neighbours search
 * the SocialIds list by prefix. The functions leave the record they read untouched;
 * GetSocialIdsIndex alone may write, and then to the separate record it is given.
 */
#include "model/players/user_info_ex.h"

#include <algorithm>
#include <cctype>

#include "core/enum_names.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"

namespace orbisk {

// These spellings end up in the picture's address as its type, so they are more than labels.
ORBISK_ENUM_NAMES(FBIconType, small, normal, album, large, square)

namespace UserInfoEx {

namespace {

constexpr std::string_view FacebookPrefix = "fb";

// Every byte but letters, digits and "-._~" as %XX, so an id never reaches the address as anything but data.
std::string Escaped(std::string_view text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The test runs on the unsigned byte because std::isalnum is undefined for a negative char,
    // which the bytes of non-ASCII text can be.
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      escaped += c;
    } else {
      escaped += '%';
      // High half first, then the low one: ":" is 0x3A and becomes "%3A".
      escaped += Hex[byte >> 4];
      escaped += Hex[byte & 0xF];
    }
  }
  return escaped;
}

std::string FirstWithPrefix(const Ref<UserInfoCropped>& user, std::string_view prefix) {
  if (!user) return {};
  const auto found =
      std::ranges::find_if(user->SocialIds, [&](const std::string& id) { return id.starts_with(prefix); });
  // The id is returned whole, prefix included: "fb123" stays "fb123".
  return found == user->SocialIds.end() ? std::string{} : *found;
}

}  // namespace

std::string GetIconURL(const Ref<UserInfoCropped>& user, std::string_view pictureType, std::string_view graphBase) {
  // The id needs at least three characters: "fb" alone would give an address without an account.
  if (!user || !user->SocialId.starts_with(FacebookPrefix) || user->SocialId.size() < FacebookPrefix.size() + 1) {
    return {};
  }
  // The prefix is dropped and the rest follows graphBase with no separator, so graphBase must
  // bring its own closing slash. "fb123" with the type "large" adds "123/picture?type=large".
  return std::string(graphBase) + Escaped(std::string_view(user->SocialId).substr(FacebookPrefix.size())) +
         "/picture?type=" + Escaped(pictureType);
}

std::string GetIconURL(const Ref<UserInfoCropped>& user, FBIconType iconType, std::string_view graphBase) {
  return GetIconURL(user, EnumName(iconType), graphBase);
}

// A found index counts in the user's list, an appended one in ownRecord's: with two entries there,
// the new one is 2. The new entry is empty and so does not match a prefix; fill it before asking
// again, or the next call appends another.
int GetSocialIdsIndex(const Ref<UserInfoCropped>& user, std::string_view socialPrefix, UserInfoCropped* ownRecord) {
  if (!user) return -1;
  const auto found =
      std::ranges::find_if(user->SocialIds, [&](const std::string& id) { return id.starts_with(socialPrefix); });
  if (found != user->SocialIds.end()) return static_cast<int>(found - user->SocialIds.begin());
  if (!ownRecord) return -1;
  ownRecord->SocialIds.emplace_back();
  return static_cast<int>(ownRecord->SocialIds.size()) - 1;
}

std::string FbId(const Ref<UserInfoCropped>& user) { return FirstWithPrefix(user, "fb"); }
std::string GpId(const Ref<UserInfoCropped>& user) { return FirstWithPrefix(user, "gp"); }
std::string GcId(const Ref<UserInfoCropped>& user) { return FirstWithPrefix(user, "gc"); }
std::string VkId(const Ref<UserInfoCropped>& user) { return FirstWithPrefix(user, "vkwebgl_"); }

std::string GetKingdomName(const UserInfoCropped& user) {
  return LocalizationExt::GetKingdomLocalizedName(user.KingdomId);
}

std::string GetKingdomName(const UserShortInfo& user) {
  return LocalizationExt::GetKingdomLocalizedName(user.KingdomId);
}

std::string GetCityName(const UserInfoCropped& user) { return DataFormatEx::RemoveEndSymbol(user.CityName.Value()); }

bool IsPunishedByAlliance(const UserInfoCropped& user) {
  // The record keeps roles as plain numbers, hence the cast of the enum member.
  return std::ranges::find(user.AllianceMemberRoles, static_cast<std::int32_t>(AllianceMemberRole::PunishedRole)) !=
         user.AllianceMemberRoles.end();
}

}  // namespace UserInfoEx
}  // namespace orbisk
