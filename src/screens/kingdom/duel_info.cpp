/*
 * Shows who besieges a satellite city and who defends it. UpdateState drops the players of the
 * former refresh and asks the server about the new ones through AskUser; each answer runs
 * FillInfoPanels, which waits until the attacker is known.
 */
#include "screens/kingdom/duel_info.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "net/action_service_client.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/client_hero_manager.h"
#include "state/map/map_grid_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void DuelInfo::Describe(engine::Members<DuelInfo>& members) {
  members.Base<IMapObjectContent>()
      .Field("attackerInfoPanel", &DuelInfo::attackerInfoPanel)
      .Field("defenderInfoPanel", &DuelInfo::defenderInfoPanel)
      .Field("npcInfoPanel", &DuelInfo::npcInfoPanel)
      .Property("ShowInfo", &DuelInfo::ShowInfo)
      .Property("IsNeutral", &DuelInfo::IsNeutral);
}

// A siege started by the holder himself is not shown: owner 7 and besieger 7 give false, owner 7
// and besieger 9 give true. A missing owner or besieger also gives true, so UpdateState still has
// to check both ids.
bool DuelInfo::ShowInfo() const {
  if (!_cellObj || _cellObj->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::SatelliteCity))
    return false;
  const auto& satellite = _cellObj->SatelliteData;
  if (!satellite || !satellite->SiegeData) return false;
  const auto& by = satellite->SiegeData->StartedBy;
  return !satellite->Owner || !by || !by->UserId || satellite->Owner->Id != by->UserId->Id;
}

bool DuelInfo::IsNeutral() const { return _cellObj && _cellObj->SatelliteData && !_cellObj->SatelliteData->Owner; }

void DuelInfo::UpdateState() {
  // Cleared before asking, so that no panel is filled with a player of an earlier siege.
  _attackerInfo = nullptr;
  _defenderInfo = nullptr;
  if (!Refresh()) return;
  if (!ShowInfo()) {
    RebindAll();
    return;
  }
  const auto& siege = *_cellObj->SatelliteData->SiegeData;
  _attackerUserId = siege.StartedBy ? siege.StartedBy->UserId : nullptr;
  _defenderUserId = _cellObj->SatelliteData->Owner;
  if (_defenderUserId) {
    AskUser(_defenderUserId, [this](const Ref<UserInfoCropped>& user) {
      if (user) _defenderInfo = user;
      FillInfoPanels();
    });
  }
  // A siege whose besieger is no player has no sides to show.
  if (!_attackerUserId) return;
  AskUser(_attackerUserId, [this](const Ref<UserInfoCropped>& user) {
    if (user) _attackerInfo = user;
    FillInfoPanels();
  });
}

// The answers may come in either order. If the defender's is first, this returns and the
// attacker's answer fills both sides; otherwise the defender's answer fills them again.
void DuelInfo::FillInfoPanels() {
  if (!_attackerInfo || !_cellObj || !_location) return;
  // The two sides get opposite marks, so for an onlooker allied with neither, the attacker is the
  // foe and the defender the friend.
  const bool friendly = KingdomScreens::IsPlayer(State(), _attackerInfo->UserId) ||
                        KingdomScreens::IsMyAlliance(State(), _attackerInfo->AllianceInfo);
  if (attackerInfoPanel)
    attackerInfoPanel->Init(_attackerInfo, friendly, ButtleStateEx::GetLocalization(ButtleState::Attacker));
  if (_defenderInfo) {
    if (defenderInfoPanel)
      defenderInfoPanel->Init(_defenderInfo, !friendly, ButtleStateEx::GetLocalization(ButtleState::Defender));
  } else if (npcInfoPanel) {
    npcInfoPanel->Init(KingdomCellObjectType::SatelliteCity, _cellObj->ObjectLevel, *_location, true,
                       ButtleStateEx::GetLocalization(ButtleState::Defender), true);
  }
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DuelInfo)
