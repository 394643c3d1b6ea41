/*
 * Drives the rows of the watchtower list: player cities, capturable places and monsters. A row
 * copies its WatchTowerObject, looks for a march of the player held at that cell, then derives its
 * buttons and texts from both. March changes enter through OnMarchUpdated and SetMarchState, which
 * call the hooks OnMarchStateChanged and OnNeedUpdateItem that the row kinds use to ask the server
 * again. Answers are tied to the row's existence and write into the copied object. Timers run
 * while the row is enabled and are stopped in OnDisabled.
 */
#include "screens/watchtower/watchtower_items.h"

#include <cmath>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/ui/selectable.h"
#include "game/game.h"
#include "gamedata/city_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "protocol/map/kingdom_geometry.h"
#include "state/alliances_manager.h"
#include "state/events_calendar_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

namespace {

// Both levels serve the warning in WatchtowerItemCity::Attack: a city up to the first counts as a
// newbie's, and the player is warned from the second citadel level on.
constexpr std::int32_t kNewbieCityLevel = 6;
constexpr std::int32_t kNewbieGuardCitadelLevel = 7;
// The 64-bit literal keeps the whole product in 64 bits: a week is 604,800 seconds, and
// multiplying that by the ticks per second could overflow an int.
constexpr std::int64_t kWeekTicks = 7LL * 24 * 3600 * LocalTicks::TicksPerSecond;

// Gives null before the game state exists, so callers test the pointer instead of the state.
MapContext* Map() { return Game::HasState() ? &Game::State().MapManager().Context() : nullptr; }

// These are the states in which a march still belongs to its target. In another state the row lets
// go of it, even if its destination is unchanged.
bool IsHeldState(std::int32_t state) {
  return state == static_cast<std::int32_t>(MarchState::MovingForward) ||
         state == static_cast<std::int32_t>(MarchState::Gathering) ||
         state == static_cast<std::int32_t>(MarchState::SiegingSatelliteCity);
}

bool IsHeldKind(std::int32_t kind) {
  return kind == static_cast<std::int32_t>(MarchKind::ArmyMarch) ||
         kind == static_cast<std::int32_t>(MarchKind::HeroMarch) ||
         kind == static_cast<std::int32_t>(MarchKind::SpyMarch);
}

// Two missing locations do not count as the same cell, so a march without a destination matches no
// row.
bool SameCell(const Ref<KingdomLocation>& a, const Ref<KingdomLocation>& b) {
  return a && b && a->X == b->X && a->Y == b->Y;
}

bool IsMe(const Ref<UserInfoCropped>& user) { return user && Game::HasState() && Game::State().IsPlayer(user->UserId); }

std::string PlayerName(const Ref<UserInfoCropped>& user) { return user ? user->UserName.Value() : std::string(); }

}  // namespace

// ---- common

void WatchtowerItem::Describe(engine::Members<WatchtowerItem>& members) {
  using Self = WatchtowerItem;
  members.Field("ButtonRecall", &Self::ButtonRecall)
      .Property("Preview", &Self::GetMapObjectImage)
      .Property("Level", &Self::Level)
      .Property("LocationText", &Self::LocationText)
      .Property("Distance", &Self::Distance)
      .Property("MarchTimer", &Self::MarchTimer)
      .Property("HoldsMarch", &Self::HoldsMarch)
      .Property("UserName", &Self::UserName)
      .Property("UserIcon", &Self::UserIcon)
      .Action("GoToLocation", &Self::GoToLocation)
      .Action("ShowUserInfo", &Self::ShowUserInfo)
      .Action("Spy", &Self::Spy)
      .Action("Attack", &Self::Attack)
      .Action("Capture", &Self::Capture)
      .Action("Recall", &Self::Recall);
}

// An unassigned button is skipped, so a row layout may leave out the buttons it does not use.
void WatchtowerItem::ShowButton(const engine::Handle<engine::ui::Selectable>& button, bool shown, bool interactable) {
  if (!button) return;
  button->Object().SetActive(shown);
  button->SetInteractable(interactable);
}

void WatchtowerItem::Init(const WatchTowerObject& obj) {
  _obj = obj;
  InitItem();
}

