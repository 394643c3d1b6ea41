/*
 * Runs the panel of one unit type: its figures, its price, its training and its dismissal. It is
 * entered through a window (ActivateCore) or inside another screen (ShowInPlace); both lead to
 * Start, which sets the unit and the panel's state, fills the sliders and subscribes to changes.
 * Price, time, resources and the lock are read from the last validation, so UpdateValidate has to
 * run before these properties are raised. Army pushes later move the panel between its states, and
 * orders leave through ArmyOrders.
 */
#include "screens/army/combat_unit_info.h"

#include <algorithm>
#include <vector>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirement.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "protocol/city/army_state_values.h"
#include "screens/army/army_buildings.h"
#include "screens/army/troop_rules.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/navigation/city_navigation.h"
#include "ui/screen_ids.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/modifier_item.h"
#include "ui/widgets/game/smart_slider.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = CombatUnitInfo;

// Types are compared by value; empty entries and troops without a type are passed over.
bool Holds(const std::vector<Ref<Troop>>& queue, const CombatUnitType& type) {
  return std::ranges::any_of(
      queue, [&](const Ref<Troop>& troop) { return troop && troop->CombatUnitType && *troop->CombatUnitType == type; });
}

// Null for a tab that stands in no window, so callers test the result.
UIManager* ManagerOf(const Tab& tab) {
  GenericWindow* window = tab.ParentWindow();
  return window ? window->Manager() : nullptr;
}

bool OpenWith(const CombatUnitType& unitType, TroopTabState state) {
  return WidgetServices::OpenTab(WindowId::CombatUnitInfo, 0,
                                 TroopTabData{.UnitType = MakeRef<CombatUnitType>(unitType), .State = state});
}

// A record opens the panel on information, training or dismissal; the running training and the want of room
// follow from the city.
TroopTabState Opening(TroopTabState state) {
  return state == TroopTabState::OpenedForTrain || state == TroopTabState::Dismiss ? state : TroopTabState::Info;
}

// Strong keeps the modifiers above zero, otherwise those below; a modifier of exactly 0 appears in
// neither list. Without a descriptor the collection is empty.
Collection Modifiers(const Ref<UnitKindModificatorsDescriptor>& descriptor, bool strong) {
  std::vector<Ref<UnitKindModificator>> kept;
  if (descriptor)
    for (const auto& modifier : descriptor->Modificators)
      if (modifier && (strong ? modifier->Modificator > 0 : modifier->Modificator < 0)) kept.push_back(modifier);
  // Equality goes by content. The references can be read without a test, as nulls were left out
  // above.
  return Collection::Of(kept, [](const Ref<UnitKindModificator>& a, const Ref<UnitKindModificator>& b) {
    return a->Kind == b->Kind && a->Modificator == b->Modificator;
  });
}

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_trainSlider", &Self::_trainSlider)
      .Field("_dismissSlider", &Self::_dismissSlider)
      .Field("_trainingTimer", &Self::_trainingTimer)
      .Field("_troopItem", &Self::_troopItem)
      .Property("TrainGoldCostText", &Self::TrainGoldCostText)
      .Property("TrainTimeCost", &Self::TrainTimeCost)
      .Property("Requirements", &Self::Requirements)
      .Property("UnitLocked", &Self::UnitLocked)
      .ForCode()
      .Property("LockedByText", &Self::LockedByText)
      .Property("IsTraining", &Self::IsTraining)
      .ForCode()
      .Property("Attack", &Self::Attack)
      .Property("Defence", &Self::Defence)
      .Property("Health", &Self::Health)
      .Property("IncreasedAttack", &Self::IncreasedAttack)
      .ForCode()
      .Property("IncreasedDefence", &Self::IncreasedDefence)
      .ForCode()
      .Property("IncreasedHealth", &Self::IncreasedHealth)
      .ForCode()
      .Property("Upkeep", &Self::Upkeep)
      .Property("Speed", &Self::Speed)
      .Property("Capacity", &Self::Capacity)
      .Property("EffectiveAgainstItems", &Self::EffectiveAgainstItems)
      .Property("WeakAgainstItems", &Self::WeakAgainstItems)
      .Property("HasEffectiveAgainst", &Self::HasEffectiveAgainst)
      .Property("HasWeakAgainst", &Self::HasWeakAgainst)
      .Property("MenagerieLevelIsMax", &Self::MenagerieLevelIsMax)
      .ForCode()
      .Property("TroopTabStates", &Self::TroopTabStates)
      .Property("CanDismiss", &Self::CanDismiss)
      .Property("BeastsSizeSum", &Self::BeastsSizeSum)
      .ForCode()
      .Property("IsBeast", &Self::IsBeast)
      .Property("BigIcon", &Self::BigIcon)
      .ForCode()
      .Action("TrainBeastCount", &Self::TrainBeastCount)
      .Action("TrainForResources", &Self::TrainForResourcesClick)
      .Action("TrainForGold", &Self::TrainForGoldClick)
      .Action("Dismiss", &Self::Dismiss)
      .Action("OpenMenagerie", &Self::OpenMenagerie)
      .Action("OpenLockingResearch", &Self::OpenLockingResearch)
      .Action("OpenStaff", &Self::OpenStaff)
      .ForCode()
      .Action("OpenTroopSkinTab", &Self::OpenTroopSkinTab)
      .ForCode()
      .Action("SetupRequirement", &Self::SetupRequirement)
      .Action("SetupModifierItem", &Self::SetupModifierItem);
}

