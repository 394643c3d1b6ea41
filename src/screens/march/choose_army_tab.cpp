/*
 * Lets the player pick troops and a hero for a march, keeps the choice within the march limits and
 * shows what follows from it. SetupTroop registers each bound row in _items; a slider change runs
 * UpdateState, which builds _currentArmyState from those rows, works out speed and gathering,
 * trims what exceeds the limits, then forgets the rows and rebinds so that they register again.
 * Figures such as Headcount read the stored army, while trimming reads the sliders. ActivateCore
 * resets this state for each showing, and the saved selection carries the choice across popups and
 * deactivation.
 */
#include "screens/march/choose_army_tab.h"

#include <algorithm>
#include <cmath>

#include "core/enum_names.h"
#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/army_gathering_stats_calculator.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/speed_containers.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "protocol/city/army_state_values.h"
#include "protocol/map/kingdom_geometry.h"
#include "screens/march/hang_from_top.h"
#include "screens/march/troop_select_item.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_hero_manager.h"
#include "state/client_research_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_request_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"
#include "state/user_army_manager.h"
#include "ui/generic_window.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/hero_state_info.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using Self = ChooseArmyTab;
using T = KingdomCellObjectType;

constexpr const char* kBeastsResearch = "Tech100";

// Units are matched by kind and name rather than by object, since _items holds its own copies of
// the unit types while the city's troops bring theirs.
bool SameUnit(const CombatUnitType& a, const CombatUnitType& b) {
  return a.Kind == b.Kind && a.Name.Value() == b.Name.Value();
}

bool IsBeast(const CombatUnitType& unit) { return unit.Kind == CombatUnitKind::Beasts; }

// Beasts may go only once their research is done.
bool BeastsResearched(PlayerState& state) {
  try {
    const auto& research = state.ResearchLab().GetResearch(kBeastsResearch);
    // A missing entry and level 0 both mean not researched, and so does an id the lab does not
    // know, which arrives as the exception below.
    return research && research->Research && research->Research->Level > 0;
  } catch (const KeyNotFoundError&) {
    return false;
  }
}

std::string Fraction(std::uint64_t part, std::uint64_t whole) {
  return DataFormatEx::ToCommaString(part) + "/" + DataFormatEx::ToCommaString(whole);
}

}  // namespace

// The property names are also the strings given to RaisePropertyChanged ("CanAttack", "Troops",
// "IsFull"), so a rename has to be made in both places.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_heroInfo", &Self::_heroInfo)
      .Field("_troopsContainer", &Self::_troopsContainer)
      .Property("Troops", &Self::Troops)
      .Property("HasTroops", &Self::HasTroops)
      .Property("Headcount", &Self::Headcount)
      .ForCode()
      .Property("HeadcountWithoutBeasts", &Self::HeadcountWithoutBeasts)
      .ForCode()
      .Property("BeastsHeadcount", &Self::BeastsHeadcount)
      .ForCode()
      .Property("MaxHeadcount", &Self::MaxHeadcount)
      .ForCode()
      .Property("BeastsMaxHeadcount", &Self::BeastsMaxHeadcount)
      .ForCode()
      .Property("HeadcountText", &Self::HeadcountText)
      .ForCode()
      .Property("HeadcountWithoutBeastsText", &Self::HeadcountWithoutBeastsText)
      .Property("BeastsHeadcountText", &Self::BeastsHeadcountText)
      .Property("BeastsInArmy", &Self::BeastsInArmy)
      .Property("ShowHeroButton", &Self::ShowHeroButton)
      .ForCode()
      .Property("IsHeroChosen", &Self::IsHeroChosen)
      .ForCode()
      .Property("IsCampaignSpendArmy", &Self::IsCampaignSpendArmy)
      .ForCode()
      .Property("RemainTime", &Self::RemainTime)
      .Property("MarchSpeed", &Self::MarchSpeed)
      .ForCode()
      .Property("Capacity", &Self::Capacity)
      .Property("CanAttack", &Self::CanAttack)
      .Property("IsFull", &Self::IsFull)
      .ForCode()
      .Action("Attack", &Self::Attack)
      .Action("ChooseAll", &Self::ChooseAll)
      .Action("DeselectAll", &Self::DeselectAll)
      .Action("ChooseHero", &Self::ChooseHero)
      .ForCode()
      .Action("SetupTroop", &Self::SetupTroop);
}