// Finds the march for this cell by destination and state. If several match, the last in the list
// wins; if none does, a null goes on to SetMarchState and clears the one held before.
void WatchtowerItem::InitItem() {
  Ref<MarchInfo> held;
  if (auto* map = Map()) {
    for (const auto& march : map->UserMarches().GetList()) {
      if (march && SameCell(march->DestinationLocation, _obj.Location) && IsHeldState(march->MarchState)) held = march;
    }
  }
  SetMarchState(held);
}

// Keeps the march only if both its kind and its state count as held, but hands the unfiltered
// march to the hook. So when a gathering army turns home, _marchInfo becomes null, the row asks
// for fresh data because it held a march before, and OnMarchStateChanged still learns of the
// change. A null march skips that hook.
void WatchtowerItem::SetMarchState(const Ref<MarchInfo>& march) {
  const bool heldBefore = static_cast<bool>(_marchInfo);
  // Replaced before the properties are raised, so that bindings reading them back get the new
  // march.
  _marchInfo = march && IsHeldKind(march->MarchKind) && IsHeldState(march->MarchState) ? march : nullptr;
  RaisePropertyChanged("HoldsMarch");
  RaisePropertyChanged("MarchTimer");
  if (_marchInfo) StartMarchTimer();
  if (heldBefore) OnNeedUpdateItem();
  if (march) OnMarchStateChanged(march);
}

void WatchtowerItem::OnEnabled() {
  BindableBehaviour::OnEnabled();
  // A march may have been set while the row was disabled, when StartMarchTimer refuses to start;
  // the timer is picked up here.
  if (_marchInfo) StartMarchTimer();
}

void WatchtowerItem::OnDisabled() {
  _marchTimer.Stop();
  BindableBehaviour::OnDisabled();
}

// Can be called repeatedly: a running timer is kept, so the label is not refreshed by two routines
// at once.
void WatchtowerItem::StartMarchTimer() {
  if (IsActiveAndEnabled() && !_marchTimer.IsRunning()) _marchTimer = StartRoutine(UpdateMarchTimer());
}

// Has no end of its own; it runs until OnDisabled stops it. It raises the property once a second,
// and MarchTimer works out the remaining time at each reading.
engine::Routine WatchtowerItem::UpdateMarchTimer() {
  while (true) {
    RaisePropertyChanged("MarchTimer");
    co_await engine::WaitSeconds{1.0};
  }
}

// Takes updates for any march and lets through those aimed at this row's cell.
void WatchtowerItem::OnMarchUpdated(const Ref<MarchInfo>& march) {
  if (march && SameCell(march->DestinationLocation, _obj.Location)) SetMarchState(march);
}

// The handler is moved out and cleared before it runs, so it is called at most once, even if it
// leads back into this method.
void WatchtowerItem::DestroyItem() {
  auto handler = std::move(OnItemDestroy);
  OnItemDestroy = nullptr;
  if (handler) handler();
}

IconPreloader::Sprite WatchtowerItem::GetMapObjectImage() const { return WidgetServices::Icons().LoadPreview(&_obj); }

std::string WatchtowerItem::LocationText() const { return KingdomLocationEx::ToTagString(_obj.Location); }

std::string WatchtowerItem::Distance() const {
  auto* map = Map();
  const auto& city = map ? map->User().Location() : nullptr;
  if (!city || !_obj.Location) return {};
  const auto distance = static_cast<std::int64_t>(KingdomGeometry::DistanceTo(*city, *_obj.Location));
  return Format(LocalizationTerms::Get("distance_to"), std::to_string(distance));
}

// Reads "0" when there is no march, no timer on it or no time source to count against.
std::string WatchtowerItem::MarchTimer() const {
  if (!_marchInfo || !_marchInfo->TimerInfo || !Game::HasTimeSource()) return "0";
  return DataFormatEx::ToTimerStr(TimerInfoEx::SecondsToFinish(*_marchInfo->TimerInfo, Game::TimeSource().Now()));
}

std::string WatchtowerItem::UserName() const { return PlayerName(_obj.UserInfo); }

IconPreloader::Sprite WatchtowerItem::UserIcon() const {
  return _obj.UserInfo ? WidgetServices::Icons().LoadAvatar(*_obj.UserInfo, true) : nullptr;
}

void WatchtowerItem::GoToLocation() {
  // Passes a new location object, so the opened view does not share the row's own.
  if (_obj.Location) KingdomLocationWidget::Open(MakeRef<KingdomLocation>(*_obj.Location));
}