bool Self::OpenForTrain(const CombatUnitType& unitType) { return OpenWith(unitType, TroopTabState::OpenedForTrain); }
bool Self::OpenInfo(const CombatUnitType& unitType) { return OpenWith(unitType, TroopTabState::Info); }
bool Self::OpenForDismiss(const CombatUnitType& unitType) { return OpenWith(unitType, TroopTabState::Dismiss); }

void Self::ShowForTrain(const CombatUnitType& unitType, const Lifetime& host) {
  ShowInPlace(unitType, TroopTabState::OpenedForTrain, host);
}
void Self::ShowInfo(const CombatUnitType& unitType, const Lifetime& host) {
  ShowInPlace(unitType, TroopTabState::Info, host);
}
void Self::ShowForDismiss(const CombatUnitType& unitType, const Lifetime& host) {
  ShowInPlace(unitType, TroopTabState::Dismiss, host);
}

void Self::ShowInPlace(const CombatUnitType& unitType, TroopTabState state, const Lifetime& host) {
  // Set before Start, which leaves the window's title alone for a panel shown in place.
  _inPlace = true;
  // The last showing is ended before the new one begins; otherwise its listeners would go on
  // working beside those that Start adds.
  if (_inPlaceShowing) _inPlaceShowing->Terminate();
  _inPlaceShowing = Lifetimes::Define(host);
  Object().SetActive(true);
  Start(TroopTabData{.UnitType = MakeRef<CombatUnitType>(unitType), .State = state}, _inPlaceShowing->Lifetime());
}

void Self::ShowNothing() {
  if (_inPlaceShowing) _inPlaceShowing->Terminate();
  // Most getters and handlers give up on a null unit, so a late call on the hidden panel finds
  // nothing to show.
  _unitType = nullptr;
  Object().SetActive(false);
}

void Self::ActivateCore(const std::any& data) {
  const auto* record = std::any_cast<TroopTabData>(&data);
  if (!record || !record->UnitType) return;
  // ShowInPlace may have set this before; Start reads it, so it has to be put back first.
  _inPlace = false;
  // Start comes before the kept count is read, because it sets the train slider to a count of its
  // own and would overwrite the one restored below.
  Start(*record, Activation());
  UIManager* manager = ManagerOf(*this);
  if (!manager) return;
  const std::any kept = manager->GetHistoryData();
  // The count that DeactivateCore left in the history: a player who had 250 chosen and comes back
  // finds 250 again. A 0 means that nothing was chosen and keeps the count from Start. The stored
  // type has to be exactly std::uint64_t, or any_cast gives null.
  if (const auto* count = std::any_cast<std::uint64_t>(&kept); count && *count != 0) SetTrainSliderValue(*count);
}

