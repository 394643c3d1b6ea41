/*
 * Fills the popup of an alliance hall, either for one hall given by id or with a tab per hall id.
 * Show picks the hall and hands it to InitWith, which stores it in _info and refreshes the banner,
 * the boost and the shield event. The bound getters read _info and _calendarEvent and cope with
 * either being null. While the popup is showing, captures, state changes and calendar changes bind
 * it again; SelectTab runs the same InitWith for another hall. The march actions leave through
 * ChooseArmy and KingdomScreens.
 */
#include "screens/kingdom/alliance_hall.h"

#include <algorithm>

#include "core/time_between.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "model/localization/localization_ext.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "screens/kingdom/kingdom_screens.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "state/alliances_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/events_calendar_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// The tab selected when the tabbed popup is opened afresh, whatever _selectedHall held before.
constexpr std::int32_t kFirstShownHall = 4;

// A hall's tab names it by its number in Roman numerals, as the kingdom's halls are known.
std::string RomanNumeral(std::int32_t number) {
  // The order from large to small and the pairs such as IV matter: 14 takes X, then IV, giving
  // XIV. Without the pairs it would become XIIII.
  static constexpr std::pair<std::int32_t, const char*> kDigits[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  // Roman numerals have no zero or negatives, so 0 comes out as "0".
  if (number <= 0) return std::to_string(number);
  std::string text;
  for (const auto& [value, digits] : kDigits) {
    for (; number >= value; number -= value) text += digits;
  }
  return text;
}

}  // namespace

void AllianceHallPopUpContent::Describe(engine::Members<AllianceHallPopUpContent>& members) {
  members.Base<PopupContent>()
      .Field("boost", &AllianceHallPopUpContent::boost)
      .Field("allianceBanner", &AllianceHallPopUpContent::allianceBanner)
      .Property("PopupButtonsState", &AllianceHallPopUpContent::PopupButtonsState)
      .Property("ShieldIsActive", &AllianceHallPopUpContent::ShieldIsActive)
      .ForCode()
      .Property("BackgroundImage", &AllianceHallPopUpContent::BackgroundImage)
      .Property("HallName", &AllianceHallPopUpContent::HallName)
      .Property("IsCaptured", &AllianceHallPopUpContent::IsCaptured)
      .Property("IsCapturedByMyAlliance", &AllianceHallPopUpContent::IsCapturedByMyAlliance)
      .ForCode()
      .Property("InAlliance", &AllianceHallPopUpContent::InAlliance)
      .ForCode()
      .Property("AllianceName", &AllianceHallPopUpContent::AllianceName)
      .Property("Location", &AllianceHallPopUpContent::Location)
      .Property("ShieldTimer", &AllianceHallPopUpContent::ShieldTimer)
      .Property("MultiplyMode", &AllianceHallPopUpContent::MultiplyMode)
      .Property("HasHall", &AllianceHallPopUpContent::HasHall)
      .Property("Halls", &AllianceHallPopUpContent::Halls)
      .Action("SetupHallTab", &AllianceHallPopUpContent::SetupHallTab)
      .Action("ShowAllianceHallInfo", &AllianceHallPopUpContent::ShowAllianceHallInfo)
      .Action("Spy", &AllianceHallPopUpContent::Spy)
      .Action("Attack", &AllianceHallPopUpContent::Attack)
      .Action("SendReinforcement", &AllianceHallPopUpContent::SendReinforcement)
      .Action("JointAttack", &AllianceHallPopUpContent::JointAttack)
      .Action("GotoCoordinate", &AllianceHallPopUpContent::GotoCoordinate);
}

