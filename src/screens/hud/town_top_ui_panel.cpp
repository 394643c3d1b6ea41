/*
 * Answers which of the city and the kingdom map the HUD stands over, and has the bindings read the
 * answers again when they may have changed. The properties cache nothing, so a new input to them
 * needs its own subscription in OnStart. The subscriptions share one lifetime, which OnDestroyed
 * ends.
 */
#include "screens/hud/town_top_ui_panel.h"

#include "engine/templates/component_members.h"
#include "game/i_state_switcher.h"
#include "screens/hud/hud_game.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void TownTopUIPanel::Describe(engine::Members<TownTopUIPanel>& members) {
  using Self = TownTopUIPanel;
  members.Property("IsMap", &Self::IsMap)
      .Property("IsCity", &Self::IsCity)
      .Property("KeepsTutorialArrowRoom", &Self::KeepsTutorialArrowRoom)
      .Action("OpenMiniMap", &Self::OpenMiniMap)
      .ForCode();
}

bool TownTopUIPanel::IsMap() const { return HudGame::CurrentState() == GameState::Kingdom; }

bool TownTopUIPanel::IsCity() const { return HudGame::CurrentState() == GameState::City; }

bool TownTopUIPanel::KeepsTutorialArrowRoom() const {
  // HasState() is tested before State() is read, so without a state the answer is false.
  return IsCity() && Game::HasState() && Game::State().Campaign().IsTutorialEnabled();
}

void TownTopUIPanel::OpenMiniMap() { WidgetServices::OpenTab(WindowId::MiniMap, 0, {}); }

void TownTopUIPanel::OnStart() {
  MakeBindReadyAndRebindAll();
  const Lifetime game = HudGame::GameLifetimeOr(Existence());
  // Ends with the game's lifetime or the panel's own, whichever ends first.
  _panelLifetime.emplace(
      Lifetimes::Define(Lifetimes::CreateIntersection({game, Existence()}).Lifetime(), "TownTopUIPanel"));
  // Holds a handle instead of a bare this, so a late call does nothing once the panel is gone.
  const auto rebind = [self = engine::HandleOf(*this)] {
    if (self) self->RebindAll();
  };
  if (IStateSwitcher* states = HudGame::States()) states->ListenStateChanged(_panelLifetime->Lifetime(), rebind);
  // The campaign's act says whether its tutorial runs: the campaign comes in after the sign-in, and an act ends it.
  if (Game::HasState()) {
    auto& campaign = Game::State().Campaign();
    // A campaign already inited needs no such wait, as the rebind at the end of OnStart reads it.
    if (!campaign.IsInited()) campaign.SubscribeOnManagerInitedAction(_panelLifetime->Lifetime(), rebind);
    campaign.SubscribeOnStateChanged(_panelLifetime->Lifetime(), [rebind](const auto&) { rebind(); });
    campaign.SubscribeOnActChanged(_panelLifetime->Lifetime(), [rebind](const auto&) { rebind(); });
  }
  RebindAll();
}

void TownTopUIPanel::OnDestroyed() {
  // Empty if OnStart never ran.
  if (_panelLifetime) _panelLifetime->Terminate();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopUIPanel)
