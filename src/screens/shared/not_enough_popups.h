// The notices of a forge or workshop order that lacks gems or materials. The gems' notice only tells where gems come
// from; the materials' notice leads to where they are found: the quests, the watchtower's search (of every kind, or
// of invaders), the bag, the hero's doll.
#pragma once

#include "ui/popup_content.h"

namespace orbisk {

class NotEnoughGemsContent : public PopupContent {
 public:
  static void Describe(engine::Members<NotEnoughGemsContent>& members) { members.Base<PopupContent>(); }
};

class NotEnoughMaterialsContent : public PopupContent {
 public:
  static void Describe(engine::Members<NotEnoughMaterialsContent>& members);

  void GoToQuests();
  void GoToWatchtower_Locations();
  void GoToWatchtower_Monsters();
  void GoToShopItems();
  void GoToHeroHouse();
};

}  // namespace orbisk
