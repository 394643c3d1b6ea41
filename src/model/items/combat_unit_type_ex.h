// CombatUnitTypeEx: a unit type's art paths, name, description and the pictogram of a unit kind.
#pragma once

#include <string>
#include <string_view>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"

namespace orbisk::CombatUnitTypeEx {

inline std::string GetPreviewPath(const CombatUnitType& type) { return type.Name.Value(); }
inline std::string GetUnitIdPreviewPath(std::string_view unitId) { return std::string(unitId); }
inline std::string GetBigPreviewPath(const CombatUnitType& type) { return type.Name.Value() + "Big"; }
std::string GetLocalizedName(const CombatUnitType& type);
std::string GetLocalizedDescription(const CombatUnitType& type);
IconPreloader::Sprite LoadIcon(const IconPreloader& icons, CombatUnitKind kind);

}  // namespace orbisk::CombatUnitTypeEx