void WatchtowerItem::ShowUserInfo() {
  // A place without an occupant has nobody to show.
  if (_obj.UserInfo && _obj.UserInfo->UserId) WidgetServices::OpenTab(WindowId::PlayerInfo, 0, _obj.UserInfo->UserId);
}

// Not a plain test: when the occupant is shielded it also opens the notice, so call it once for
// each action. A place without an occupant does not stop anything.
bool WatchtowerItem::ShieldStops() const {
  if (!_obj.UserInfo || !_obj.UserInfo->IsShielded) return false;
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                            OkContent::Data{.content = LocalizationTerms::Get("CantAttackCityWithShield_Report")});
  return true;
}

void WatchtowerItem::OpenAttack(bool withSpy) const {
  if (_obj.Location) ChooseArmy::OpenAttack(*_obj.Location, withSpy);
}

void WatchtowerItem::Spy() {
  // The shield is tested first, so a shielded target gives the player the notice instead of the
  // army choice.
  if (ShieldStops() || !_obj.Location) return;
  ChooseArmy::OpenSpy(*_obj.Location);
}

void WatchtowerItem::Attack() {
  if (!ShieldStops()) OpenAttack(false);
}

// Makes sure the map grid knows the cell before the army choice opens. The shield is not asked
// about here.
void WatchtowerItem::Capture() {
  CheckAndSetupCellObject();
  OpenAttack(false);
}

// Opens the recall popup with the march id and leaves _marchInfo as it is; the row lets go of the
// march when an update reaches SetMarchState.
void WatchtowerItem::Recall() {
  if (!_marchInfo || !_marchInfo->MarchId) return;
  WidgetServices::OpenPopup(PopupId::RecallMarchPopup, *_marchInfo->MarchId);
  RebindAll();
}

// Builds a cell from the row's data where the grid has none, as may happen for a target outside
// the loaded part of the map. A cell already in the grid is left untouched, so the row's copy does
// not overwrite it.
void WatchtowerItem::CheckAndSetupCellObject() const {
  auto* map = Map();
  if (!map || !_obj.Location) return;
  auto& grid = map->CurrentKingdom().Grid();
  const MapPoint point(*_obj.Location);
  if (grid.Get(point)) return;
  auto cell = MakeRef<KingdomCellObjectRpc>();
  cell->CityAllianceId = _obj.CityAllianceId;
  cell->ContextAllianceInfoCropped = _obj.ContextAllianceInfo;
  // The city name comes from the occupant; without one it stays at its default.
  if (_obj.UserInfo) cell->CityName = _obj.UserInfo->CityName.Value();
  cell->GeneratorKind = _obj.GeneratorKind;
  cell->MarchAllianceId = _obj.MarchAllianceId;
  cell->MonsterHealth = _obj.MonsterHealth;
  cell->MonsterKindId = _obj.MonsterKindId;
  cell->ObjectLevel = _obj.ObjectLevel;
  cell->ObjectType = _obj.ObjectType;
  grid.Update(point, cell, false);
}

// ---- a player's city

void WatchtowerItemCity::Describe(engine::Members<WatchtowerItemCity>& members) {
  using Self = WatchtowerItemCity;
  members.Base<WatchtowerItem>()
      .Field("ButtonAttack", &Self::ButtonAttack)
      .Field("ButtonSpy", &Self::ButtonSpy)
      .Field("ButtonReinforcement", &Self::ButtonReinforcement)
      .Field("ButtonResources", &Self::ButtonResources)
      .Property("SameAlliance", &Self::SameAlliance)
      .ForCode()
      .Property("IsShielded", &Self::IsShielded)
      .Property("AllianceName", &Self::AllianceName)
      .Action("SendReinforcement", &Self::SendReinforcement)
      .Action("SendResources", &Self::SendResources);
}