// ---- What the chooser shows.

std::vector<Ref<Troop>> Self::AdmittedTroops() const {
  std::vector<Ref<Troop>> troops;
  // Entries without a unit type are dropped here, which is why the callers dereference
  // CombatUnitType without a check.
  for (const auto& troop : State().UserArmy().CityArmy()) {
    if (troop && troop->CombatUnitType && _data.Admits(*troop->CombatUnitType)) troops.push_back(troop);
  }
  // The order matters beyond display: ChooseAll hands out the capacity in it, so lower kinds, and
  // lower tiers within a kind, are served first. Equal units keep the city's order.
  std::ranges::stable_sort(troops, [](const Ref<Troop>& a, const Ref<Troop>& b) {
    const auto& x = *a->CombatUnitType;
    const auto& y = *b->CombatUnitType;
    if (x.Kind != y.Kind) return x.Kind < y.Kind;
    return ArmyStates::GetTier(x) < ArmyStates::GetTier(y);
  });
  return troops;
}

Collection Self::Troops() const { return Collection::Of(AdmittedTroops()); }

// Has three modes. With both flags false every unit counts by amount; with only sized set, beasts
// are left out; with beasts set, only beasts count, each multiplied by its size. For 200 infantry
// and 3 beasts of size 50 the results are 203, 200 and 150.
std::uint64_t Self::Counted(const Chosen& chosen, bool beasts, bool sized) {
  std::uint64_t total = 0;
  for (const auto& [unit, value] : chosen) {
    if (value == 0 || (beasts && !IsBeast(unit)) || (!beasts && sized && IsBeast(unit))) continue;
    std::uint64_t size = 1;
    if (beasts && Game::HasData()) {
      const auto descriptor = Game::Data().GetDescriptorForCombatUnit(unit);
      // A beast without a descriptor has size 0 and adds nothing; without game data the size stays
      // 1, so beasts then count by amount.
      size = descriptor ? descriptor->Size : std::uint64_t{0};
    }
    total += value * size;
  }
  return total;
}

// Reads the army as UpdateState last stored it, so it can lag behind a slider being changed;
// ChosenRows reads the sliders themselves.
Self::Chosen Self::ChosenArmy() const {
  Chosen chosen;
  if (!_currentArmyState) return chosen;
  for (const auto& troop : _currentArmyState->Troops) chosen.emplace_back(*troop->CombatUnitType, troop->Amount);
  return chosen;
}

Self::Chosen Self::ChosenRows() const {
  Chosen chosen;
  // A row that no longer exists counts as 0 but keeps its entry.
  for (const auto& [unit, row] : _items) chosen.emplace_back(unit, row ? row->Value() : 0);
  return chosen;
}

std::uint64_t Self::Headcount() const { return Counted(ChosenArmy(), false, false); }
std::uint64_t Self::HeadcountWithoutBeasts() const { return Counted(ChosenArmy(), false, true); }
std::uint64_t Self::BeastsHeadcount() const { return Counted(ChosenArmy(), true, true); }

std::uint64_t Self::MaxHeadcount() const {
  // The campaign's limit comes with the opening data. Otherwise the limit depends on boosts and on
  // the hero, so a change of either has to lead to UpdateState.
  if (IsCampaignSpendArmy()) return _data.CustomMaxHeadcount;
  return BoostBagEx::GetMarchCapacity(State().BoostsBag(), IsHeroChosen());
}

std::uint64_t Self::BeastsMaxHeadcount() const {
  return State().BoostsBag().GetCurrentValue(BoostKind::BeastsMaxSizeInMarchValue);
}

std::string Self::HeadcountText() const { return Fraction(Headcount(), MaxHeadcount()); }
std::string Self::HeadcountWithoutBeastsText() const { return Fraction(HeadcountWithoutBeasts(), MaxHeadcount()); }
std::string Self::BeastsHeadcountText() const { return Fraction(BeastsHeadcount(), BeastsMaxHeadcount()); }

bool Self::BeastsInArmy() const {
  if (IsCampaignSpendArmy()) return false;
  // Looks at the beasts the city has and the march admits, not at those chosen, so it can be true
  // while no beast is selected.
  return std::ranges::any_of(AdmittedTroops(), [](const Ref<Troop>& troop) { return IsBeast(*troop->CombatUnitType); });
}