void Self::Start(const TroopTabData& data, const Lifetime& lifetime) {
  if (!Game::HasData()) return;
  if (_trainSlider)
    _trainSlider->OnValueChanged(lifetime, [this](std::uint64_t, std::int64_t, const auto&) {
      // The validation holds the price of one count, so it is redone for the new one before the
      // three properties that read it are raised.
      UpdateValidate();
      RaisePropertyChanged("TrainGoldCostText");
      RaisePropertyChanged("TrainTimeCost");
      RaisePropertyChanged("Requirements");
    });
  if (_dismissSlider)
    _dismissSlider->OnValueChanged(
        lifetime, [this](std::uint64_t, std::int64_t, const auto&) { RaisePropertyChanged("CanDismiss"); });
  _unitType = data.UnitType;
  _troopTabState = Opening(data.State);
  // Needs the unit set above, and UnitLocked on the next line needs its result. An information
  // opening of a unit whose research is done thus turns into training, while a locked unit stays
  // on information.
  UpdateValidate();
  if (_troopTabState == TroopTabState::Info && !UnitLocked()) _troopTabState = TroopTabState::OpenedForTrain;
  if (!_inPlace) {
    if (GenericWindow* window = ParentWindow())
      window->SetLocalizedTitle(CombatUnitTypeEx::GetLocalizedName(*_unitType));
  }
  // Comes after the state is chosen, since a lack of room turns OpenedForTrain into
  // NoSpaceForBeasts.
  InitTrainSlider(0);
  InitDismissSlider();
  InitTroopItem();
  // Tested after the sliders are set up, so that a running training wins over NoSpaceForBeasts.
  // Dismissal is left as it is, even while the same unit trains.
  if (IsTraining() && _troopTabState != TroopTabState::Dismiss) {
    BindTrainingTimer();
    _troopTabState = TroopTabState::IsTraining;
  }
  PlayerState& state = State();
  state.UserArmy().ListenArmyChange(lifetime,
                                    [this](const Ref<CityArmyChangedNotification>& change) { OnArmyChanged(change); });
  state.BoostsBag().ListenBoostChange(lifetime, [this](const Ref<SimpleBoostsList>&) {
    // A boost can change how many units may be trained. The slider gets its new range with the
    // present count, and the state is raised because the call may have changed it.
    InitTrainSlider(TrainCount());
    RaisePropertyChanged("TroopTabStates");
  });
  // New stock changes what can be paid but not the chosen count, so the slider is not set up
  // again.
  state.Inventory().OnListenInventoryChanged(lifetime, [this](const Ref<InventoryItems>&) {
    UpdateValidate();
    RaisePropertyChanged("Requirements");
  });
  MakeBindReadyAndRebindAll();
}

void Self::DeactivateCore() {
  // Kept for ActivateCore on the way back. A panel without a window has no manager and keeps
  // nothing.
  if (UIManager* manager = ManagerOf(*this); manager && _trainSlider) manager->SetHistoryData(TrainCount());
}

std::uint64_t Self::TrainCount() const { return _trainSlider ? _trainSlider->Value() : 0; }

void Self::SetTrainSliderValue(std::uint64_t value) {
  if (!_trainSlider) return;
  _trainSlider->SetupValue(value, true);
  _trainSlider->RebindAll();
}

void Self::UpdateValidate() {
  if (!_unitType) return;
  // The result holds for this count and this moment; it does not follow later changes by itself.
  _validationResult =
      Game::Requirements().ValidateCombatUnitRequirement(*_unitType, TrainCount(), Game::TimeSource().Now());
}

std::uint64_t Self::CountTrainCapacity() const {
  const auto descriptor = Descriptor();
  // Without a descriptor the capacity is 0, which InitTrainSlider takes as no room.
  if (!descriptor) return 0;
  return TroopRules::TrainCapacity(State().BoostsBag(), *descriptor, BeastsSizeSum());
}