void AllianceHallPopUpContent::Show(const std::any& data) {
  auto& halls = State().AllianceHallManager();
  Ref<AllianceHallEssentialInfo> hall;
  // The cast matches only an AllianceHallId held by value; other data, and none, opens the tabs.
  if (const auto* id = std::any_cast<AllianceHallId>(&data)) {
    MultiplyMode = false;
    hall = halls.FindAllianceHallInfo(MakeRef<AllianceHallId>(*id));
  } else {
    MultiplyMode = true;
    auto manager = KingdomScreens::Manager();
    // Without a manager this counts as opened afresh. Coming back from another screen finds
    // _selectedHall unchanged and reopens that tab.
    if (!manager || manager->GetHistoryDirection() == UIHistoryMoveDirection::Forward) _selectedHall = kFirstShownHall;
    for (const auto& candidate : halls.AllianceHalls()) {
      if (candidate && candidate->Info && candidate->Info->HallId && candidate->Info->HallId->Id == _selectedHall) {
        hall = candidate;
        break;
      }
    }
  }
  // A hall the manager does not hold shows an empty popup: no holder, no actions.
  InitWith(hall);
  // Tied to Showing(), so the handlers, which capture this, last no longer than the showing.
  halls.SubscribeOnAHCaptured(Showing(), [this](const auto&) { MakeBindReadyAndRebindAll(); });
  halls.SubscribeOnAHStatesChanged(Showing(), [this](const auto&) { CheckAHState(); });
  State().EventsCalendar().ListenEventsCalendarChanged(Showing(), [this] { CheckAHState(); });
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
}

// Takes null for a hall that was not found: _info is cleared and the banner is set to null, so
// that the previous hall's holder doesn't stay on show.
void AllianceHallPopUpContent::InitWith(const Ref<AllianceHallEssentialInfo>& hall) {
  _infoFull = hall;
  _info = hall ? hall->Info : nullptr;
  if (allianceBanner) {
    allianceBanner->SetBanner(_info && _info->AllianceInfoCropped ? _info->AllianceInfoCropped->AllianceBanner
                                                                  : nullptr);
    allianceBanner->SetBannerClickable(_info ? _info->CapturedBy : nullptr);
  }
  if (boost && _info && Game::HasData()) {
    const auto value = AllianceHallEx::GetAllianceHallBoost(Game::Data(), *_info);
    // A hall without a boost gets an empty value, which replaces the one of the hall shown before.
    boost->Initialize(value ? *value : SimpleBoostValue{});
  }
  CheckAHState();
}

void AllianceHallPopUpContent::CheckAHState() {
  // Null when there is no shield event; the buttons then go to EmptyEvent and the timer to 0:00.
  _calendarEvent = State().EventsCalendar().GetShieldEvent();
  RebindAll();
}

void AllianceHallPopUpContent::SelectTab(std::int32_t index) {
  if (!AcceptsInput()) return;
  // Set before the rebinding below, as TabIsActive compares with it.
  _selectedHall = index;
  Ref<AllianceHallEssentialInfo> hall;
  for (const auto& candidate : State().AllianceHallManager().AllianceHalls()) {
    if (candidate && candidate->Info && candidate->Info->HallId && candidate->Info->HallId->Id == index)
      hall = candidate;
  }
  InitWith(hall);
  MakeBindReadyAndRebindAll();
}

Collection AllianceHallPopUpContent::Halls() const {
  std::vector<std::int32_t> ids;
  for (const auto& hall : State().AllianceHallManager().AllianceHalls())
    if (hall && hall->Info && hall->Info->HallId) ids.push_back(hall->Info->HallId->Id);
  // unique drops only neighbouring equals, hence the sort: 5, 4, 5 becomes 4, 5, 5 and then 4, 5.
  std::ranges::sort(ids);
  ids.erase(std::ranges::unique(ids).begin(), ids.end());
  return Collection::Of(ids);
}

void AllianceHallPopUpContent::SetupHallTab(const CollectionRow& row) {
  // Halls() fills the collection with std::int32_t, and the cast needs exactly that type; a change
  // there has to be made here too.
  const auto* id = std::any_cast<std::int32_t>(&row.element);
  auto tab = row.row ? row.row->GetComponent<GenericBindableWidget>() : engine::Handle<GenericBindableWidget>{};
  if (!id || !tab) return;
  tab->SetValue("Name", RomanNumeral(*id));
  tab->SetValue("IsActive", TabIsActive(*id));
  // The id is captured by value, since the pointer leads into the row and the click comes later.
  tab->click = [this, hall = *id] { SelectTab(hall); };
  tab->MakeBindReadyAndRebindAll();
}