bool Self::ShowHeroButton() const {
  return !IsCampaignSpendArmy() && State().Hero().HeroInfo() && !State().Hero().InMarch();
}

std::string Self::RemainTime() const {
  TimeSpan time;
  if (_speedContainer && Headcount() > 0) {
    if (const auto& home = State().MapManager().Context().User().Location()) {
      time = SpeedContainers::TimeRequired(*_speedContainer, *home, _data.Target);
    }
  }
  // No troops chosen, no way to tell: a dash holds the figure's place, where the formatter writes nothing for a
  // zero time and the caption stood over a blank.
  const std::string text = DataFormatEx::ToTimeString(time, false);
  return text.empty() ? "\u2013" : text;
}

// The value is the travel time to the target in whole seconds, with any fraction dropped; it is 0
// without a chosen army or a known home.
std::int32_t Self::MarchSpeed() const {
  if (!_speedContainer) return 0;
  const auto& home = State().MapManager().Context().User().Location();
  if (!home) return 0;
  return static_cast<std::int32_t>(SpeedContainers::TimeRequired(*_speedContainer, *home, _data.Target).TotalSeconds());
}

std::string Self::Capacity() const {
  // Both fields are filled by UpdateState and left empty for the campaign's army, which therefore
  // shows "0", as does a target cell the grid does not hold.
  if (!_cellObj || !_marchMiningCharacteristics) return "0";
  const bool gold = _cellObj->GeneratorKind == static_cast<std::int32_t>(KingdomCellGeneratorType::GoldGenerator);
  return DataFormatEx::ToCommaString(gold ? _marchMiningCharacteristics->GoldCapacity
                                          : _marchMiningCharacteristics->Capacity);
}

bool Self::CanAttack() const {
  if (_commandInProcess) return false;
  if (BeastsHeadcount() != 0) return true;
  // Spies alone make an army only for a spy march: 10 spies cannot leave on an army march, but 10
  // spies with 1 infantry can.
  const bool spying = _data.Kind == MarchKind::SpyMarch;
  return std::ranges::any_of(ChosenArmy(), [spying](const auto& item) {
    return item.second > 0 && (spying || item.first.Kind != CombatUnitKind::Spies);
  });
}

bool Self::IsFull() const {
  if (IsCampaignSpendArmy()) return false;
  const auto chosen = Headcount();
  // Full means either that the limit is reached or that nothing admitted is left in the city: with
  // a limit of 1,000 and 300 troops at home, choosing all 300 is full. With no troops at all, 0
  // equals 0 and the answer is also true.
  if (chosen == MaxHeadcount()) return true;
  std::uint64_t all = 0;
  for (const auto& troop : AdmittedTroops()) all += troop->Amount;
  return chosen == all;
}

// ---- Rows and their changes.

engine::Handle<TroopSelectItem> Self::RowOf(const CombatUnitType& unit) const {
  // An unknown unit gives an empty handle, so callers have to test the result before using the
  // row.
  for (const auto& [type, row] : _items) {
    if (SameUnit(type, unit)) return row;
  }
  return {};
}

void Self::SetupTroop(CollectionRow row) {
  const auto* troop = std::any_cast<Ref<Troop>>(&row.element);
  auto item = row.row ? row.row->GetComponent<TroopSelectItem>() : engine::Handle<TroopSelectItem>{};
  if (!troop || !*troop || !(*troop)->CombatUnitType || !item) return;
  // The slider is listened to once, when the row is made. A reused row gets Setup only;
  // subscribing again would run UpdateState several times for one change.
  if (row.isNew) {
    if (item->slider) {
      item->slider->OnValueChanged(item->Existence(),
                                   [self = engine::HandleOf(*this)](std::uint64_t, std::int64_t, const auto&) {
                                     if (self) self->UpdateState();
                                   });
    }
    item->Init(*troop);
  } else {
    item->Setup(*troop);
  }
  item->SetEnableSlider(!WidgetServices::TutorialInProgress());
  const auto& unit = *(*troop)->CombatUnitType;
  // A unit keeps a single entry: a row bound again replaces its handle. A second entry would make
  // ChosenRows count the unit twice and UpdateState send it twice.
  const auto known = std::ranges::find_if(_items, [&](const auto& entry) { return SameUnit(entry.first, unit); });
  if (known != _items.end()) {
    known->second = item;
  } else {
    _items.emplace_back(unit, item);
  }
}

