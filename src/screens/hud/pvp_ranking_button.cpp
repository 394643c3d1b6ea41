/*
 * Opens or locks the rankings by the citadel's level. The tap and the grey look both ask Unlocked,
 * so one rule serves both, but the look is taken only on enabling.
 */
#include "screens/hud/pvp_ranking_button.h"

#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

bool PVPRankingButton::Unlocked(const PlayerState& state) {
  // Strictly above: level 6 is still locked, level 7 opens.
  return state.City().GetEffectiveLevelOfBuilding(BuildingType::Citadel) > kLockedUpToCitadel;
}

bool PVPRankingButton::OnCLick(const PlayerState& state) {
  if (Unlocked(state)) return true;
  WidgetServices::ShowError(LocalizationTerms::Get("PVPRanking_ButtonLock"));
  return false;
}

void PVPRankingButton::OnEnabled() {
  auto target = Object().Parent();
  if (!target || !Game::HasState()) return;
  auto group = target->GetComponent<engine::ui::CanvasGroup>();
  // Added only when the parent has none, so later enablings reuse the same group.
  if (!group) group = target->AddComponent<engine::ui::CanvasGroup>();
  group->SetGreyscale(!Unlocked(Game::State()));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PVPRankingButton)
