/*
 * Feeds two popups by turning the record of a ruin or satellite into a state and an optional
 * PeriodicTimer. In both contents Show takes the cell, runs UpdateState and only then binds,
 * because the bound getters read what UpdateState stored. Remaining time and progress are not
 * stored: each read works them out from the timer and the game clock. Satellite buttons and timers
 * are decided from the ownership state together with who started the siege. Capture and Recall
 * hand over to the march screens and change no state here.
 */
#include "screens/kingdom/ruins_satellite.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"
#include "core/time_between.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_consts_provider.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/map/map_context.h"
#include "state/map/map_user_data_provider.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"
#include "ui/navigation/march_navigation.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Clock ticks in one second; tick spans are divided by it because PeriodicTimer counts its
// duration in seconds.
constexpr std::int64_t kTicks = 10'000'000;

// Gives 0 while there is no time source, so callers need no check of their own.
std::int64_t NowTicks() { return Game::HasTimeSource() ? Game::TimeSource().Now().Ticks() : 0; }

std::string TimeTextOf(std::int64_t seconds) { return DataFormatEx::ToTimeString(seconds, false); }

}  // namespace

// ---- The cycle.

std::int64_t PeriodicTimer::TimeLeft(std::int64_t nowTicks) const {
  // A zero duration means no cycle, and it would otherwise be a division by zero in the remainder
  // below.
  if (Duration == 0) return 0;
  const auto elapsed = std::llround(TimeBetween(StartTime, nowTicks).TotalSeconds());
  // The remainder drops the cycles already finished. With a duration of 600 and 1250 seconds
  // elapsed, 1250 % 600 is 50, so 550 are left. At exactly 600 elapsed the remainder is 0 and the
  // full 600 is returned: for a start that is not in the future the result runs from 1 to Duration
  // and never reaches 0.
  return Duration - elapsed % Duration;
}

float PeriodicTimer::Progress(std::int64_t nowTicks) const {
  if (Duration == 0) return 0.0f;
  // The share of the current cycle that has passed: 550 left of 600 gives 50 / 600, about 0.08. It
  // drops back to 0 when a cycle ends, so it never shows a full 1.
  return static_cast<float>(Duration - TimeLeft(nowTicks)) / static_cast<float>(Duration);
}

std::int64_t PeriodicTimer::TimeLeft() const { return TimeLeft(NowTicks()); }
float PeriodicTimer::Progress() const { return Progress(NowTicks()); }

std::string RuinsTitle(const std::string& nameText, const std::string& cityName) {
  return Format(nameText, cityName == "NPC" ? std::string() : cityName);
}

// ---- Ruins.

void RuinsContent::Describe(engine::Members<RuinsContent>& members) {
  members.Base<MapObjectPopupContent>()
      .Field("lootLimit", &RuinsContent::lootLimit)
      .ForCode()
      .Property("Title", &RuinsContent::Title)
      .ForCode()
      .Property("InstructionText", &RuinsContent::InstructionText)
      .Property("CurrentTime", &RuinsContent::CurrentTime)
      .ForCode()
      .Property("TimeText", &RuinsContent::TimeText)
      .Property("ProgressValue", &RuinsContent::ProgressValue)
      .Property("ShowLoot", &RuinsContent::ShowLoot)
      .Property("RuinsState", &RuinsContent::RuinsState)
      .Property("Loot", &RuinsContent::Loot)
      .Action("SetupLoot", &RuinsContent::SetupLoot);
}

void RuinsContent::Show(const std::any& data) {
  // Data that holds no cell leaves the popup untouched, and the base Show does not run.
  if (!_cell.Take(data)) return;
  UpdateState();
  MakeBindReadyAndRebindAll();
  MapObjectPopupContent::Show(data);
}

std::string RuinsContent::Title() const {
  if (!CellObject() || !Game::HasData()) return {};
  const auto name = LocalizationTerms::Get(KingdomCellObjectClientEx::GetNameKey(Game::Data(), CellObject().Get()));
  return RuinsTitle(name, CellObject()->CityName);
}