void WatchtowerItemCity::Init(const WatchTowerObject& obj) {
  _obj = obj;
  // Must come before the flags below, since it decides whether the row holds a march. With a march
  // there the row offers recall alone; without one it offers reinforcement and resources to an
  // ally, or attack and spying against anyone else.
  InitItem();
  // The buttons are those of the moment the row was made.
  const bool same = SameAlliance();
  _showAttack = !HoldsMarch() && !same;
  _showRecall = HoldsMarch();
  _showHelp = !HoldsMarch() && same;
  ShowButton(ButtonAttack, _showAttack);
  ShowButton(ButtonSpy, _showAttack);
  ShowButton(ButtonRecall, _showRecall);
  ShowButton(ButtonReinforcement, _showHelp);
  ShowButton(ButtonResources, _showHelp);
  MakeBindReadyAndRebindAll();
}

// False without an occupant or game state, so such a city is treated as foreign.
bool WatchtowerItemCity::SameAlliance() const {
  return _obj.UserInfo && Game::HasState() &&
         Game::State().AlliancesManager().IsMyAlliance(_obj.UserInfo->AllianceInfo);
}

std::string WatchtowerItemCity::AllianceName() const {
  return _obj.UserInfo ? AllianceEx::GetNameWithTag(_obj.UserInfo->AllianceInfo) : std::string();
}

// Asks for confirmation when a strong player attacks a weak city. A level 6 city attacked with a
// level 7 citadel brings the warning; a level 7 city, or a level 6 citadel, goes straight to the
// attack. A missing citadel counts as level 0 and so gives no warning.
void WatchtowerItemCity::Attack() {
  const bool newbie = _obj.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity) &&
                      _obj.ObjectLevel <= kNewbieCityLevel;
  std::int32_t citadel = 0;
  if (Game::HasState()) {
    if (auto building = Game::State().City().GetMaxLevelBuildingByType(BuildingType::Citadel))
      citadel = building->Level;
  }
  if (!newbie || citadel < kNewbieGuardCitadelLevel) {
    WatchtowerItem::Attack();
    return;
  }
  // The popup can outlive the row, so it gets a handle that is tested on acceptance instead of a
  // raw pointer.
  auto self = engine::HandleOf(*this);
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                            YesNoContent::Data{.content = LocalizationTerms::Get("AttackNewbiePlayerWarning") + "\n\n" +
                                                          LocalizationTerms::Get("ContinueActionConfirm"),
                                               .title = LocalizationTerms::Get("warning"),
                                               .yesText = LocalizationTerms::Get("Yes"),
                                               .noText = LocalizationTerms::Get("No"),
                                               .acceptEvent = [self] {
                                                 // The qualified call goes to the base version. A
                                                 // plain Attack() would come back to this override
                                                 // and ask the same question again. The shield is
                                                 // still tested there.
                                                 if (self) self->WatchtowerItem::Attack();
                                               }});
}

void WatchtowerItemCity::SendReinforcement() {
  if (_obj.Location && _obj.UserInfo) ChooseArmy::OpenReinforcement(*_obj.Location, _obj.UserInfo->UserId);
}

void WatchtowerItemCity::SendResources() {
  if (_obj.UserInfo && Game::HasState()) Game::State().AlliancesManager().SendResourcesHelp(_obj.UserInfo);
}

// ---- a place

void WatchtowerItemGenerator::Describe(engine::Members<WatchtowerItemGenerator>& members) {
  using Self = WatchtowerItemGenerator;
  members.Base<WatchtowerItem>()
      .Property("ShowResourcesInfo", &Self::ShowResourcesInfo)
      .Property("InSiege", &Self::InSiege)
      .ForCode()
      .Property("RuinInDecline", &Self::RuinInDecline)
      .ForCode()
      .Property("IsCaptured", &Self::IsCaptured)
      .ForCode()
      .Property("IsCapturedByMe", &Self::IsCapturedByMe)
      .ForCode()
      .Property("IsGathering", &Self::IsGathering)
      .ForCode()
      .Property("ResourceIcon", &Self::ResourceIcon)
      .Property("ResourceCount", &Self::ResourceCount)
      .Property("CapturedStatus", &Self::CapturedStatus)
      .Property("ShowCapturedStatus", [](const Self& self) { return !self.CapturedStatus().empty(); })
      .Property("OwnerName", &Self::OwnerName)
      .Property("OwnerIcon", &Self::OwnerIcon)
      .Property("OwnerAlliance", &Self::OwnerAlliance)
      .Property("ShowOwner", &Self::ShowOwner)
      .Field("ButtonAttack", &Self::ButtonAttack)
      .Field("ButtonSpy", &Self::ButtonSpy)
      .Field("ButtonCapture", &Self::ButtonCapture)
      .Field("ButtonCancel", &Self::ButtonCancel)
      .Property("IsRuins", &Self::IsRuins)
      .Property("RuinsName", &Self::RuinsName)
      .Property("CaptureText", &Self::CaptureText)
      .Action("CancelGathering", &Self::CancelGathering);
}

