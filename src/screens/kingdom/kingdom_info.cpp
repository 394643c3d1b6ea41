/*
 * Presents one kingdom and starts the player's move to it. Show takes the kingdom's record
 * together with the reasons against moving, and Init turns them into the action type, the reasons'
 * text and the status that KingdomName appends. The remaining properties read the kept record and
 * give an empty string or false where a part of it is absent. GoToKingdom asks first and leaves
 * the move to the manager of the kingdoms' map.
 */
#include "screens/kingdom/kingdom_info.h"

#include <algorithm>

#include "core/time_zone.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/server_info.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "state/client_inventory.h"
#include "state/kingdoms_map_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

namespace {

constexpr const char* kNewbieTeleport = "CardNewbieMoveToDifferentKingdom";

}  // namespace

void KingdomInfoContent::Describe(engine::Members<KingdomInfoContent>& members) {
  members.Base<PopupContent>()
      .Field("allianceInfoWidget", &KingdomInfoContent::allianceInfoWidget)
      .Property("CantMigrateReasons", &KingdomInfoContent::CantMigrateReasons)
      .Property("ActionType", &KingdomInfoContent::ActionType)
      .Property("KingdomName", &KingdomInfoContent::KingdomName)
      .Property("ShowTopAlliance", &KingdomInfoContent::ShowTopAlliance)
      .Property("Influence", &KingdomInfoContent::Influence)
      .Property("Population", &KingdomInfoContent::Population)
      .Property("KingdomLevel", &KingdomInfoContent::KingdomLevel)
      .Property("KingdomRegion", &KingdomInfoContent::KingdomRegion)
      .Property("ShowCreatedDate", &KingdomInfoContent::ShowCreatedDate)
      .Property("Created", &KingdomInfoContent::Created)
      .Property("ShowCheat",
                [](const KingdomInfoContent&) {
                  // A server info slot that is not filled yet throws; the property then reads
                  // false instead of letting the exception out into the binding.
                  try {
                    return Game::ServerInfo().SupportsCheats();
                  } catch (const UnfilledSlotError&) {
                    return false;
                  }
                })
      .Action("GoToKingdom", &KingdomInfoContent::GoToKingdom)
      .Action("GoToKingdomCheat", &KingdomInfoContent::GoToKingdomCheat);
}

void KingdomInfoContent::Show(const std::any& data) {
  const auto* record = std::any_cast<KingdomsMapManager::KingdomInfoAndReasons>(&data);
  // A kingdom not known has nothing to show: the popup goes rather than stand empty.
  if (!record || !record->kingdomInfo) {
    CloseSelf();
    return;
  }
  // Must be set before Init, which reads the kingdom's id without a check of its own.
  _kingdomInfo = record->kingdomInfo;
  if (allianceInfoWidget && _kingdomInfo->TopAlliance)
    allianceInfoWidget->Initialize(_kingdomInfo->TopAlliance->AllianceId, false, false);
  Init(record->cantMigrateReasons);
  PopupContent::Show(data);
}

// One reason reads as a sentence; several stand one a line, each behind a bullet.
std::string KingdomInfoContent::ReasonsText(const std::vector<CantMigrateReason>& reasons) {
  std::string text;
  for (const auto reason : reasons) {
    // The break goes before each reason but the first, so the text has no empty line at its end.
    // No reasons give an empty string.
    if (!text.empty()) text += "\n";
    if (reasons.size() > 1) text += "\u2022 ";
    // The term's key is built from the enumerator's name, so renaming a CantMigrateReason also
    // changes the key that is looked up.
    text += LocalizationTerms::Get("KingdomRelocation_" + std::string(EnumName(reason)));
  }
  return text;
}

