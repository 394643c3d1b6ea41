// The kinds of social account that a game account can be linked to, numbered as the server numbers them, with the
// prefixes of their social ids and the names of their icons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/enum_names.h"

namespace orbisk {

enum class SocialLinkKind : std::int32_t {
  Ok = 1,
  FB = 2,
  Cindral = 3,
  Selvane = 4,
  GameCenter = 5,
  GooglePlayService = 6,
  Vk = 7,
};
ORBISK_ENUM_NAMES(SocialLinkKind, Ok, FB, Cindral, Selvane, GameCenter, GooglePlayService, Vk)

// The providers of the social manager, by which the account views choose their icons.
enum class SocialProvider : std::int32_t { None = 0, Facebook = 1, GooglePlay = 2, GameCenter = 3 };
ORBISK_ENUM_NAMES(SocialProvider, None, Facebook, GooglePlay, GameCenter)

namespace SocialLinkKindEx {

// The prefix of the kind's social ids ("fb", "ok_"); empty for a value outside the enum.
std::string_view GetSocialPrefix(SocialLinkKind kind);
// The kind whose test first matches: the tests look for the prefix anywhere in the id, in a fixed order (so
// "palvwebgl_1" is Selvane, not Cindral). None when no test matches.
std::optional<SocialLinkKind> GetSocialLinkKind(std::string_view socialId);
// "account_" and the kind's name in underscores: account_google_play_service, account_fb.
std::string GetIconName(SocialLinkKind kind);

}  // namespace SocialLinkKindEx
}  // namespace orbisk
