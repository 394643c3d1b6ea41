/*
 * Decides which screen a kingdom cell leads to, and keeps the single callback that a tap on the
 * map runs. ScreenFor only returns the screen with its record and opens nothing, while
 * OpenMapObject passes the location to the opener installed last.
 */
#include "ui/navigation/kingdom_navigation.h"

#include "core/errors.h"
#include "ui/navigation/army_navigation.h"
#include "ui/navigation/navigator.h"

namespace orbisk::KingdomNavigation {

namespace {

// Built on the first call, so an opener can be installed even while other globals are still being
// initialised.
MapObjectOpener& Opener() {
  static MapObjectOpener opener;
  return opener;
}

}  // namespace

std::optional<MapObjectScreen> ScreenFor(const KingdomLocation& location, const KingdomCellObjectRpc* object,
                                         bool pcBuild) {
  using T = KingdomCellObjectType;
  const auto popup = [&](PopupId id) { return MapObjectScreen{id, location}; };
  if (!object) return popup(PopupId::EmptyCellPopUp);
  switch (static_cast<T>(object->ObjectType)) {
    case T::EmptyKingdomCell: return popup(PopupId::EmptyCellPopUp);
    case T::ResourceGenerator:
    case T::RuinResourceGenerator:
      // Both generator types split on MonsterKindId: 0 opens the mine popup, any other value the
      // camp.
      return popup(object->MonsterKindId != 0 ? PopupId::MonsterCampPopUp : PopupId::MineCellPopUp);
    case T::UserCity: return popup(PopupId::UserCityPopUp);
    case T::Monster:
      if (pcBuild) return MapObjectScreen{MapObjectScreen::Tab{WindowId::Monster, 0}, location};
      return popup(PopupId::MonsterPopUp);
    case T::AllianceHall:
      // A hall without an id still hands over an AllianceHallId, a default one, so the record's
      // type does not change.
      return MapObjectScreen{PopupId::AllianceHallPopUp,
                             object->AllianceHallId ? *object->AllianceHallId : AllianceHallId{}};
    case T::NPC_Village: return popup(PopupId::NpcVillagePopup);
    case T::NPC_Orcs: return popup(PopupId::NpcOrcsPopup);
    case T::PassiveRuins: return popup(PopupId::RuinsPopUp);
    case T::SatelliteCity: return popup(PopupId::SatelliteCity);
    case T::NpcCitadel: return popup(PopupId::NpcCitadelPopup);
  }
  return std::nullopt;
}

// Replaces the earlier opener; an empty function makes OpenMapObject return false again.
void InstallMapObjectOpener(MapObjectOpener opener) { Opener() = std::move(opener); }

bool OpenMapObject(const KingdomLocation& location) {
  if (!Opener()) return false;
  Opener()(location);
  return true;
}

}  // namespace orbisk::KingdomNavigation

namespace orbisk {}  // namespace orbisk