// Picks the cycle that matches the ruin's state. Each early return keeps the state and timer of
// the previous update and skips the base update.
void RuinsContent::UpdateState() {
  _cell.Refresh();
  const auto& object = CellObject();
  if (!object || !Game::HasData()) return;
  // An unknown level has no characteristics: the cycle stays unknown and the loot empty.
  _char = Game::Data().GetRuinCharsByLevel(object->ObjectLevel);
  _ruinsData = object->RuinsData;
  if (!_ruinsData) return;
  _currentState = static_cast<PassiveRuinState>(_ruinsData->PassiveRuinState);
  if (_char) {
    // The state decides both ends of the cycle: the last army refresh with the refresh period, or
    // the start of the decline with its length. The minutes are widened to 64 bits before being
    // multiplied, so 30 minutes become 1800 seconds without any 32-bit overflow.
    if (_currentState == PassiveRuinState::GeneratingReinforcements) {
      _timerInfo = PeriodicTimer(_ruinsData->LastArmyRefresh, std::int64_t{_char->RefreshInMinutes} * 60);
    } else {
      _timerInfo = PeriodicTimer(_ruinsData->DeclineStartedAt, std::int64_t{_char->DeclineInMinutes} * 60);
    }
  } else {
    // Without a timer the getters report 0 seconds and no progress, rather than the cycle of an
    // earlier update.
    _timerInfo.reset();
  }
  MapObjectPopupContent::UpdateState();
}

std::string RuinsContent::InstructionText() const { return LocalizationTerms::Get("Ruins_Instruction"); }
std::int64_t RuinsContent::CurrentTime() const { return _timerInfo ? _timerInfo->TimeLeft() : 0; }
std::string RuinsContent::TimeText() const { return TimeTextOf(CurrentTime()); }
float RuinsContent::ProgressValue() const { return _timerInfo ? _timerInfo->Progress() : 0.0f; }

// Loot is offered only while the ruin regenerates its army; a declining one hides it even if its
// level names a container.
bool RuinsContent::ShowLoot() const {
  return _currentState == PassiveRuinState::GeneratingReinforcements && _char && !_char->ShowLootId.Value().empty();
}

// Lists the item ids of the container's first slots. Whatever is missing on the way
// (characteristics, container id, cell, game data) gives an empty collection.
Collection RuinsContent::Loot() const {
  std::vector<std::string> items;
  if (!_char || _char->ShowLootId.Value().empty() || !CellObject() || !Game::HasData()) return Collection::Of(items);
  Ref<LootContainerDescriptor> container;
  try {
    container = Game::Data().GetLootContainer(_char->ShowLootId.Value());
  } catch (const std::exception&) {
    // A container that the game data fails to deliver counts as no loot, so the popup still opens.
    container = nullptr;
  }
  if (!container) return Collection::Of(items);
  // A negative limit is raised to 0 first, since converting it to an unsigned size would make it
  // huge. With a limit of 4, a container of 6 slots gives 4 and one of 2 gives 2.
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, lootLimit)), container->Slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A null slot is skipped but still uses up its place within the limit, so the list can be
    // shorter than the count.
    if (container->Slots[i]) items.push_back(container->Slots[i]->InventoryItemId.Value());
  }
  return Collection::Of(items);
}

void RuinsContent::SetupLoot(const CollectionRow& row) {
  const auto* id = std::any_cast<std::string>(&row.element);
  auto card = row.row ? row.row->GetComponent<GenericItemWidget>() : engine::Handle<GenericItemWidget>{};
  // Only a new row is filled; the pointer form of any_cast gives null for an element that is not a
  // string, and such a row is skipped too.
  if (!row.isNew || !id || !card) return;
  card->Init(ItemId(*id));
  card->MakeBindReadyAndRebindAll();
}

// ---- Satellites.