void Self::UpdateState() {
  // The army is built anew from the sliders each time. Rows at 0 are left out, so an empty troop
  // list means that nothing is chosen.
  auto army = MakeRef<ArmyState>();
  for (const auto& [unit, row] : _items) {
    if (!row || row->Value() == 0) continue;
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = MakeRef<CombatUnitType>(unit);
    troop->Amount = row->Value();
    army->Troops.push_back(troop);
  }
  _currentArmyState = army;
  if (Game::HasData()) {
    auto& boosts = State().BoostsBag();
    // The campaign's army for an act gathers nothing, but it marches there as any army does.
    _speedContainer.reset();
    // With no troops the container stays empty, and RemainTime and MarchSpeed fall back to their
    // values for an unknown time.
    if (!army->Troops.empty())
      _speedContainer = SpeedContainers::ArmySpeed(*army, boosts, IsHeroChosen(), Game::Data());
    if (!IsCampaignSpendArmy()) {
      _marchMiningCharacteristics = ArmyGatheringStatsCalculator::GetMarchMiningCharacteristics(
          boosts, IsHeroChosen(), *army, Game::Data(), nullptr);
      const auto cell = State().MapManager().Context().CurrentKingdom().Grid().Get(_data.Target.X, _data.Target.Y);
      _cellObj = cell ? cell->Data : nullptr;
    }
  }
  // Trimming works on _items, so it has to run before the rows are forgotten.
  CheckAllHeadcounts();
  ClearItemsAndRebindAll();
}

void Self::CheckAllHeadcounts() {
  const auto max = MaxHeadcount();
  const auto withoutBeasts = [this] { return Counted(ChosenRows(), false, true); };
  const auto beasts = [this] { return Counted(ChosenRows(), true, true); };
  // Takes the excess from the last non-beast row and moves upward. With a limit of 1,000 and rows
  // of 700, 400 and 150, the excess is 250: the 150 drops to 0, then the remaining excess of 100
  // lowers 400 to 300.
  while (withoutBeasts() > max && !_items.empty()) {
    auto last = std::find_if(_items.rbegin(), _items.rend(), [](const auto& entry) {
      return !IsBeast(entry.first) && entry.second && entry.second->Value() > 0;
    });
    if (last == _items.rend()) break;
    const auto excess = withoutBeasts() - max;
    const auto value = last->second->Value();
    last->second->SetValue(value < excess ? 0 : value - excess, false);
  }
  bool lowered = false;
  const auto beastsMax = BeastsMaxHeadcount();
  // Beasts have a limit of their own, measured in size rather than amount, and are lowered from
  // the last row in the same way.
  while (beasts() > beastsMax) {
    auto last = std::find_if(_items.rbegin(), _items.rend(), [](const auto& entry) {
      return IsBeast(entry.first) && entry.second && entry.second->Value() > 0;
    });
    if (last == _items.rend()) break;
    const auto descriptor = Game::Data().GetDescriptorForCombatUnit(last->first);
    const auto size = descriptor ? descriptor->Size : std::uint64_t{0};
    const auto value = last->second->Value();
    const auto headcount = beasts();
    lowered = true;
    // True when the other beasts alone already exceed the limit, so this row goes to 0. The
    // comparison adds instead of subtracting because the numbers are unsigned and a negative
    // difference would wrap.
    if (beastsMax + size * value < headcount) {
      last->second->SetValue(0, false);
    } else {
      // Keeps as many beasts as still fit, rounded down. With size 50, 10 chosen, a limit of 420
      // and a headcount of 500, (500 + 420 - 500) / 50 gives 8, which takes 400. Size 0 is handled
      // apart to avoid dividing by zero.
      last->second->SetValue(size == 0 ? 0 : (size * value + beastsMax - headcount) / size, false);
    }
  }
  // Keep the chosen army as the sliders now read.
  if (_currentArmyState) {
    // The predicate also writes: it copies the slider's value into the troop, then removes the
    // troop if that is 0 or its row is gone.
    std::erase_if(_currentArmyState->Troops, [&](const Ref<Troop>& troop) {
      const auto row = RowOf(*troop->CombatUnitType);
      troop->Amount = row ? row->Value() : 0;
      return troop->Amount == 0;
    });
  }
  auto* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr;
  // The explanation appears only if beasts were cut and their research is missing; with the
  // research done, the cut to the limit is silent.
  if (lowered && !BeastsResearched(State()) && manager) {
    // Each slider change can come through here, so an OK dialog already in the window history
    // keeps another from being stacked on it.
    const bool shown = std::ranges::any_of(manager->History(), [](const HistoryUIItem& entry) {
      return entry.Controller && entry.Controller->GetComponent<OkContent>();
    });
    if (!shown) {
      manager->OpenPopup(PopupId::OkDialogPopUp,
                         OkContent::Data{.content = LocalizationTerms::Get("BeastResearchPopupText"),
                                         .title = LocalizationTerms::warning()});
    }
  }
  RebindAll();
}