// A lastValue of 0 stands for "no count yet" and lets the start count be worked out from the
// stock.
void Self::InitTrainSlider(std::uint64_t lastValue) {
  if (!_trainSlider || !_unitType) return;
  const std::uint64_t capacity = CountTrainCapacity();
  if (capacity == 0) {
    _trainSlider->Init(0, 0, 0, 0);
    // Only the training state gives way; information, dismissal and a running training keep
    // theirs.
    if (_troopTabState == TroopTabState::OpenedForTrain) _troopTabState = TroopTabState::NoSpaceForBeasts;
    return;
  }
  // Validated for a count of 1, so each item's Count is the price of a single unit, whatever the
  // slider shows.
  const auto one = Game::Requirements().ValidateCombatUnitRequirement(*_unitType, 1, Game::TimeSource().Now());
  std::vector<TroopRules::PricedItem> price;
  for (const auto& item : one.ResourcePrice().Items) {
    if (!item) continue;
    const auto owned = State().Inventory().GetEx(item->Itemid.Value());
    // An item the player has no entry for is owned 0 times.
    price.push_back({.perUnit = item->Count, .owned = owned ? owned->Count : 0});
  }
  const std::uint64_t start = TroopRules::StartCount(capacity, price);
  // A kept count goes before the computed one: called with 40 the slider is given 40, called with
  // 0 it is given start.
  _trainSlider->Init(capacity, 1, 1, lastValue != 0 ? lastValue : start);
}

void Self::InitDismissSlider() {
  if (!_dismissSlider || !_unitType) return;
  // Read before Init, which sets the slider back to 0. A count the player had chosen is then put
  // back, so an army push does not undo it.
  const std::uint64_t previous = _dismissSlider->Value();
  _dismissSlider->Init(State().UserArmy().GetAmountInCity(*_unitType), 0, 0, 0);
  if (previous != 0) _dismissSlider->SetupValue(previous, true);
}

void Self::InitTroopItem() {
  if (!_troopItem || !_unitType) return;
  const auto& army = State().UserArmy();
  std::uint64_t count = army.GetTotalAmount(*_unitType);
  // Only units in the city can be dismissed, so that state shows their number: of 500 in total
  // with 200 in the city, it shows 200. The other states show the total.
  if (_troopTabState == TroopTabState::Dismiss) {
    const auto troop = CityTroop();
    count = troop ? troop->Amount : 0;
  }
  _troopItem->Initialize(*_unitType, count, true);
}

void Self::BindTrainingTimer() {
  if (!_trainingTimer) return;
  // Beasts train in a queue of their own and have a timer of their own.
  _trainingTimer->Initialize(IsBeast() ? TimerKind::BeastsTrainTimer : TimerKind::TrainTimer);
}

// Only a change that starts or ends a training of the unit shown moves its panel, and never out of dismissal: the
// push of another unit's training says nothing about this one.
void Self::OnArmyChanged(const Ref<CityArmyChangedNotification>& change) {
  if (!_unitType || !change) return;
  // The last unit in the city is gone, so there is nothing left to dismiss. A window goes back to
  // the screen before it and needs no refresh; a panel shown in place has nowhere to go back to
  // and turns to training.
  if (_troopTabState == TroopTabState::Dismiss && State().UserArmy().GetAmountInCity(*_unitType) == 0) {
    if (_inPlace) {
      _troopTabState = TroopTabState::OpenedForTrain;
    } else {
      if (UIManager* manager = ManagerOf(*this)) manager->Back();
      return;
    }
  }
  // Done for each push, also one about another unit, because the numbers shown may have changed
  // with it.
  InitDismissSlider();
  InitTroopItem();
  const bool own = TroopRules::TouchesTraining(*change, *_unitType);
  if (own && _troopTabState != TroopTabState::Dismiss) {
    switch (change->Action) {
      case UserArmyStateChangeType::TrainStarted:
      case UserArmyStateChangeType::BeastsTrainStarted:
        // The timer is bound again here because Start binds it only when a training already runs.
        BindTrainingTimer();
        _troopTabState = TroopTabState::IsTraining;
        break;
      case UserArmyStateChangeType::Trained:
      case UserArmyStateChangeType::TrainCancelled: _troopTabState = TroopTabState::OpenedForTrain; break;
      default: break;
    }
  }
  // Follows the switch, since a state just set to OpenedForTrain may have to become
  // NoSpaceForBeasts. The present count is passed on, so the player's choice stays.
  InitTrainSlider(TrainCount());
  RebindAll();
}

// Two queues are told apart: beasts in training do not keep other units waiting, nor the other way
// round.
bool Self::QueueBusy() const {
  const auto& army = State().UserArmy();
  return IsBeast() ? !army.IsBeastsTrainQueueEmpty() : !army.IsTrainQueueEmpty();
}

