// TownTopUIPanel: the frame of the HUD's top panel over the city and the kingdom map. It says which of them is shown
// (the quest line belongs to the city, the map's navigation to the kingdom map) and rebinds at every switch of
// state. What the panel shows lives in its parts, each with its template under Hud/Parts/ and its own listening:
// the hero (TownTopHeroPart), the quests (TownTopQuestsPart), the chests (TownTopChestsPart) and the offers
// (TownTopOffersPart).
#pragma once

#include <optional>

#include "core/lifetime.h"
#include "game/game.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class TownTopUIPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TownTopUIPanel>& members);

  bool IsMap() const;
  // The city is shown: the quest line belongs to it, not to either map.
  bool IsCity() const;
  // The city is shown while the campaign tutorial runs, whose arrow points down at the quest line: where something
  // stands above the line (the PC's chat panel), the layout keeps the arrow's room between them. Rebound at every
  // switch of state and change of the campaign's act.
  bool KeepsTutorialArrowRoom() const;

  void OpenMiniMap();

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  std::optional<LifetimeDefinition> _panelLifetime;
};

}  // namespace orbisk
