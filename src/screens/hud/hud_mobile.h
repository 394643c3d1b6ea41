// HudMobile: the phone's HUD. Each game state has its own top HUD (the city's, the kingdom map's and, when the scene
// has one, the map of all kingdoms'); the bottom HUD is shared. A full-screen window hides the bottom HUD and the top
// HUDs of the city and of the all-kingdoms map, but leaves the kingdom map's top HUD in view.
#pragma once

#include "screens/hud/hud_base.h"

namespace orbisk {

class HudMobile : public HudBase {
 public:
  static void Describe(engine::Members<HudMobile>& members);

  engine::Handle<engine::SceneObject> TopCityHud, TopKingdomHud, TopKingdomsMapHud, BottomHud;

  void HideHud() override;
  void ShowHud() override;
  void SwitchState(GameState state) override;
};

}  // namespace orbisk