HallButtonsState AllianceHallPopUpContent::PopupButtonsState() const {
  // The first match wins, so the order is the rule: without an event nothing else counts, and a
  // player outside an alliance gets ActiveShield while the shield is up, NotInAlliance only when
  // it is down.
  if (!_calendarEvent) return HallButtonsState::EmptyEvent;
  if (_info && State().AllianceHallManager().ShieldIsUp(_info->HallId)) return HallButtonsState::ActiveShield;
  if (KingdomScreens::InAlliance(State()))
    return IsCapturedByMyAlliance() ? HallButtonsState::IsMyHall : HallButtonsState::CanAttack;
  return HallButtonsState::NotInAlliance;
}

IconPreloader::Sprite AllianceHallPopUpContent::BackgroundImage() const {
  return _info ? WidgetServices::Icons().LoadBackground(*_info) : IconPreloader::Sprite{};
}

std::string AllianceHallPopUpContent::HallName() const {
  return _info ? LocalizationExt::GetLocalizedName(_info) : std::string();
}

// The holder's alliance info decides, not CapturedBy; IsCapturedByMyAlliance and AllianceName rely
// on this check before they use AllianceInfoCropped.
bool AllianceHallPopUpContent::IsCaptured() const { return _info && _info->AllianceInfoCropped; }
bool AllianceHallPopUpContent::IsCapturedByMyAlliance() const {
  return IsCaptured() && KingdomScreens::IsMyAlliance(State(), _info->AllianceInfoCropped);
}
bool AllianceHallPopUpContent::InAlliance() const { return KingdomScreens::InAlliance(State()); }

std::string AllianceHallPopUpContent::AllianceName() const {
  return IsCaptured() ? AllianceEx::GetNameWithTag(_info->AllianceInfoCropped) : std::string();
}

std::string AllianceHallPopUpContent::Location() const {
  return _info ? KingdomLocationEx::ToTagString(_info->Location) : std::string();
}

std::string AllianceHallPopUpContent::ShieldTimer() const {
  if (!_calendarEvent) return "0:00";
  // Worked out at the moment of the call, from the current UTC time to the event's finish, so the
  // text moves on only when it is read again.
  const auto finish = CalendarItemDataEx::FinishTime(*_calendarEvent);
  return DataFormatEx::ToTimerStr(TimeLeftUntil(finish, State().WallClock().UtcNow().Ticks()), true);
}

void AllianceHallPopUpContent::ShowAllianceHallInfo() {
  if (_info) WidgetServices::OpenTab(WindowId::AllianceHallInfo, 0, _info);
}

// A hall without a location opens nothing, here and in the two actions that follow.
void AllianceHallPopUpContent::Spy() {
  if (!AcceptsInput() || !_info) return;
  if (_info->Location) ChooseArmy::OpenSpyAllianceHall(*_info->Location, _info->HallId);
}

void AllianceHallPopUpContent::Attack() {
  if (!AcceptsInput() || !_info) return;
  if (_info->Location) ChooseArmy::OpenAttackAllianceHall(*_info->Location, _info->HallId);
}

void AllianceHallPopUpContent::SendReinforcement() {
  if (!AcceptsInput() || !_info) return;
  if (_info->Location) ChooseArmy::OpenReinforcementAllianceHall(*_info->Location, _info->HallId, true);
}

void AllianceHallPopUpContent::JointAttack() {
  if (!AcceptsInput() || !_info) return;
  // The hall id goes along and the enemy argument stays empty, whereas CaptureAction::Onslaught
  // passes no id and works the enemy flag out.
  KingdomScreens::OpenJointAttack(State(), _info->Location, _info->HallId, false, std::nullopt, true);
}

void AllianceHallPopUpContent::GotoCoordinate() {
  if (_info) PopupsTemplate::ShowGoToLocation(_info->Location);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallPopUpContent)
