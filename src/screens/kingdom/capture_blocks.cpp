/*
 * Feeds three blocks about one map cell: the actions against it, the player who holds it, and the
 * state of the player's own hold. In each, Init takes a location, reads the cell and follows it,
 * so that a change reads it again and rebinds. The getters work from the cell last read and cope
 * with a missing one. CaptureInfo also asks for the holder's details, which may arrive later: it
 * binds without them and again when the answer comes. The type of the object on the cell, such as
 * a deposit, a city or a monster, decides what is shown.
 */
#include "screens/kingdom/capture_blocks.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/alliances_manager.h"
#include "state/client_city_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_info_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

using T = KingdomCellObjectType;

// False for null, so a true result also tells that the object exists and its fields can be read.
bool Is(const KingdomCellObjectRpc* object, T type) {
  return object && object->ObjectType == static_cast<std::int32_t>(type);
}

bool IsPlayerMarch(const Ref<MarchId>& march) {
  auto* map = KingdomScreens::Map();
  return march && map && map->UserMarches().IsPlayerMarch(march);
}

bool IsPlayerCityCell(const KingdomLocation& location) {
  auto* map = KingdomScreens::Map();
  return map && map->User().IsPlayerCityCell(location);
}

}  // namespace

// ---- Actions.

void CaptureAction::Describe(engine::Members<CaptureAction>& members) {
  // Capture has an overload that takes a bool; the cast picks the one without parameters for the
  // binding.
  members.Base<IMapObjectContent>()
      .Property("ShowSelf", &CaptureAction::ShowSelf)
      .Property("ShowAttack", &CaptureAction::ShowAttack)
      .Property("CaptureText", &CaptureAction::CaptureText)
      .Property("CanAttack", &CaptureAction::CanAttack)
      .ForCode()
      .Property("IsSameAlliance", &CaptureAction::IsSameAlliance)
      .ForCode()
      .Action("Capture", static_cast<void (CaptureAction::*)()>(&CaptureAction::Capture))
      .Action("CaptureWithSpy", &CaptureAction::CaptureWithSpy)
      .Action("Spy", &CaptureAction::Spy)
      .Action("Onslaught", &CaptureAction::Onslaught);
}

void CaptureAction::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  const auto& own = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  UpdateState();
  KingdomScreens::FollowCell(own, location, [this] { UpdateState(); });
  MakeBindReadyAndRebindAll();
}

void CaptureAction::UpdateState() {
  _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  RebindAll();
}

// A deposit is hidden only when the player's own march holds it, a city when it belongs to the
// player or the player's alliance, and a monster altogether. An object of another type is shown.
bool CaptureAction::ShowSelf() const {
  if (!_cellObj || !_location || IsPlayerCityCell(*_location)) return false;
  if (KingdomCellObjectClientEx::IsDeposit(_cellObj.Get())) return !IsPlayerMarch(_cellObj->MarchId);
  if (Is(_cellObj.Get(), T::UserCity)) return !KingdomScreens::IsMyAlliance(State(), _cellObj->CityAllianceId);
  return !Is(_cellObj.Get(), T::Monster);
}

// ShowSelf comes first, since it is what proves that _cellObj is set. A free deposit shows the
// block but no attack; one with a foreign march shows both.
bool CaptureAction::ShowAttack() const { return ShowSelf() && (_cellObj->MarchId || Is(_cellObj.Get(), T::UserCity)); }

std::string CaptureAction::CaptureText() const {
  return LocalizationTerms::Get(KingdomCellObjectClientEx::CaptureActionKey(_cellObj ? _cellObj->ObjectType : 0));
}

bool CaptureAction::IsSameAlliance() const {
  return _cellObj && KingdomScreens::IsMyAlliance(State(), _cellObj->ContextAllianceInfoCropped);
}

// Not a plain test: on a shielded city it also opens the message, so callers only have to stop on
// false. Other object types pass.
bool CaptureAction::CheckForShield() const {
  if (Is(_cellObj.Get(), T::UserCity) && _cellObj->ShouldShowCityShield) {
    PopupsTemplate::ShowCantAttackShield();
    return false;
  }
  return true;
}

void CaptureAction::Capture(bool whithSpy) {
  if (!_location || !CheckForShield()) return;
  ChooseArmy::OpenAttack(*_location, whithSpy);
}

void CaptureAction::Spy() {
  if (!_location || !CheckForShield()) return;
  ChooseArmy::OpenSpy(*_location);
}

void CaptureAction::Onslaught() {
  if (!_location || !CheckForShield()) return;
  // Level 15 counts as enemy even without an alliance, level 14 doesn't; a missing cell gives
  // false.
  const bool enemy = _cellObj && (_cellObj->ContextAllianceInfoCropped || _cellObj->ObjectLevel > 14);
  KingdomScreens::OpenJointAttack(State(), _location, nullptr, false, enemy, false);
}