// Means held by someone other than the player; a place of the player's own is reported by
// IsCapturedByMe, and an empty one by neither.
bool WatchtowerItemGenerator::IsCaptured() const { return _obj.UserInfo && !IsMe(_obj.UserInfo); }
// A siege by the player also puts the player in UserInfo, so InSiege is excluded here: the place
// is not taken yet.
bool WatchtowerItemGenerator::IsCapturedByMe() const { return IsMe(_obj.UserInfo) && !InSiege; }
bool WatchtowerItemGenerator::IsGathering() const {
  return _marchInfo && (_marchInfo->MarchState == static_cast<std::int32_t>(MarchState::Gathering) ||
                        _marchInfo->MarchState == static_cast<std::int32_t>(MarchState::SiegingSatelliteCity));
}
bool WatchtowerItemGenerator::IsRuins() const noexcept {
  return _obj.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins);
}

IconPreloader::Sprite WatchtowerItemGenerator::ResourceIcon() const {
  return WidgetServices::Icons().LoadResourceIcon(static_cast<KingdomCellGeneratorType>(_obj.GeneratorKind));
}

std::string WatchtowerItemGenerator::ResourceCount() const {
  return DataFormatEx::ToResourceString(_obj.ResourcesAmount, false);
}

// While the player gathers or besieges, the picture comes from the player's start data; otherwise
// it is that of the recorded occupant.
IconPreloader::Sprite WatchtowerItemGenerator::OwnerIcon() const {
  const auto& user = _ownIcon && Game::HasState() ? Game::State().StartUserInfo() : _obj.UserInfo;
  return user ? WidgetServices::Icons().LoadAvatar(*user, true) : nullptr;
}

// The name is carried in the occupant record's city name, so it is empty when there is no such
// record.
std::string WatchtowerItemGenerator::RuinsName() const {
  return _obj.UserInfo ? _obj.UserInfo->CityName.Value() : std::string();
}

std::string WatchtowerItemGenerator::CaptureText() const {
  return LocalizationTerms::Get(KingdomCellObjectClientEx::CaptureActionKey(_obj.ObjectType));
}

// Shows the row twice over: first from the data it was given, then again after the server's
// answer. InitItem comes first because the flags depend on the march held.
void WatchtowerItemGenerator::Init(const WatchTowerObject& obj) {
  _obj = obj;
  _isDestoyed = false;
  InitItem();
  InitGenerator();
  OnNeedUpdateItem();
  MakeBindReadyAndRebindAll();
}

// Recomputes the buttons from the current object, march and siege flag, so it can run after any
// change. Defaults are set first, InitCaptured then overrides them, and the buttons are updated
// last; a flag changed after that point would not reach its button.
void WatchtowerItemGenerator::InitGenerator() {
  _showAttack = IsCaptured();
  _showSpy = false;
  _showCapture = !IsCaptured();
  _showCancel = false;
  _actionsInteractable = true;
  InitCaptured();
  // A generator kind without an icon has no resource to show, so the icon's presence decides the
  // whole block.
  ShowResourcesInfo = ResourceIcon() != nullptr;
  ShowButton(ButtonCapture, _showCapture);
  ShowButton(ButtonAttack, _showAttack, _actionsInteractable);
  ShowButton(ButtonSpy, _showSpy, _actionsInteractable);
  ShowButton(ButtonCancel, _showCancel);
  ShowButton(ButtonRecall, _showRecall);
  RebindAll();
}

