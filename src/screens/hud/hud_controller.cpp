/*
 * Relays two sources of events to the scene's HUD variant: state changes from the state switcher,
 * and the UI manager's closed and opened signals. OnCreated defines the lifetime, primes the
 * variant, subscribes and only then binds; OnDestroyed terminates that lifetime and the
 * subscriptions with it. A source that is absent at creation is not looked for again.
 */
#include "screens/hud/hud_controller.h"

#include "engine/templates/component_members.h"
#include "game/i_state_switcher.h"
#include "screens/hud/hud_base.h"
#include "screens/hud/hud_game.h"
#include "ui/ui_manager.h"

namespace orbisk {

void HudController::Describe(engine::Members<HudController>& members) {
  members.Field("_hud", &HudController::_hud)
      .Property("IsPCVersion", &HudController::IsPCVersion)
      .ForCode()
      .Property("GameState", &HudController::CurrentGameState)
      .ForCode()
      .Property("Hud", [](const HudController& self) { return self._hud; })
      .ForCode();
}

const orbisk::Lifetime& HudController::Lifetime() const {
  // Until OnCreated has run there is no definition, and a caller gets the eternal lifetime
  // instead.
  return _lifetimeDefinition ? _lifetimeDefinition->Lifetime() : Lifetime::Eternal();
}

GameState HudController::CurrentGameState() const { return HudGame::CurrentState(); }

void HudController::OnCreated() {
  const orbisk::Lifetime parent = HudGame::GameLifetimeOr(Existence());
  _lifetimeDefinition.emplace(Lifetimes::Define(parent, "HudController"));
  const orbisk::Lifetime& lifetime = _lifetimeDefinition->Lifetime();
  if (_hud) {
    // The state goes in before Init, so an override of Init reads the game's present state and not
    // the default City.
    _hud->SetCurrentState(HudGame::CurrentState());
    _hud->Init();
  }
  auto self = engine::HandleOf(*this);
  if (IStateSwitcher* states = HudGame::States()) {
    states->ListenStateChanged(lifetime, [self] {
      if (self) self->OnStateChanged();
    });
  }
  if (UIManager* screens = HudGame::Screens()) {
    screens->OnHudClosed().Subscribe(lifetime, [self] {
      if (self) self->HideBottomPanel();
    });
    screens->OnHudOpened().Subscribe(lifetime, [self] {
      if (self) self->ShowBottomPanel();
    });
  }
  MakeBindReadyAndRebindAll();
}

void HudController::OnDestroyed() {
  if (_lifetimeDefinition) _lifetimeDefinition->Terminate();
}

void HudController::HideBottomPanel() {
  if (_hud) _hud->HideHud();
}

void HudController::ShowBottomPanel() {
  if (_hud) _hud->ShowHud();
}

void HudController::OnStateChanged() {
  const GameState state = HudGame::CurrentState();
  if (_hud) {
    // Stored before the switch, because a variant may read CurrentState() while it handles
    // SwitchState, as HudPC's State() does.
    _hud->SetCurrentState(state);
    _hud->SwitchState(state);
  }
  RaisePropertyChanged("GameState");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HudController)