// ---- The holder.

void CaptureInfo::Describe(engine::Members<CaptureInfo>& members) {
  members.Base<IMapObjectContent>()
      .Property("ShowInfo", &CaptureInfo::ShowInfo)
      .Property("IsKnown", &CaptureInfo::Known)
      .Property("PlayerName", &CaptureInfo::PlayerName)
      .Property("CityName", &CaptureInfo::CityName)
      .ForCode()
      .Property("PowerText", &CaptureInfo::PowerText)
      .Property("Alliance", &CaptureInfo::Alliance)
      .Property("HasAlliance", &CaptureInfo::HasAlliance)
      .Property("Statistic", &CaptureInfo::Statistic)
      .ForCode()
      .Property("Captured", &CaptureInfo::Captured)
      .Property("Icon", &CaptureInfo::Icon)
      .Property("HaveSocialId", &CaptureInfo::HaveSocialId)
      .ForCode()
      .Property("UserInfo", &CaptureInfo::UserInfo)
      .ForCode()
      .Property("UserAllianceBunner", &CaptureInfo::UserAllianceBunner)
      .ForCode()
      .Property("ShowAvatar", &CaptureInfo::ShowAvatar)
      .ForCode()
      .Property("ShowNewbieWarning", &CaptureInfo::ShowNewbieWarning)
      .Action("ShowUserInfo", &CaptureInfo::ShowUserInfo);
}

void CellPlayersBlock::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  // Kept in a field and set before UpdateState, because the requests sent from there run under it.
  _lifetime = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  UpdateState();
  MakeBindReadyAndRebindAll();
  KingdomScreens::FollowCellAndHero(State(), _lifetime, location, [this] { UpdateState(); });
}

const Ref<KingdomCellObjectRpc>& CellPlayersBlock::Refresh() {
  ++_asked;
  _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  return _cellObj;
}

void CellPlayersBlock::AskUser(const Ref<UserId>& id, std::function<void(const Ref<UserInfoCropped>&)> take) {
  if (auto* rpc = WidgetServices::Rpc()) rpc->GetUserInfo(id)->Then(_lifetime, ForThisRefresh(std::move(take)));
}

void CaptureInfo::UpdateState() {
  // Cleared first, so that the previous holder isn't shown for a cell that has changed while the
  // new answer is under way.
  _userInfo = nullptr;
  const auto& object = Refresh();
  if (!object) {
    RebindAll();
    return;
  }
  // A satellite city carries its owner's id in the cell, so only the user is asked for; other
  // objects need the cell's info.
  if (!Is(object.Get(), T::SatelliteCity)) {
    if (auto* kingdom = KingdomScreens::CurrentKingdom()) {
      kingdom->Info().Request(_lifetime, *_location, ForThisRefresh([this](const Ref<KingdomCellInfo>& info) {
                                // The owner of the city comes before the owner of the march; with
                                // neither, or with no info, the holder stays unknown.
                                _userInfo =
                                    info ? (info->CityOwnerInfo ? info->CityOwnerInfo : info->MarchOwnerInfo) : nullptr;
                                RebindAll();
                              }));
    }
  } else if (object->SatelliteData && object->SatelliteData->Owner) {
    AskUser(object->SatelliteData->Owner, [this](const Ref<UserInfoCropped>& user) {
      _userInfo = user;
      RebindAll();
    });
  }
  RebindAll();
}

// A deposit has a holder to show only while a march is on it, a satellite city only with an owner;
// a user city shows the block regardless.
bool CaptureInfo::ShowInfo() const {
  if (!_cellObj) return false;
  if (KingdomCellObjectClientEx::IsDeposit(_cellObj.Get())) return _cellObj->MarchId != nullptr;
  if (Is(_cellObj.Get(), T::UserCity)) return true;
  if (Is(_cellObj.Get(), T::SatelliteCity)) return _cellObj->SatelliteData && _cellObj->SatelliteData->Owner;
  return false;
}

// Empty until Known() holds, which also guards the reading of _userInfo in the getters below.
std::string CaptureInfo::PlayerName() const { return Known() ? _userInfo->UserName.Value() : std::string(); }
std::string CaptureInfo::CityName() const { return Known() ? _userInfo->CityName.Value() : std::string(); }
std::string CaptureInfo::PowerText() const {
  return Known() ? DataFormatEx::ToCommaString(_userInfo->Influence) : std::string();
}
std::string CaptureInfo::Alliance() const {
  return Known() && _userInfo->AllianceInfo ? AllianceEx::GetNameWithTag(_userInfo->AllianceInfo) : std::string();
}
bool CaptureInfo::HasAlliance() const { return Known() && _userInfo->AllianceInfo; }

