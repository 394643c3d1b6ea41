/*
 * Maps each kind of social link to the prefix of its ids and to its icon name. One table serves
 * both directions, so GetSocialPrefix and GetSocialLinkKind agree, and its order decides which
 * kind wins when an id contains several prefixes.
 */
#include "state/social_link_kind.h"

#include <cctype>

namespace orbisk::SocialLinkKindEx {

namespace {

struct KindPrefix {
  SocialLinkKind Kind;
  std::string_view Prefix;
};

// In the order in which GetSocialLinkKind tests them.
constexpr KindPrefix kTests[] = {
    {SocialLinkKind::FB, "fb"},
    {SocialLinkKind::GameCenter, "gc"},
    {SocialLinkKind::GooglePlayService, "gp"},
    {SocialLinkKind::Vk, "vkwebgl_"},
    {SocialLinkKind::Ok, "ok_"},
    {SocialLinkKind::Cindral, "palv_"},
    {SocialLinkKind::Selvane, "palvwebgl_"},
};

}  // namespace

std::string_view GetSocialPrefix(SocialLinkKind kind) {
  for (const auto& test : kTests) {
    if (test.Kind == kind) return test.Prefix;
  }
  return {};
}

std::optional<SocialLinkKind> GetSocialLinkKind(std::string_view socialId) {
  for (const auto& test : kTests) {
    if (socialId.find(test.Prefix) != std::string_view::npos) return test.Kind;
  }
  return std::nullopt;
}

std::string GetIconName(SocialLinkKind kind) {
  const std::string name = EnumName(kind);
  std::string icon = "account_";
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The character functions are undefined for negative values, hence the unsigned char.
    const auto c = static_cast<unsigned char>(name[i]);
    const auto before = i ? static_cast<unsigned char>(name[i - 1]) : 0;
    // An underscore goes in only where a capital follows a small letter or digit: "GameCenter"
    // gives "game_center", but the B of "FB" follows a capital.
    if (std::isupper(c) && (std::islower(before) || std::isdigit(before))) icon += '_';
    icon += c == '-' ? '_' : static_cast<char>(std::tolower(c));
  }
  return icon;
}

}  // namespace orbisk::SocialLinkKindEx