void Self::TrainForResources(std::function<void()> callback) {
  if (!_unitType) return;
  // With a busy queue no order goes out: a popup shows the running training, and the callback runs
  // at once.
  if (QueueBusy()) {
    const auto timer = Game::Timers().GetTimerInfo(IsBeast() ? TimerKind::BeastsTrainTimer : TimerKind::TrainTimer);
    UnitsProcessInfoData data;
    data.Description = LocalizationTerms::Get("units_training_description");
    if (timer && timer->Id) data.TimerId_ = *timer->Id;
    // A function and not a list, so the troops are read from the state whenever it is called. It
    // copies only the beast flag and does not depend on this panel.
    data.Troops = [beasts = IsBeast()](PlayerState& state) -> std::vector<Ref<Troop>> {
      const auto& army = state.UserArmy();
      return beasts ? army.BeastTraining() : army.Training();
    };
    WidgetServices::OpenPopup(PopupId::UnitsProcessInfoPopUp, data);
    if (callback) callback();
    return;
  }
  const auto& orders = ArmyOrders::Current();
  // With no order handler the callback still runs, so the caller is not left waiting.
  if (!orders.train) {
    if (callback) callback();
    return;
  }
  // Read once, so that the order and the logged event name the same count even if the order moves
  // the slider.
  const auto count = TrainCount();
  orders.train(*_unitType, count, IsBeast(), false, std::move(callback));
  Analytics::LogArmyEvent(Analytics::ArmyTrain, count, _unitType->Kind, ArmyStates::GetTier(*_unitType),
                          ActionKind::ForResources);
}

// Unlike training for resources, this does not look at the queue: the order goes out even while
// another training runs. The true passed to train marks payment in gold.
void Self::TrainForGold(std::function<void()> callback) {
  if (!_unitType) return;
  const auto& orders = ArmyOrders::Current();
  if (!orders.train) {
    if (callback) callback();
    return;
  }
  const auto count = TrainCount();
  orders.train(*_unitType, count, IsBeast(), true, std::move(callback));
  Analytics::LogArmyEvent(Analytics::ArmyTrain, count, _unitType->Kind, ArmyStates::GetTier(*_unitType),
                          ActionKind::ForGold);
}

void Self::Dismiss() {
  // CanDismiss is false without a slider, which makes reading the slider below possible.
  if (!CanDismiss() || !_unitType) return;
  if (const auto& orders = ArmyOrders::Current(); orders.dismiss) orders.dismiss(*_unitType, _dismissSlider->Value());
}

// The menagerie's information; without one, what building it takes.
void Self::OpenMenagerie() {
  if (const auto cell = ArmyBuildings::CellOf(State(), BuildingType::Menagerie)) {
    WidgetServices::OpenTab(WindowId::Menagerie, 0, TabUpgradeData{.id = cell});
  } else {
    WidgetServices::OpenTab(WindowId::Menagerie, 0, BuildingType::Menagerie);
  }
}

// The staff's window, whose information tab shows the staff (to be built, when the city has none).
void Self::OpenStaff() {
  WidgetServices::OpenTab(WindowId::Staff, 1, CityNavigation::BuildingData(BuildingType::Staff));
}

void Self::SetupRequirement(const CollectionRow& row) {
  const auto* item = std::any_cast<Ref<InventoryItem>>(&row.element);
  auto widget = row.row ? row.row->GetComponent<GenericBindableWidget>() : engine::Handle<GenericBindableWidget>{};
  if (!item || !*item || !widget) return;
  const auto sprite = WidgetServices::Icons().LoadIcon(**item);
  const auto owned = State().Inventory().GetEx((*item)->Itemid.Value());
  widget->SetValue("Icon", sprite ? sprite->Name() : std::string());
  widget->SetValue("Count", DataFormatEx::ToResourceString((*item)->Count));
  // Compared with the whole price of the chosen count: with 500 needed, 500 owned is enough, and
  // an item without an entry is not.
  widget->SetValue("Enough", owned && owned->Count >= (*item)->Count);
  widget->MakeBindReadyAndRebindAll();
}