std::string CaptureInfo::Captured() const {
  // Deposits and satellite cities with a holder get the capture heading; a user city, and a cell
  // with no holder, get the plain one.
  if (ShowInfo() && !Is(_cellObj.Get(), T::UserCity)) return LocalizationTerms::Get("Captured_by");
  return LocalizationTerms::Get("PlayerInfo") + ":";
}

IconPreloader::Sprite CaptureInfo::Icon() const {
  return Known() ? WidgetServices::Icons().LoadAvatar(*_userInfo, false) : IconPreloader::Sprite{};
}

bool CaptureInfo::HaveSocialId() const {
  if (!Known()) return false;
  // Either source is enough: an entry in the user's list of ids or the prefix of SocialId.
  return UserInfoEx::GetSocialIdsIndex(_userInfo, "fb", nullptr) >= 0 || _userInfo->SocialId.starts_with("fb");
}

Ref<UserInfoCropped> CaptureInfo::UserInfo() const { return HaveSocialId() ? _userInfo : nullptr; }

Ref<AllianceBanner> CaptureInfo::UserAllianceBunner() const {
  return HasAlliance() ? _userInfo->AllianceInfo->AllianceBanner : nullptr;
}

bool CaptureInfo::ShowAvatar() const { return (HaveSocialId() && _userInfo) || static_cast<bool>(Icon()); }

// With a citadel of level 7, an object of level 6 outside the player's alliance gives the warning,
// one of level 7 doesn't. With a citadel of level 6, or none, there is no warning.
bool CaptureInfo::ShowNewbieWarning() const {
  if (!_cellObj || KingdomScreens::IsMyAlliance(State(), _cellObj->ContextAllianceInfoCropped) ||
      _cellObj->ObjectLevel > 6)
    return false;
  const auto citadel = State().City().GetMaxLevelBuildingByType(BuildingType::Citadel);
  return citadel && citadel->Level >= 7;
}

void CaptureInfo::ShowUserInfo() {
  if (!Known()) return;
  if (_userInfo->IsActive) {
    WidgetServices::OpenTab(WindowId::PlayerInfo, 0, _userInfo->UserId);
  } else {
    WidgetServices::ShowError(LocalizationTerms::LimboPlayerAway_Text());
  }
}

// ---- The player's hold.

void CaptureState::Describe(engine::Members<CaptureState>& members) {
  members.Base<IMapObjectContent>()
      .Property("ShowCaptureState", &CaptureState::ShowCaptureState)
      .Property("StateString", &CaptureState::StateString);
}

void CaptureState::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  const auto& own = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  // One lambda serves the first read and the later changes. It captures only this and reads
  // _location, so it doesn't depend on the location parameter outliving Init.
  const auto refresh = [this] {
    _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
    RebindAll();
  };
  refresh();
  KingdomScreens::FollowCell(own, location, refresh);
  MakeBindReadyAndRebindAll();
}

// True for a deposit that is free or the player's own, and for the player's own city; a deposit
// held by someone else is left to CaptureInfo.
bool CaptureState::ShowCaptureState() const {
  if (!_cellObj || !_location) return false;
  if (KingdomCellObjectClientEx::IsDeposit(_cellObj.Get()))
    return !_cellObj->MarchId || KingdomScreens::IsPlayer(State(), _cellObj->MarchId->UserId);
  if (Is(_cellObj.Get(), T::UserCity)) return IsPlayerCityCell(*_location);
  return false;
}

std::string CaptureState::StateString() const {
  // Past this check the cell and the location are set, which the lines below rely on.
  if (!ShowCaptureState()) return {};
  if (Is(_cellObj.Get(), T::UserCity)) return LocalizationTerms::Get("your_town");
  // What gets past this is a free deposit, so only a march on its way remains to be looked for.
  if (_cellObj->MarchId && KingdomScreens::IsPlayer(State(), _cellObj->MarchId->UserId))
    return LocalizationTerms::Get("captured_by_player");
  auto* map = KingdomScreens::Map();
  const auto march = map ? map->UserMarches().GetPlayerMarchToLocation(*_location) : nullptr;
  if (march && march->MarchState == static_cast<std::int32_t>(MarchState::MovingForward))
    return LocalizationTerms::Get("player_go_to_capture");
  if (march && march->MarchState == static_cast<std::int32_t>(MarchState::MovingBackward))
    return LocalizationTerms::Get("PlayerArmyMovingBackward");
  return LocalizationTerms::Get("not_captured");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CaptureAction)
ORBISK_REGISTER_COMPONENT(orbisk::CaptureInfo)
ORBISK_REGISTER_COMPONENT(orbisk::CaptureState)