// Sorts the place into three cases: the player's march is gathering or besieging there, someone
// holds it, or it is free. The order matters, because a place being gathered also has an occupant
// and would otherwise be shown as captured.
void WatchtowerItemGenerator::InitCaptured() {
  _ownIcon = false;
  if (IsGathering() || InSiege) {
    if (_obj.UserInfo) {
      _showCapture = false;
      _showCancel = true;
      _showOwner = true;
      _capturedStatus.clear();
      _ownIcon = true;
      _ownerName = PlayerName(_obj.UserInfo);
      _ownerAlliance = LocalizationTerms::Get(InSiege ? "SatelliteStatus_Capturing" : "ResourceLocationYielding");
    }
  } else if (IsCaptured() || IsCapturedByMe()) {
    // Friendly covers the player and the player's alliance. For them the capture button is hidden
    // and the attack cannot be pressed, though it stays visible on an ally's place.
    const bool friendly =
        IsMe(_obj.UserInfo) || (Game::HasState() && _obj.UserInfo &&
                                Game::State().AlliancesManager().IsMyAlliance(_obj.UserInfo->AllianceInfo));
    _actionsInteractable = !friendly;
    _showCapture = !friendly;
    _showOwner = true;
    _capturedStatus.clear();
    _ownerName = PlayerName(_obj.UserInfo);
    _ownerAlliance = _obj.UserInfo ? AllianceEx::GetNameWithTag(_obj.UserInfo->AllianceInfo) : std::string();
  } else {
    // The default status for a free place; a march on its way replaces it, and only without one
    // does the state of a ruin show.
    _capturedStatus = LocalizationTerms::Get("not_captured");
    if (HoldsMarch()) {
      _capturedStatus = LocalizationTerms::Get("MarchStateMovingForward");
    } else if (IsRuins()) {
      _capturedStatus = LocalizationTerms::Get(RuinInDecline ? "Ruins_DeclineState" : "Ruins_ActiveState");
      _showSpy = true;
      _actionsInteractable = true;
    }
    _showOwner = false;
  }
  // Capture passes this on as the army choice's spy option, which ruins do not get.
  _isCanSpyInArmy = !IsRuins();
  _showRecall = HoldsMarch();
  // The recall and the cancel are one place: a held gathering offers the cancel.
  if (_showCancel) _showRecall = false;
}

// Answers just set the flag, so several that arrive between two updates lead to one rebuild of the
// row.
void WatchtowerItemGenerator::OnUpdate() {
  if (!_needUpdate) return;
  _needUpdate = false;
  InitGenerator();
}

// Asks for the cell and handles it by type. Some types need a second request, whose answer sets
// _needUpdate again, so the row may be rebuilt once with the first data and once more with the
// rest.
void WatchtowerItemGenerator::OnNeedUpdateItem() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc || !_obj.Location) return;
  const auto location = _obj.Location;
  // Hung on the row's existence: a row that is gone takes no answer.
  rpc->GetSingleObject(location)->Then(Existence(), [this, location](const Ref<KingdomCellObjectRpc>& cell) {
    // Reset for each answer; it becomes true again only if the satellite city branch finds the
    // player as the besieger.
    InSiege = false;
    _needUpdate = true;
    // A missing cell is treated as an empty one and falls to the default branch, which removes the
    // row. The typed branches below can therefore use the cell without testing it.
    const auto type =
        cell ? static_cast<KingdomCellObjectType>(cell->ObjectType) : KingdomCellObjectType::EmptyKingdomCell;
    // Fetched anew, because the service found when the request was sent may be gone by the time
    // the answer arrives.
    auto* rpc = WidgetServices::Rpc();
    switch (type) {
      case KingdomCellObjectType::ResourceGenerator:
      case KingdomCellObjectType::RuinResourceGenerator:
        if (rpc) {
          rpc->GetKingdomCellInfo(location)->Then(Existence(), [this](const Ref<KingdomCellInfo>& info) {
            // The amount shown is that of the first stored resource. With an empty store or no
            // answer the earlier amount stays.
            if (info && info->ResourceStorage && !info->ResourceStorage->Resources.empty() &&
                info->ResourceStorage->Resources.front()) {
              _obj.ResourcesAmount = info->ResourceStorage->Resources.front()->Amount;
            }
            _needUpdate = true;
          });
        }
        break;
      case KingdomCellObjectType::PassiveRuins:
        RuinInDecline = cell->RuinsData &&
                        cell->RuinsData->PassiveRuinState == static_cast<std::int32_t>(PassiveRuinState::InDecline);
        break;
      case KingdomCellObjectType::SatelliteCity: {
        const auto& siege = cell->SatelliteData ? cell->SatelliteData->SiegeData : nullptr;
        if (rpc && siege && siege->StartedBy && siege->StartedBy->UserId) {
          // The siege data gives an id, so the user is fetched separately. Whoever began the siege
          // becomes the row's occupant, and InSiege is set only if that is the player.
          rpc->GetUserInfo(siege->StartedBy->UserId)->Then(Existence(), [this](const Ref<UserInfoCropped>& user) {
            InSiege = IsMe(user);
            _obj.UserInfo = user;
            _needUpdate = true;
          });
        }
        break;
      }
      default:
        // The place has gone: its entry leaves the list, once.
        if (!_isDestoyed) {
          _isDestoyed = true;
          DestroyItem();
          Object().Destroy();
        }
        break;
    }
  });
}