void SatelliteContent::Describe(engine::Members<SatelliteContent>& members) {
  members.Base<MapObjectPopupContent>()
      .Property("TimerTitle", &SatelliteContent::TimerTitle)
      .Property("DeteiledInfoText", &SatelliteContent::DeteiledInfoText)
      .Property("SatelliteStateType", &SatelliteContent::SatelliteStateType)
      .ForCode()
      .Property("InSiege", &SatelliteContent::InSiege)
      .ForCode()
      .Property("InBattle", &SatelliteContent::InBattle)
      .ForCode()
      .Property("IsUserMarchIn", &SatelliteContent::IsUserMarchIn)
      .Property("ShowAttackTimer", &SatelliteContent::ShowAttackTimer)
      .Property("ShowEventTimer", &SatelliteContent::ShowEventTimer)
      .Property("ShowTimer",
                [](const SatelliteContent& self) { return self.ShowAttackTimer() || self.ShowEventTimer(); })
      .Property("ShowCaptureButton", &SatelliteContent::ShowCaptureButton)
      .Property("CanCapture", &SatelliteContent::CanCapture)
      .Property("ShowReinforcmentButton", &SatelliteContent::ShowReinforcmentButton)
      .ForCode()
      .Property("CurrentTime", &SatelliteContent::CurrentTime)
      .ForCode()
      .Property("TimeText", &SatelliteContent::TimeText)
      .Property("ProgressValue", &SatelliteContent::ProgressValue)
      .Action("Capture", &SatelliteContent::Capture)
      .Action("Recall", &SatelliteContent::Recall)
      .Action("OpenManagementTab", &SatelliteContent::OpenManagementTab);
}

void SatelliteContent::Show(const std::any& data) {
  if (!_cell.Take(data)) return;
  // UpdateState sets the timer and its title only in some branches, so both are cleared here to
  // keep those of a previously shown satellite from staying on.
  _timerInfo.reset();
  TimerTitle.clear();
  UpdateState();
  MakeBindReadyAndRebindAll();
  MapObjectPopupContent::Show(data);
}

void SatelliteContent::UpdateState() {
  _cell.Refresh();
  const auto& object = CellObject();
  // A satellite not yet known leaves the popup as it was.
  if (!object || !object->SatelliteData) return;
  _satelliteData = object->SatelliteData;
  auto& satellites = State().SatelliteManager();
  _rpcSatelliteData = satellites.GetRpcSatelliteDataById(_satelliteData->SatelliteId);
  // Settled in order of precedence: free without an owner, then the player's own or captured, and
  // last friendly. Friendly replaces free or captured but never the player's own.
  _currentState = SatelliteState::IsFree;
  if (_satelliteData->Owner)
    _currentState =
        KingdomScreens::IsPlayer(State(), _satelliteData->Owner) ? SatelliteState::IsMy : SatelliteState::IsCaptured;
  if (satellites.IsFrendlySatellite(*_satelliteData) && _currentState != SatelliteState::IsMy)
    _currentState = SatelliteState::IsFriendly;

  const auto& consts = Game::Data().GetGameConsts();
  // A contested siege comes before the event cycle, so the holder's timer follows the siege while
  // somebody else attacks.
  if (InBattle() || (InSiege() && !_satelliteData->Owner)) {
    _timerInfo = PeriodicTimer(_satelliteData->SiegeData->StartedAt, consts.SatelliteSiegeTimeSpan.Ticks() / kTicks);
  } else if (_currentState == SatelliteState::IsMy) {
    const auto cooldown = consts.SatelliteEventCooldown.Ticks();
    // A running event counts down from the moment its action started, over the cooldown's length.
    if (_rpcSatelliteData && _rpcSatelliteData->CurrentEvent) {
      _timerInfo = PeriodicTimer(_rpcSatelliteData->CurrentEvent->ActionStartedAt, cooldown / kTicks);
      TimerTitle = LocalizationTerms::Get("SatelliteDeadline_Text");
    } else {
      // Only the time of the next event is known, so the cycle's start is set one cooldown earlier
      // and the countdown ends at the event. With a cooldown of 3600 seconds and an event 600
      // seconds away, the start lies 3000 seconds back, leaving 600. Without satellite data the
      // event is taken to be a full cooldown from now.
      const auto next = _rpcSatelliteData ? _rpcSatelliteData->NextSatelliteEvent : TimeSpan::Add(NowTicks(), cooldown);
      _timerInfo = PeriodicTimer(TimeSpan::Sub(next, cooldown), cooldown / kTicks);
      TimerTitle = LocalizationTerms::Get("SatelliteNextEvent_Text");
    }
  }
  MapObjectPopupContent::UpdateState();
}

