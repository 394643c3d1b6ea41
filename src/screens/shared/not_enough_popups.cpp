/*
 * Each button of the materials notice is one short method that hands over at once to navigation
 * code: a window's tab, the watchtower or the hero's doll. The methods share no state and may run
 * in any order; Describe ties them to the action names.
 */
#include "screens/shared/not_enough_popups.h"

#include <any>

#include "engine/templates/component_members.h"
#include "ui/navigation/heroes_navigation.h"
#include "ui/navigation/watchtower_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void NotEnoughMaterialsContent::Describe(engine::Members<NotEnoughMaterialsContent>& members) {
  using Self = NotEnoughMaterialsContent;
  // An action's name is a string apart from the method's own name, so renaming a method leaves the
  // action's name as it was.
  members.Base<PopupContent>()
      .Action("GoToQuests", &Self::GoToQuests)
      .Action("GoToWatchtower_Locations", &Self::GoToWatchtower_Locations)
      .Action("GoToWatchtower_Monsters", &Self::GoToWatchtower_Monsters)
      .Action("GoToShopItems", &Self::GoToShopItems)
      .Action("GoToHeroHouse", &Self::GoToHeroHouse);
}

void NotEnoughMaterialsContent::GoToQuests() { WidgetServices::OpenTab(WindowId::Quests, 2, std::any()); }

void NotEnoughMaterialsContent::GoToWatchtower_Locations() { WatchtowerNavigation::Open(); }

void NotEnoughMaterialsContent::GoToWatchtower_Monsters() { WatchtowerNavigation::Open(ELocationType::Invader); }

void NotEnoughMaterialsContent::GoToShopItems() { WidgetServices::OpenTab(WindowId::ItemsStore, 0, std::any()); }

void NotEnoughMaterialsContent::GoToHeroHouse() { OpenHeroDoll(); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::NotEnoughGemsContent)
ORBISK_REGISTER_COMPONENT(orbisk::NotEnoughMaterialsContent)
