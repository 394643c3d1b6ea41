/*
 * Applies the shadow setting once at the start and again on each settings change, as two pairs of
 * opposite shader keywords.
 */
#include "map/controllers/map_view_shader_quality_controller.h"

#include "map/view/map_view_services.h"
#include "state/map/game_context_provider.h"
#include "state/map/game_providers.h"

namespace orbisk {

void MapViewShaderQualityController::Initialize() {
  if (auto* settings = GameContextProvider().SettingsProvider())
    settings->SubscribeOnChange(LifeTime(), [this] { UpdateQuality(); });
  UpdateQuality();
}

void MapViewShaderQualityController::UpdateQuality() {
  const auto& set = Services().setShaderKeyword;
  if (!set) return;
  // Without a settings provider shadows count as off, so the two OFF keywords are the ones
  // switched on.
  const bool on = GameContextProvider().SettingsProvider() && GameContextProvider().SettingsProvider()->Shadows();
  set("TREE_ANIMATION_ON", on);
  set("GROUND_CLIMATZONE_ON", on);
  set("TREE_ANIMATION_OFF", !on);
  set("GROUND_CLIMATZONE_OFF", !on);
}

}  // namespace orbisk