void Self::ClearItemsAndRebindAll() {
  // SetupTroop is what fills _items again, so clearing has to be followed by the rebind; until
  // then RowOf finds nothing.
  _items.clear();
  RebindAll();
}

void Self::OnBoostsChanged(const Ref<SimpleBoostsList>& changed) {
  if (!changed) return;
  // Of all boosts, only the two march capacity kinds cause the army to be worked out again from
  // here.
  const bool capacity = std::ranges::any_of(changed->Boosts, [](const Ref<SimpleBoostValue>& boost) {
    return boost && (boost->Kind == BoostKind::MarchCapacityPercent || boost->Kind == BoostKind::MarchCapacityValue);
  });
  if (capacity) UpdateState();
}

// ---- Choose all, deselect all, the hero.

void Self::ChooseAll() {
  auto remaining = MaxHeadcount();
  const bool beastsAllowed = BeastsResearched(State());
  for (const auto& troop : AdmittedTroops()) {
    const auto& unit = *troop->CombatUnitType;
    if (troop->Amount == 0 || (IsBeast(unit) && !beastsAllowed)) continue;
    const auto row = RowOf(unit);
    if (!row) continue;
    // The smaller of the two is taken in single precision, as the server does; rounding may not take more than
    // the city holds.
    const float smaller = std::min(static_cast<float>(troop->Amount), static_cast<float>(remaining));
    // Single precision cannot hold every integer above 16,777,216: 16,777,219 becomes 16,777,220,
    // one more than the city has, and the outer minimum brings it back.
    const auto value = std::min(troop->Amount, static_cast<std::uint64_t>(smaller));
    row->SetValue(value, false);
    // Beasts do not use up this capacity; UpdateState trims them to their own limit afterwards.
    // The inner minimum keeps the unsigned remainder from wrapping when rounding has gone above
    // it.
    if (!IsBeast(unit)) remaining -= std::min(remaining, row->Value());
  }
  UpdateState();
}

void Self::DeselectAll() {
  for (const auto& [unit, row] : _items) {
    if (row) row->SetValue(0, false);
  }
  UpdateState();
}

// A campaign army goes without a hero, whatever the block says.
bool Self::IsHeroChosen() const { return !IsCampaignSpendArmy() && _heroInfo && _heroInfo->IsHeroChosen(); }

// The block tells its change back through OnChooseStateChanged, which brings the chooser up to date.
void Self::ChooseHero(bool choose) {
  if (!_heroInfo) return;
  _heroInfo->SetIsHeroChosen(choose);
  _heroInfo->MakeBindReadyAndRebindAll();
}

void Self::OnChooseStateChanged(bool chosen) {
  if (_heroInfo) _heroInfo->SetIsHeroChosen(chosen);
  // The hero enters the capacity, the speed and the gathering figures, so the whole state is
  // worked out again.
  UpdateState();
}

void Self::InitHero(bool fresh) {
  if (!_heroInfo) return;
  if (IsCampaignSpendArmy() || !State().Hero().HeroInfo()) {
    _heroInfo->Object().SetActive(false);
    return;
  }
  // A popup over the chooser ends its showing; coming back must not take along a hero the player left at home.
  const bool kept = _heroInfo->ChosenByPlayer();
  _heroInfo->Init(_data.Target, Activation());
  if (!fresh) _heroInfo->SetIsHeroChosen(kept);
  // The listener is attached after the choice is restored, so restoring it does not run
  // UpdateState through this listener while the rows are not yet bound.
  _heroInfo->OnChooseStateChanged(Activation(), [this](bool chosen) { OnChooseStateChanged(chosen); });
}

