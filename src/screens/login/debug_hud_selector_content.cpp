/*
 * Binds three toggles to one stored HUD kind: turning a toggle on writes its kind to Game and
 * keeps it here for the getters.
 */
#include "screens/login/debug_hud_selector_content.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void DebugHudSelectorContent::Describe(engine::Members<DebugHudSelectorContent>& members) {
  using C = DebugHudSelectorContent;
  members.Property("IsMobile", &C::IsMobile, &C::SetIsMobile)
      .Property("IsStandalone", &C::IsStandalone, &C::SetIsStandalone)
      .Property("IsWebGl", &C::IsWebGl, &C::SetIsWebGl);
}

void DebugHudSelectorContent::Init() {
  _hudKind = Game::DebugHudKind();
  MakeBindReadyAndRebindAll();
}

void DebugHudSelectorContent::Choose(bool on, HudKind kind) {
  if (!on) return;
  Game::SetDebugHudKind(kind);
  _hudKind = kind;
  // All three getters are read again, so the toggle of the former kind goes off.
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DebugHudSelectorContent)
