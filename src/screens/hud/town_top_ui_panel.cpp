#include "screens/hud/town_top_ui_panel.h"

#include "engine/templates/component_members.h"
#include "game/i_state_switcher.h"
#include "screens/hud/hud_game.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void TownTopUIPanel::Describe(engine::Members<TownTopUIPanel>& members) {
  using Self = TownTopUIPanel;
  members.Property("IsMap", &Self::IsMap)
      .Property("IsCity", &Self::IsCity)
      .Action("OpenMiniMap", &Self::OpenMiniMap)
      .ForCode();
}

bool TownTopUIPanel::IsMap() const { return HudGame::CurrentState() == GameState::Kingdom; }

bool TownTopUIPanel::IsCity() const { return HudGame::CurrentState() == GameState::City; }

void TownTopUIPanel::OpenMiniMap() { WidgetServices::OpenTab(WindowId::MiniMap, 0, {}); }

void TownTopUIPanel::OnStart() {
  MakeBindReadyAndRebindAll();
  const Lifetime game = HudGame::GameLifetimeOr(Existence());
  _panelLifetime.emplace(
      Lifetimes::Define(Lifetimes::CreateIntersection({game, Existence()}).Lifetime(), "TownTopUIPanel"));
  if (IStateSwitcher* states = HudGame::States()) {
    states->ListenStateChanged(_panelLifetime->Lifetime(), [self = engine::HandleOf(*this)] {
      if (self) self->RebindAll();
    });
  }
  RebindAll();
}

void TownTopUIPanel::OnDestroyed() {
  if (_panelLifetime) _panelLifetime->Terminate();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopUIPanel)