// An army march on a resource field gathers there, and the window says so; any other march goes by its kind.
std::string Self::Title() const {
  if (_data.Kind == MarchKind::ArmyMarch) {
    const auto cell = State().MapManager().Context().CurrentKingdom().Grid().Get(_data.Target.X, _data.Target.Y);
    // A target the grid does not hold cannot be recognised as a deposit, and the title then goes
    // by the march kind.
    if (cell && KingdomCellObjectClientEx::IsDeposit(cell->ObjectType()))
      return LocalizationTerms::Get("ArmyMarch_Gather");
  }
  // The name of the enum value is the text key, so renaming a march kind also changes which text
  // is looked up.
  return LocalizationTerms::Get(EnumName(_data.Kind));
}

// ---- Opening and leaving.

void Self::ActivateCore(const std::any& data) {
  const bool fresh = HistoryMovingForward();
  // A popup ends the showing without a deactivation: the rows still hold the choice.
  if (!fresh) SaveSelection();
  // The data is taken only when moving forward; on the way back the chooser keeps the target and
  // kind it was opened with.
  if (const auto* opening = std::any_cast<ChooseArmyData>(&data); opening && fresh) {
    _data = *opening;
    // Makes replies and shield questions from the previous opening stale: they compare their
    // captured number with this one and do nothing.
    ++_opening;
    _requestInFlight = false;
    _savedSelection.clear();
  }
  for (const auto& [unit, row] : _items) {
    if (row) row->SetValue(0, false);
  }
  _items.clear();
  // A popup may close while a request is still running; the button then stays locked until the
  // reply releases it.
  if (!_requestInFlight) _commandInProcess = false;
  _currentArmyState = MakeRef<ArmyState>();
  _marchMiningCharacteristics = nullptr;
  _speedContainer.reset();
  _cellObj = nullptr;
  if (auto* window = ParentWindow()) window->SetLocalizedTitle(Title());
  InitHero(fresh);
  auto& state = State();
  // These subscriptions are bound to this showing through Activation(), which is why each
  // activation makes them again.
  state.MapManager().Context().CurrentKingdom().Grid().SubscribeOnCellChanged(
      Activation(), [this](const MapPoint& point) {
        if (point.x == _data.Target.X && point.y == _data.Target.Y) UpdateState();
      });
  state.BoostsBag().ListenBoostChange(Activation(),
                                      [this](const Ref<SimpleBoostsList>& changed) { OnBoostsChanged(changed); });
  state.UserArmy().ListenArmyChange(Activation(), [this](const Ref<CityArmyChangedNotification>&) {
    // The entries belong to the old troop list; they are dropped before the change is announced so
    // that rows bound for the new list register cleanly.
    _items.clear();
    RaisePropertyChanged("Troops");
    RaisePropertyChanged("IsFull");
  });
  HangFromTop(_troopsContainer);
  MakeBindReadyAndRebindAll();
  // Restoring needs the rows that the rebind has just registered, and UpdateState needs the
  // restored sliders, so these three steps have to keep their order.
  if (!fresh) RestoreSelection();
  UpdateState();
}

void Self::DeactivateCore() {
  // Has to come before the sliders are zeroed, or zeros would be saved.
  SaveSelection();
  for (const auto& [unit, row] : _items) {
    if (row) row->SetValue(0, false);
  }
  _items.clear();
}

void Self::SaveSelection() {
  // After a deactivation _items is already empty when ActivateCore calls this again; returning
  // early keeps the selection saved then from being wiped.
  if (_items.empty()) return;
  _savedSelection.clear();
  for (const auto& [unit, row] : _items) _savedSelection.emplace_back(unit, row ? row->Value() : 0);
}

void Self::RestoreSelection() {
  for (const auto& [unit, value] : _savedSelection) {
    // A unit that has left the city has no row and is skipped. Amounts above the current limits
    // are trimmed by the UpdateState that follows.
    if (const auto row = RowOf(unit)) row->SetValue(value, false);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ChooseArmyTab)
