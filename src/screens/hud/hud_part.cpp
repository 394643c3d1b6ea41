/*
 * Gives the HUD's parts a common start. OnStart defines the listening lifetime, subscribes one
 * full rebind to the shared sources of change, lets the subclass add its own through Listen, and
 * releases the binders last.
 */
#include "screens/hud/hud_part.h"

#include <string>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "screens/hud/hud_game.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void HudPart::Describe(engine::Members<HudPart>& members) { (void)members; }

void HudPart::OnStart() {
  // Leaving here keeps _listened false, so BindingHeld stays true and OnEnabled rebinds nothing.
  if (!Game::HasState()) return;
  PlayerState& state = Game::State();
  _listened = true;
  const Lifetime game = HudGame::GameLifetimeOr(Existence());
  const std::string name = ClassName();
  // The intersection ends with whichever of the two ends first. It is defined before Listen runs,
  // so Listening() already returns this lifetime there.
  _listening.emplace(Lifetimes::Define(Lifetimes::CreateIntersection({game, Existence()}).Lifetime(), name));
  const Lifetime& part = _listening->Lifetime();
  // What may change any value of a panel: a booster, the UI's actions, the buttons' locks, a switch of state.
  auto rebind = On<HudPart>(*this, [](HudPart& self) { self.RebindAll(); });
  state.Boosters().SubscribeMarkerChanged(part, rebind);
  if (UIManager* screens = HudGame::Screens()) screens->OnUIAction().Subscribe(part, rebind);
  state.CityButtonsManager().SubscribeOnStateCaptured(part, rebind);
  if (IStateSwitcher* states = HudGame::States()) states->ListenStateChanged(part, rebind);
  Listen(state, part);
  MakeBindReadyAndRebindAll();
}

void HudPart::OnEnabled() {
  // A part can be enabled before its start; its binders are still held then, and OnStart does the
  // first bind.
  if (!BindingHeld()) RebindAll();
}

bool HudPart::BindingHeld() const { return !_listened || BindableBehaviour::BindingHeld(); }

void HudPart::OnDestroyed() {
  if (_listening) _listening->Terminate();
}

const IWallClock& HudPart::Clock() const { return State().WallClock(); }

const Lifetime& HudPart::Listening() { return _listening ? _listening->Lifetime() : Existence(); }

std::string HudPart::NameOf(assets::AsyncSprite* sprite) { return sprite ? sprite->Name() : std::string(); }

void HudPart::Open(WindowId window, size_t tab, const std::any& data) { WidgetServices::OpenTab(window, tab, data); }

}  // namespace orbisk