// A changed march can mean a changed occupant, so the owner is read first and the cell is asked
// for after that. The order lets the siege lookup replace the owner afterwards, and the rebuild
// then sees the latest of them.
void WatchtowerItemGenerator::OnMarchStateChanged(const Ref<MarchInfo>& march) {
  auto* rpc = WidgetServices::Rpc();
  if (!march || !rpc || !_obj.Location) {
    _obj.UserInfo = nullptr;
    InitGenerator();
    return;
  }
  rpc->GetKingdomCellInfo(_obj.Location)->Then(Existence(), [this](const Ref<KingdomCellInfo>& info) {
    _obj.UserInfo = info ? info->MarchOwnerInfo : nullptr;
    OnNeedUpdateItem();
  });
}

// Replaces the base version and goes to the army choice without the shield test, and without the
// spy option.
void WatchtowerItemGenerator::Attack() { OpenAttack(false); }

void WatchtowerItemGenerator::Capture() {
  CheckAndSetupCellObject();
  OpenAttack(_isCanSpyInArmy);
}

// Asks for the cell first, because the question differs for a satellite city, and recalls the
// march only when the player accepts.
void WatchtowerItemGenerator::CancelGathering() {
  auto* map = Map();
  if (!map || !_marchInfo || !_marchInfo->DestinationLocation || !_marchInfo->MarchId) return;
  // Copied out, since _marchInfo may have changed or been cleared by the time the popup is
  // answered. The popup's handler needs nothing else from the row and looks up the map again.
  const auto marchId = _marchInfo->MarchId;
  map->CurrentKingdom()
      .Request()
      .RequestCell(*_marchInfo->DestinationLocation)
      ->Then(Existence(), [marchId](const Ref<KingdomCellObjectRpc>& cell) {
        const bool satellite = cell && cell->SatelliteData;
        WidgetServices::OpenPopup(
            PopupId::YesNoDialogPopUp,
            YesNoContent::Data{.content = LocalizationTerms::Get(satellite ? "SatelliteTroopsRecall_Notification"
                                                                           : "RecallArmyConfirm"),
                               .acceptEvent = [marchId] {
                                 if (auto* map = Map()) map->UserMarches().RecallMarch(marchId);
                               }});
      });
}

// ---- an invader

void WatchtowerItemMonster::Describe(engine::Members<WatchtowerItemMonster>& members) {
  using Self = WatchtowerItemMonster;
  members.Base<WatchtowerItem>()
      .Property("MonsterName", &Self::MonsterName)
      .Property("HealthFraction", &Self::HealthFraction)
      .Property("MonsterHealth", &Self::MonsterHealth)
      .Property("RemindTime", &Self::RemindTime)
      .Property("ShowRemind", &Self::ShowRemind)
      .Action("AttackMonster", &Self::AttackMonster);
}

void WatchtowerItemMonster::Init(const WatchTowerObject& obj) {
  _obj = obj;
  InitItem();
  // Follows InitItem and adds what belongs to the monster: the end of its time and the timer that
  // shows it.
  InitMonster();
  MakeBindReadyAndRebindAll();
}

void WatchtowerItemMonster::InitMonster() {
  // The end is kept in ticks; 0 means there is nothing to count down to, and StartRemindTimer then
  // does not start.
  _remind = Game::HasState() ? Game::State().EventsCalendar().GetRemindMonsterTime(_obj.MonsterKindId) : 0;
  RebindAll();
  // The period follows the new end.
  _remindTimer.Stop();
  // Starts only because the old routine was stopped just above; a running one would be kept, along
  // with its old period.
  StartRemindTimer();
}