void KingdomInfoContent::Init(const std::vector<CantMigrateReason>& reasons) {
  CantMigrateReasons.clear();
  std::string status;
  const auto& user = State().StartUserInfo();
  // The player's own kingdom is tested first and wins over any reasons handed in; its status stays
  // empty, so the name stands alone.
  if (user && user->KingdomId == _kingdomInfo->KingdomId) {
    ActionType = KingdomActionKind::IsMyKingdom;
  } else if (!reasons.empty()) {
    ActionType = KingdomActionKind::CanNotMigrate;
    CantMigrateReasons = ReasonsText(reasons);
    // Lacking only the card is a milder case: the action is still CanNotMigrate and the reason is
    // listed, but the name carries the "can" status. With NoTeleportCardReason and any other
    // reason together, the status is the "can't" one. The list is not empty here, so all_of cannot
    // hold for want of entries.
    const bool onlyCard = std::ranges::all_of(
        reasons, [](CantMigrateReason reason) { return reason == CantMigrateReason::NoTeleportCardReason; });
    status = LocalizationTerms::Get(onlyCard ? "KingdomCanTeleported" : "KingdomCantTeleported");
  } else {
    ActionType = KingdomActionKind::CanMigrate;
    status = LocalizationTerms::Get("KingdomCanTeleported");
  }
  kingdomStatusForName = status;
  // Comes last, because the action type, reasons and status set above are plain fields that raise
  // no change of their own.
  MakeBindReadyAndRebindAll();
}

std::string KingdomInfoContent::KingdomName() const {
  if (!_kingdomInfo) return {};
  return LocalizationExt::GetKingdomLocalizedName(_kingdomInfo->KingdomId) + kingdomStatusForName;
}

bool KingdomInfoContent::ShowTopAlliance() const { return _kingdomInfo && _kingdomInfo->TopAlliance; }

std::string KingdomInfoContent::Influence() const {
  return _kingdomInfo && _kingdomInfo->Stats ? DataFormatEx::ToCommaString(_kingdomInfo->Stats->AverageTopInfluence)
                                             : std::string();
}

std::string KingdomInfoContent::Population() const {
  return _kingdomInfo && _kingdomInfo->Stats ? DataFormatEx::ToCommaString(_kingdomInfo->Stats->KingdomPopulation)
                                             : std::string();
}

std::string KingdomInfoContent::KingdomLevel() const {
  return _kingdomInfo && _kingdomInfo->GeographyInfo ? std::to_string(_kingdomInfo->GeographyInfo->Level)
                                                     : std::string();
}

std::string KingdomInfoContent::KingdomRegion() const {
  if (!_kingdomInfo || !_kingdomInfo->GeographyInfo) return {};
  // The key is the region's enumerator name followed by "Region", so the names of
  // KingdomRegionKind are tied to the localization terms.
  return LocalizationTerms::Get(
      std::string(EnumName(static_cast<KingdomRegionKind>(_kingdomInfo->GeographyInfo->Region))) + "Region");
}

bool KingdomInfoContent::ShowCreatedDate() const {
  // A creation time of 0 or less counts as unknown, and Created then gives an empty string.
  return _kingdomInfo && _kingdomInfo->Stats && _kingdomInfo->Stats->CreationTimeInUTC > 0;
}

std::string KingdomInfoContent::Created() const {
  if (!ShowCreatedDate()) return {};
  return DataFormatEx::ToDayMonthYearString(_kingdomInfo->Stats->CreationTimeInUTC, SystemTimeZone::Instance());
}

void KingdomInfoContent::GoToKingdom() {
  if (!AcceptsInput() || !_kingdomInfo) return;
  // Holding a newbie card changes only the wording of the question; accepting runs the same call
  // either way.
  const auto noob = State().Inventory().Get(kNewbieTeleport);
  // The handler holds its own reference to the kingdom and goes through Game::State(), so it does
  // not depend on this popup still being there when the player accepts.
  const auto kingdom = _kingdomInfo;
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{
          .content =
              LocalizationTerms::Get(noob != 0 ? "KingdomMoveNoobTeleportRequest" : "KingdomMoveOtherTeleportRequest"),
          .yesText = LocalizationTerms::Get("KingdomMoveToHint"),
          .acceptEvent = [kingdom] { Game::State().KingdomsMapManager().MoveToDifferentKingdom(kingdom); }});
}

// Unlike GoToKingdom, this sends the request at once, with no question, and does not wait for the
// answer. Without an rpc client it does nothing.
void KingdomInfoContent::GoToKingdomCheat() {
  auto* rpc = WidgetServices::Rpc();
  if (!AcceptsInput() || !_kingdomInfo || !rpc) return;
  auto id = MakeRef<KingdId>();
  id->Id = _kingdomInfo->KingdomId;
  rpc->Cheat_MoveToDifferentKingdomIgnoringPrereqs(id);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KingdomInfoContent)
