// The staff's view of the army at home: the player's troops in the city, and the troops that allies have stationed
// there, summed per unit type.
#pragma once

#include <string>

#include "ui/lists/an_items_tab.h"

namespace orbisk {

class TroopItem;

class Staff_TroopsTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Staff_TroopsTab>& members);

  Staff_TroopsTab() = default;
  Staff_TroopsTab(const Staff_TroopsTab& other)
      : AnItemsTab(other),
        TroopItemTemplate(other.TroopItemTemplate),
        ReinforcementTroopItemTemplate(other.ReinforcementTroopItemTemplate),
        TroopsPanelContent(other.TroopsPanelContent),
        ReinforcementsPanelContent(other.ReinforcementsPanelContent) {}

  engine::Handle<TroopItem> TroopItemTemplate;
  engine::Handle<TroopItem> ReinforcementTroopItemTemplate;
  engine::Handle<engine::SceneObject> TroopsPanelContent;
  engine::Handle<engine::SceneObject> ReinforcementsPanelContent;
  std::string TotalReinforcementsCountText;
  bool IsTroopsAvailable = false;
  bool IsReinforcementsAvailable = false;

  // Opens the staff window on the player's highest staff building that stands or is being upgraded; nothing when
  // the city has none.
  static bool OpenStaff();

  std::string TotalTroopsCountText() const;
  bool IsBuilding() const;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void ShowCityArmy();
  void ShowReinforcements();
};

}  // namespace orbisk
