// AllianceMemberRoleEx: the name, description and pictogram of an alliance member's role; UserStatsEx: another
// player's hero, as their public statistics describe it, for the hero doll.
#pragma once

#include <string>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"

namespace orbisk {

namespace AllianceMemberRoleEx {

// The terms "Role_<role>_Name" and "Role_<role>_Desc".
std::string GetLocalizedName(AllianceMemberRole role);
std::string GetLocalizedDesc(AllianceMemberRole role);
// The picture "roles_<role>" ("roles_chief_role").
IconPreloader::Sprite LoadIcon(const IconPreloader& icons, AllianceMemberRole role);

}  // namespace AllianceMemberRoleEx

namespace UserStatsEx {

// A new record: the statistics' hero level, name and skin, marching nowhere.
Ref<HeroInfo> GetHeroInfo(const UserStats& stats);

}  // namespace UserStatsEx
}  // namespace orbisk
