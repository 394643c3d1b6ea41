/*
 * Ties an object's active state to one graphics setting: OnStart subscribes to settings changes
 * and applies the current state, and Rebind reads the flag for the type again on each change. The
 * subscription lives until the component is destroyed.
 */
#include "ui/behaviours/vfx_switcher.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/settings_manager.h"

namespace orbisk {

void VFXSwitcher::Describe(engine::Members<VFXSwitcher>& members) {
  members.Property("vfxType", &VFXSwitcher::vfxType).Action("Rebind", &VFXSwitcher::Rebind);
}

void VFXSwitcher::OnStart() {
  // A scene built without a game (a test's, the editor's) keeps its pieces shown.
  try {
    (void)Game::Settings();
    (void)Game::Lifetime();
  } catch (const UnfilledSlotError&) {
    // Leaves _lifetimeDefinition empty, which is why OnDestroyed checks it.
    return;
  }
  _lifetimeDefinition.emplace(Lifetimes::Define(Game::Lifetime(), "VFXSwitcher"));
  auto self = engine::HandleOf(*this);
  // Bound to a lifetime that ends on destruction, not on disabling: Rebind may deactivate this
  // very object, and the listener must still be there to show it again.
  Game::Settings().ListenSettingsChange(_lifetimeDefinition->Lifetime(), [self] {
    if (self) self->Rebind();
  });
  Rebind();
}

void VFXSwitcher::OnDestroyed() {
  if (_lifetimeDefinition) _lifetimeDefinition->Terminate();
}

void VFXSwitcher::Rebind() {
  const SettingsManager& settings = Game::Settings();
  bool on = false;
  switch (vfxType) {
    // Returns before SetActive, so the object keeps the state it had.
    case VfxType::None: Log::Warning("VFX type is None. Set proper type or delete unnecessary script", this); return;
    case VfxType::Effect: on = settings.IsEffectsOn; break;
    case VfxType::Water: on = settings.IsWaterOn; break;
    case VfxType::Shadows: on = settings.IsShadowsOn; break;
    case VfxType::Animations: on = settings.IsAnimationsOn; break;
  }
  Object().SetActive(on);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::VFXSwitcher)