void Self::SetupModifierItem(const CollectionRow& row) {
  const auto* modifier = std::any_cast<Ref<UnitKindModificator>>(&row.element);
  auto item = row.row ? row.row->GetComponent<ModifierItem>() : engine::Handle<ModifierItem>{};
  // Modifiers fills these rows with Ref<UnitKindModificator>; an element of another type leaves
  // the row as it was.
  if (!modifier || !*modifier || !item) return;
  item->Init(**modifier);
}

std::any Self::GetTutorialValue() const { return _unitType ? _unitType->Name.Value() : std::string(); }

std::string Self::TrainGoldCostText() const {
  return _validationResult ? DataFormatEx::ToResourceString(_validationResult->GoldPrice(), false) : std::string();
}

std::string Self::TrainTimeCost() const {
  return _validationResult ? DataFormatEx::ToTimeString(_validationResult->TimeInSecs(), false) : std::string();
}

Collection Self::Requirements() const {
  if (!_validationResult) return {};
  // Two entries count as the same by item id alone, so an item priced 100 and then 200 is still
  // the same one.
  return Collection::Of(_validationResult->ResourcePrice().Items,
                        [](const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) {
                          return a && b && a->Itemid.Value() == b->Itemid.Value();
                        });
}

bool Self::UnitLocked() const {
  if (!_validationResult) return false;
  // Only missing research locks a unit; too few resources also fail the validation but leave it
  // open for training. Before the first validation the unit reads as not locked.
  return std::ranges::any_of(_validationResult->FailedRequirements(), [](const RequirementPtr& failed) {
    return dynamic_cast<const ResearchRequirement*>(failed.get()) != nullptr;
  });
}

// Gives the first missing research, so with two missing the text and the link name that one until
// it is done. The pointer belongs to the validation result and must not be kept past the next
// UpdateValidate.
const ResearchRequirement* Self::LockingResearch() const {
  if (!_validationResult) return nullptr;
  for (const auto& failed : _validationResult->FailedRequirements())
    if (const auto* research = dynamic_cast<const ResearchRequirement*>(failed.get())) return research;
  return nullptr;
}

std::string Self::LockedByText() const {
  const auto* research = LockingResearch();
  if (!research) return {};
  return Format(LocalizationTerms::Get("Army_LockedBy"),
                LocalizationExt::GetLocalizedName(Game::Data().GetDescriptorForResearch(research->ResearchId)),
                research->Level);
}

void Self::OpenLockingResearch() {
  const auto* research = LockingResearch();
  if (!research) return;
  auto id = MakeRef<ResearchId>();
  id->Id = research->ResearchId;
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0,
                          TabUpgradeData{.id = id, .requirementObjectLevel = research->Level});
}

// Asks about this very type, while QueueBusy asks about the whole queue: when another kind of
// soldier trains, the queue is busy and this is still false.
bool Self::IsTraining() const {
  if (!_unitType) return false;
  const auto& army = State().UserArmy();
  return Holds(army.Training(), *_unitType) || Holds(army.BeastTraining(), *_unitType);
}

std::string Self::StatText(std::uint64_t base, std::uint64_t boosted) const {
  // Without a boost only the base is shown. A base of 120 boosted to 150 reads "120 + 30", with
  // the second part coloured.
  if (boosted == base) return DataFormatEx::ToCommaString(base);
  const std::uint64_t increase = boosted - base;
  const std::string shown = IsBeast() ? DataFormatEx::ToCommaString(increase) : std::to_string(increase);
  return RichText::Format("{0} <color=#B9D35DFF>+ {1}</color>", DataFormatEx::ToCommaString(base), shown).Markup();
}

// Pairs the unit's own figure with the boosted one, so that the text and the Increased flag of a
// figure rest on the same two numbers.
Self::Stat Self::StatOf(StatKind kind) const {
  const auto descriptor = Descriptor();
  if (!descriptor) return {};
  const auto& bag = State().BoostsBag();
  switch (kind) {
    case StatKind::Attack: return {descriptor->Attack, TroopRules::BoostedAttack(bag, *descriptor)};
    case StatKind::Defence: return {descriptor->Defence, TroopRules::BoostedDefence(bag, *descriptor)};
    case StatKind::Health: return {descriptor->Health, TroopRules::BoostedHealth(bag, *descriptor)};
  }
  return {};
}

