/*
 * Puts a role into fixed patterns to get its terms and its picture's name, and copies a hero out
 * of a player's statistics.
 */
#include "model/players/alliance_member_role_ex.h"

#include "core/text_format.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/name_or_number.h"

namespace orbisk {

std::string AllianceMemberRoleEx::GetLocalizedName(AllianceMemberRole role) {
  // NameOrNumber fills the {0} here and in the two functions below, so a new role needs two terms
  // and a picture that follow the same spelling.
  return LocalizationTerms::Get(Format("Role_{0}_Name", NameOrNumber(role)));
}

std::string AllianceMemberRoleEx::GetLocalizedDesc(AllianceMemberRole role) {
  return LocalizationTerms::Get(Format("Role_{0}_Desc", NameOrNumber(role)));
}

IconPreloader::Sprite AllianceMemberRoleEx::LoadIcon(const IconPreloader& icons, AllianceMemberRole role) {
  return icons.LoadExternalSprite(Format("roles_{0}", NameOrNumber(role)));
}

Ref<HeroInfo> UserStatsEx::GetHeroInfo(const UserStats& stats) {
  // Fields not set here keep the defaults of a new HeroInfo.
  auto hero = MakeRef<HeroInfo>();
  hero->Level = stats.HeroLevel;
  hero->NameInfo = stats.NameInfo;
  hero->SkinInfo = stats.SkinInfo;
  return hero;
}

}  // namespace orbisk
