/*
 * Shows each button in a single game state and carries out its tap. On creation a component
 * subscribes to state changes, makes its bindings ready and evaluates once; after that each change
 * calls Evaluate, which reads the current state anew and raises the property the template binds
 * to.
 */
#include "screens/hud/kingdoms_map_buttons.h"

#include "engine/templates/component_members.h"
#include "game/i_state_switcher.h"
#include "screens/hud/hud_game.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Calls `evaluate` on each state change for as long as the game and the component last.
template <class T>
void FollowStates(T& self) {
  if (IStateSwitcher* states = HudGame::States()) {
    // The subscription ends with whichever goes first, the game or the component.
    const Lifetime lifetime =
        Lifetimes::CreateIntersection({HudGame::GameLifetimeOr(self.Existence()), self.Existence()}).Lifetime();
    // The callback holds a handle and tests it, so a call that comes after the component is gone
    // does nothing.
    states->ListenStateChanged(lifetime, [handle = engine::HandleOf(self)] {
      if (handle) handle->Evaluate();
    });
  }
}

}  // namespace

void KingdomsMapButtonController::Describe(engine::Members<KingdomsMapButtonController>& members) {
  members.Property("ShowKingdomsMapButton", &KingdomsMapButtonController::ShowKingdomsMapButton)
      .Action("OpenKingdomsMap", &KingdomsMapButtonController::OpenKingdomsMap);
}

void KingdomsMapButtonController::OnCreated() {
  FollowStates(*this);
  ShowKingdomsMapButton = false;
  MakeBindReadyAndRebindAll();
  // Reads the state already current at creation, without waiting for a change.
  Evaluate();
}

void KingdomsMapButtonController::Evaluate() {
  ShowKingdomsMapButton = HudGame::CurrentState() == GameState::Kingdom;
  RaisePropertyChanged("ShowKingdomsMapButton");
}

void KingdomsMapButtonController::OpenKingdomsMap() {
  // Without a state switcher the tap does nothing.
  if (IStateSwitcher* states = HudGame::States()) states->SwitchState(GameState::KingdomsMap);
}

void KingdomsListButtonController::Describe(engine::Members<KingdomsListButtonController>& members) {
  members.Property("ShowKingdomsListButton", &KingdomsListButtonController::ShowKingdomsListButton)
      .Action("OpenKingdomsList", &KingdomsListButtonController::OpenKingdomsList);
}

void KingdomsListButtonController::OnCreated() {
  FollowStates(*this);
  ShowKingdomsListButton = false;
  MakeBindReadyAndRebindAll();
  Evaluate();
}

void KingdomsListButtonController::Evaluate() {
  // No state shows both buttons: Kingdom shows the other one, KingdomsMap this one, and City
  // neither.
  ShowKingdomsListButton = HudGame::CurrentState() == GameState::KingdomsMap;
  RaisePropertyChanged("ShowKingdomsListButton");
}

void KingdomsListButtonController::OpenKingdomsList() { WidgetServices::OpenTab(WindowId::KingdomsList, 0, {}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KingdomsMapButtonController)
ORBISK_REGISTER_COMPONENT(orbisk::KingdomsListButtonController)