std::string WatchtowerItemMonster::MonsterName() const {
  if (!Game::HasData()) return {};
  auto monster = Game::Data().GetMonsterDescriptor(_obj.MonsterKindId, _obj.ObjectLevel);
  return monster ? MonsterDescriptionEx::GetName(*monster) : std::string();
}

// Current health over the full health listed for this kind and level, so 250 of 1000 gives 0.25.
// Without game data, a descriptor or a full health above zero it gives 0, which also avoids a
// division by zero.
float WatchtowerItemMonster::HealthFraction() const {
  if (!Game::HasData()) return 0;
  auto monster = Game::Data().GetMonsterDescriptor(_obj.MonsterKindId, _obj.ObjectLevel);
  if (!monster || monster->Health == 0) return 0;
  return static_cast<float>(_obj.MonsterHealth) / static_cast<float>(monster->Health);
}

std::string WatchtowerItemMonster::MonsterHealth() const { return DataFormatEx::ToPersentString(HealthFraction()); }

std::string WatchtowerItemMonster::RemindTime() const {
  return Game::HasState() ? Game::State().EventsCalendar().GetRemindMonsterTimeStr(_obj.MonsterKindId) : std::string();
}

// Under a week the label is refreshed each second, from exactly a week upwards once a minute. A
// time already past is negative and so falls under the one-second case.
int WatchtowerItemMonster::RemindPeriodSeconds(std::int64_t ticksLeft) { return ticksLeft < kWeekTicks ? 1 : 60; }

// The base call restarts the march timer; the countdown is separate and has to be resumed on its
// own.
void WatchtowerItemMonster::OnEnabled() {
  WatchtowerItem::OnEnabled();
  StartRemindTimer();
}

void WatchtowerItemMonster::OnDisabled() {
  _remindTimer.Stop();
  WatchtowerItem::OnDisabled();
}

void WatchtowerItemMonster::StartRemindTimer() {
  if (IsActiveAndEnabled() && _remind != 0 && !_remindTimer.IsRunning())
    _remindTimer = StartRoutine(UpdateRemindTimer());
}

// Slows the refresh while the end is far off. With 7 days and 30 seconds left the first wait is 60
// seconds; after it less than a week remains, so the waits become one second. The time left only
// shrinks, so a period of 1 is not worked out again; a new end restarts the routine through
// InitMonster.
engine::Routine WatchtowerItemMonster::UpdateRemindTimer() {
  const auto left = [this] {
    // Without a time source nothing is left, which gives the one-second period.
    return Game::HasTimeSource() ? _remind - Game::TimeSource().Now().Ticks() : std::int64_t{0};
  };
  auto period = RemindPeriodSeconds(left());
  while (true) {
    RaisePropertyChanged("RemindTime");
    if (period > 1) period = RemindPeriodSeconds(left());
    co_await engine::WaitSeconds{static_cast<double>(period)};
  }
}

void WatchtowerItemMonster::OnNeedUpdateItem() {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc || !_obj.Location) return;
  rpc->GetSingleObject(_obj.Location)->Then(Existence(), [this](const Ref<KingdomCellObjectRpc>& cell) {
    if (!cell || cell->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::Monster)) {
      // The invader is gone: the row goes, its entry stays until the list is asked again.
      Object().Destroy();
      return;
    }
    // Stored before InitMonster, whose rebind reads the health again and moves the bar.
    _obj.MonsterHealth = cell->MonsterHealth;
    InitItem();
    InitMonster();
  });
}

// Adds the cell to the map grid if it is absent, then opens the popup, which is given just the
// location and not the row's data.
void WatchtowerItemMonster::AttackMonster() {
  CheckAndSetupCellObject();
  if (_obj.Location) WidgetServices::OpenPopup(PopupId::MonsterPopUp, *_obj.Location);
}

}  // namespace orbisk

// The three concrete rows are registered; WatchtowerItem itself is not, and reaches them through
// Base in their Describe methods.
ORBISK_REGISTER_COMPONENT(orbisk::WatchtowerItemCity)
ORBISK_REGISTER_COMPONENT(orbisk::WatchtowerItemGenerator)
ORBISK_REGISTER_COMPONENT(orbisk::WatchtowerItemMonster)