std::string SatelliteContent::DeteiledInfoText() const { return LocalizationTerms::Get("Satellite_Instruction"); }
bool SatelliteContent::InSiege() const { return _satelliteData && _satelliteData->SiegeData; }

// A siege counts as a battle unless the satellite's owner started it: no owner, an unknown starter
// or two different ids all give true.
bool SatelliteContent::InBattle() const {
  if (!InSiege()) return false;
  const auto& by = _satelliteData->SiegeData->StartedBy;
  return !_satelliteData->Owner || !by || !by->UserId || _satelliteData->Owner->Id != by->UserId->Id;
}

// Judged by who started the siege, not by looking up the player's marches.
bool SatelliteContent::IsUserMarchIn() const {
  if (!InSiege()) return false;
  const auto& by = _satelliteData->SiegeData->StartedBy;
  return by && KingdomScreens::IsPlayer(State(), by->UserId);
}

// Shown to the player who started the siege, and on a friendly satellite whoever besieges it.
bool SatelliteContent::ShowAttackTimer() const {
  return IsUserMarchIn() || (_currentState == SatelliteState::IsFriendly && InSiege());
}
bool SatelliteContent::ShowEventTimer() const { return _currentState == SatelliteState::IsMy && !InBattle(); }
bool SatelliteContent::CanCapture() const {
  return _currentState == SatelliteState::IsFree || _currentState == SatelliteState::IsCaptured;
}
// Once the player has a siege of their own here, there is nothing more to start, so the button
// goes away.
bool SatelliteContent::ShowCaptureButton() const { return CanCapture() && !IsUserMarchIn(); }
// Offered on the player's own satellite while a siege started by somebody else is on.
bool SatelliteContent::ShowReinforcmentButton() const {
  return _currentState == SatelliteState::IsMy && InSiege() && !IsUserMarchIn();
}

std::int64_t SatelliteContent::CurrentTime() const { return _timerInfo ? _timerInfo->TimeLeft() : 0; }
std::string SatelliteContent::TimeText() const { return TimeTextOf(CurrentTime()); }
float SatelliteContent::ProgressValue() const { return _timerInfo ? _timerInfo->Progress() : 0.0f; }

void SatelliteContent::Capture() {
  if (!AcceptsInput() || !Location()) return;
  ChooseArmy::OpenAttack(*Location(), false);
}

void SatelliteContent::Recall() {
  auto* map = KingdomScreens::Map();
  if (!AcceptsInput() || !Location() || !map) return;
  // The march is looked up when the button is pressed and its id kept, so confirming recalls that
  // march even if the cell has changed since.
  const auto march = map->UserMarches().GetMarchInfoAt(*Location());
  if (!march || !march->MarchId) return;
  const auto id = march->MarchId;
  // The confirmation may come after this popup is gone, so the callbacks hold a handle, tested
  // when it is needed, and not a bare this.
  const auto self = engine::HandleOf(*this);
  PopupsTemplate::ShowRecallSatelliteSiegePopup(
      [self, id] { KingdomScreens::RecallMarch(id, [self] { return static_cast<bool>(self); }); });
}

void SatelliteContent::OpenManagementTab() { WidgetServices::OpenTab(WindowId::Satellites, 0, {}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RuinsContent)
ORBISK_REGISTER_COMPONENT(orbisk::SatelliteContent)