std::string Self::Attack() const {
  const auto stat = StatOf(StatKind::Attack);
  // The descriptor is asked for again because an empty Stat would otherwise be printed as a
  // number.
  return Descriptor() ? StatText(stat.base, stat.boosted) : std::string();
}

std::string Self::Defence() const {
  const auto stat = StatOf(StatKind::Defence);
  return Descriptor() ? StatText(stat.base, stat.boosted) : std::string();
}

std::string Self::Health() const {
  const auto stat = StatOf(StatKind::Health);
  return Descriptor() ? StatText(stat.base, stat.boosted) : std::string();
}

bool Self::IncreasedAttack() const { return StatOf(StatKind::Attack).Increased(); }
bool Self::IncreasedDefence() const { return StatOf(StatKind::Defence).Increased(); }
bool Self::IncreasedHealth() const { return StatOf(StatKind::Health).Increased(); }

std::string Self::Upkeep() const {
  const auto descriptor = Descriptor();
  return descriptor ? Format(LocalizationTerms::Get("FoodPerHourID"), DataFormatEx::ToCommaString(descriptor->Upkeep))
                    : std::string();
}

std::string Self::Speed() const {
  const auto descriptor = Descriptor();
  return descriptor ? Format("{0:##.##}", descriptor->Speed) : std::string();
}

std::string Self::Capacity() const {
  const auto descriptor = Descriptor();
  return descriptor ? DataFormatEx::ToCommaString(descriptor->Capacity) : std::string();
}

Collection Self::EffectiveAgainstItems() const {
  if (!_unitType || !Game::HasData() || _unitType->Kind == CombatUnitKind::Spies) return {};
  // Strengths and weaknesses come from two lookups: here the positive entries of the unit's
  // modifiers, in WeakAgainstItems the negative ones of its vulnerabilities. Spies have neither
  // list.
  return Modifiers(Game::Data().GetUnitKindModificator(_unitType->Kind), true);
}

Collection Self::WeakAgainstItems() const {
  if (!_unitType || !Game::HasData() || _unitType->Kind == CombatUnitKind::Spies) return {};
  return Modifiers(Game::Data().GetUnitVulnerabilities(_unitType->Kind), false);
}

bool Self::MenagerieLevelIsMax() const {
  if (!Game::HasData()) return false;
  BuildingWithLevel building;
  building.BuildingType = BuildingType::Menagerie;
  // The highest level is taken from the game data, so it follows when levels are added there.
  building.Level = Game::Data().GetMaxLevel(BuildingType::Menagerie);
  return State().City().BuildingOfLevelConstructed(building);
}

bool Self::CanDismiss() const { return _dismissSlider && _dismissSlider->Value() > 0; }

Ref<CombatUnitDescriptor> Self::Descriptor() const {
  // Null before a unit is shown or the game data is there; the text getters turn that into an
  // empty string.
  if (!_unitType || !Game::HasData()) return nullptr;
  return Game::Data().GetDescriptorForCombatUnit(*_unitType);
}

Ref<Troop> Self::CityTroop() const {
  if (!_unitType) return nullptr;
  for (const auto& troop : State().UserArmy().CityArmy())
    if (troop && troop->CombatUnitType && *troop->CombatUnitType == *_unitType) return troop;
  // No such troop in the city; InitTroopItem shows this as 0.
  return nullptr;
}

std::uint64_t Self::BeastsSizeSum() const {
  if (!Game::HasData()) return 0;
  return TroopRules::BeastsSizeSum(State().UserArmy(), Game::Data());
}

std::string Self::TrainBeastCount(const std::string& localeId) const {
  // The numbers are joined to the localized text before formatting: a text "Beasts" with 12 and a
  // limit of 40 gives "Beasts 12/40".
  return Format(LocalizationTerms::Get(localeId) + " {0}/{1}", DataFormatEx::ToCommaString(BeastsSizeSum()),
                DataFormatEx::ToCommaString(State().BoostsBag().GetCurrentValue(BoostKind::BeastsMaxAliveNumberValue)));
}

bool Self::IsBeast() const { return _unitType && _unitType->Kind == CombatUnitKind::Beasts; }

IconPreloader::Sprite Self::BigIcon() const {
  return _unitType ? WidgetServices::Icons().LoadIcon(*_unitType, true) : nullptr;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CombatUnitInfo)
