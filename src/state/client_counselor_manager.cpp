/*
 * Builds the adviser's task list by putting one yes-or-no question per task kind to the other
 * managers, the boosts and the game data. IsAvailable answers that question; FillTasksList asks it
 * for the whole enum without telling anyone, while UpdateTaskKind asks it for one kind and fires
 * the list signal. Nothing here watches the sources, so the held list is only as fresh as the last
 * of these calls. The on/off state is kept apart from the list, which is filled even while the
 * adviser is off.
 */
#include "state/client_counselor_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "gamedata/game_data_storage.h"
#include "model/items/equipment_ext.h"
#include "protocol/city/item_id.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_inventory.h"
#include "state/client_research_manager.h"
#include "state/events_calendar_manager.h"
#include "state/user_army_manager.h"

namespace orbisk {

namespace {

// Compared with >, so 100 food is not enough and 101 is.
constexpr std::uint64_t kFoodNeeded = 100;
// Also compared with >, and per inventory entry: a stack of 4 qualifies, two separate stacks of 3
// do not.
constexpr std::uint64_t kFusibleCount = 3;

constexpr EquipmentKind kEquipmentKinds[] = {EquipmentKind::Sets,   EquipmentKind::Helmets, EquipmentKind::Armor,
                                             EquipmentKind::Weapon, EquipmentKind::Boots,   EquipmentKind::Amulets};

// Whether the slot belongs to one of the kinds; a slot outside the table belongs to none.
bool InSomeKind(EquipmentSlot slot) {
  return std::ranges::any_of(kEquipmentKinds, [&](EquipmentKind kind) {
    // The catch sits inside the predicate, so an unknown slot counts as a no for that kind instead
    // of ending the whole availability check with an exception.
    try {
      return EquipmentExt::IsInCategory(slot, kind);
    } catch (const ArgumentOutOfRangeError&) {
      return false;
    }
  });
}

// The game data are expected to describe everything the player holds; where they do not, that entry gives no
// advice.
template <class F>
auto Lookup(F&& find) -> decltype(find()) {
  // Turns a missing key into an empty result, which callers must test before use. Other exceptions
  // still pass through.
  try {
    return find();
  } catch (const KeyNotFoundError&) {
    return {};
  }
}

}  // namespace

ClientCounselorManager::ClientCounselorManager(const Lifetime& lifetime, Sources sources)
    : AClientManager(lifetime), _sources(std::move(sources)), _tasksListChanged(lifetime), _stateChanged(lifetime) {}

engine::Routine ClientCounselorManager::Initialize() {
  if (!_sources.TutorialInProgress || !_sources.TutorialInProgress()) {
    SetState(CounselorState::Enabled);
  } else {
    SetState(CounselorState::Disables);
    // Without this source the adviser stays off, since nothing else in the class switches it on
    // later.
    if (_sources.ListenTutorialFinished) {
      _sources.ListenTutorialFinished(ManagerLifetime(), [this] { SetState(CounselorState::Enabled); });
    }
  }
  FillTasksList();
  co_await engine::NextFrame{};
}

void ClientCounselorManager::SetState(CounselorState state) {
  // Stored before firing, so a listener that reads CurrentState sees the new value. There is no
  // comparison with the old one: a start during a tutorial fires Disables although that is already
  // the initial state.
  _state = state;
  _stateChanged.Fire(state);
}

const std::vector<CounselorTaskKind>& ClientCounselorManager::ActiveTasksList() {
  // Refills the same vector whose reference is returned, so a later read or UpdateTaskKind changes
  // what the caller holds. Copy the list before looping over it if the loop may call either.
  FillTasksList();
  return _tasks;
}

void ClientCounselorManager::FillTasksList() {
  std::vector<CounselorTaskKind> tasks;
  // Steps through the enum by number, which needs values without gaps and Ladder as the last one.
  // A kind added after Ladder is not reached until this bound moves.
  for (auto kind = CounselorTaskKind::Alliance; kind <= CounselorTaskKind::Ladder;
       kind = static_cast<CounselorTaskKind>(static_cast<std::int32_t>(kind) + 1)) {
    if (IsAvailable(kind)) tasks.push_back(kind);
  }
  // The list is built aside and moved in at the end, so an exception from a check leaves the
  // previous list whole.
  _tasks = std::move(tasks);
}

void ClientCounselorManager::UpdateTaskKind(CounselorTaskKind kind) {
  // Removing the kind first prevents a duplicate, and sorting restores ascending order after the
  // append. With Build (1) and Train (6) held, a newly available Research (2) gives 1, 6, 2 and
  // then 1, 2, 6. Listeners are told even when the list ends up unchanged.
  std::erase(_tasks, kind);
  if (IsAvailable(kind)) _tasks.push_back(kind);
  std::ranges::sort(_tasks);
  _tasksListChanged.Fire();
}

void ClientCounselorManager::ListernOnCounselorStateChanged(const Lifetime& lifetime,
                                                            std::function<void(const CounselorState&)> handler) {
  _stateChanged.Subscribe(lifetime, std::move(handler));
}

void ClientCounselorManager::ListernOnTasksListChanged(const Lifetime& lifetime, std::function<void()> handler) {
  _tasksListChanged.Subscribe(lifetime, std::move(handler));
}

std::uint64_t ClientCounselorManager::Boost(BoostKind kind) const { return _sources.Boosts.GetCurrentValue(kind); }

bool ClientCounselorManager::IsAvailable(CounselorTaskKind kind) const {
  // Null game data makes the kinds that need it unavailable, while the others are still evaluated.
  const GameDataStorage* data = _sources.Data ? _sources.Data() : nullptr;
  const auto& inventory = _sources.Inventory;
  const auto& city = _sources.City;
  switch (kind) {
    case CounselorTaskKind::Alliance: return !_sources.HasAlliance || !_sources.HasAlliance();
    case CounselorTaskKind::Build: return data && CanBuild(*data);
    case CounselorTaskKind::Research: return data && CanResearch(*data);
    case CounselorTaskKind::March:
      // One non-empty troop in the city is enough, but spies alone do not justify a march.
      return HasFreeMarch() && std::ranges::any_of(_sources.Army.CityArmy(), [](const Ref<Troop>& troop) {
               return troop && troop->Amount != 0 && troop->CombatUnitType &&
                      troop->CombatUnitType->Kind != CombatUnitKind::Spies;
             });
    case CounselorTaskKind::Monster:
      // Asks for a full energy store, not just some energy: with a maximum of 100, 99 gives no
      // advice.
      return HasFreeMarch() && inventory.Get("Energy") >= Boost(BoostKind::HeroEnergyMaxValue);
    case CounselorTaskKind::HeroSkills:
      return Count(inventory.HeroSkillPoints()) + Count(inventory.HeroSkillPointsInvaders()) != 0;
    case CounselorTaskKind::Train: return _sources.Army.IsTrainQueueEmpty() && inventory.Get("Food") > kFoodNeeded;
    case CounselorTaskKind::Beast: return data && CanRaiseBeasts(*data);
    case CounselorTaskKind::FuseMaterials:
      return city.BuildingContstructed(BuildingType::Forge) &&
             std::ranges::any_of(inventory.GetSnapshot(), [](const Ref<InventoryItem>& item) {
               const ItemId id(item->Itemid);
               // The rarity limit is exclusive, so Legendary materials are never suggested for
               // fusing.
               return id.Kind() == ItemKind::Material && id.Rarity() < ItemRarityKind::Legendary &&
                      item->Count > kFusibleCount;
             });
    case CounselorTaskKind::Craft:
      return data && city.BuildingContstructed(BuildingType::Forge) && Tech101Learned() && CanCraft(*data);
    case CounselorTaskKind::FuseGems: {
      // The boost is an exclusive limit as well: at 3, gems with rarity values below 3 qualify,
      // and at 0 none do.
      const std::uint64_t maxRarity = Boost(BoostKind::GemMaxFuseRarityValue);
      return city.BuildingContstructed(BuildingType::Workshop) &&
             std::ranges::any_of(inventory.GetSnapshot(), [&](const Ref<InventoryItem>& item) {
               const ItemId id(item->Itemid);
               return id.Kind() == ItemKind::Gem && static_cast<std::uint64_t>(id.Rarity()) < maxRarity &&
                      item->Count > kFusibleCount;
             });
    }
    case CounselorTaskKind::GemsInsert: return data && CanInsertGems(*data);
    case CounselorTaskKind::Ladder: {
      const auto ladders = _sources.Calendar.GetLadders(LadderTimeKind::ActiveLadder);
      return ladders && !ladders->empty();
    }
  }
  return false;
}

bool ClientCounselorManager::CanBuild(const GameDataStorage& data) const {
  const auto& city = _sources.City;
  // A busy queue rules out building advice whatever the cells look like.
  if (!city.CheckQueueIsEmpty()) return false;
  const auto descriptors = data.GetAllBuildingDescriptors();
  return std::ranges::any_of(city.Cells(), [&](const Ref<CityCell>& cell) {
    if (!cell) return false;
    // Any empty cell settles the question, without asking which building could go there.
    if (cell->State == BuildingCellState::EmptyCell) return true;
    if (cell->State != BuildingCellState::Normal && cell->State != BuildingCellState::Upgrading) return false;
    if (!cell->Building || cell->Building->BuildingType == BuildingType::EmptyBuilding) return false;
    const auto descriptor = std::ranges::find_if(descriptors, [&](const Ref<BuildingDescriptor>& d) {
      return d && d->BuildingType == cell->Building->BuildingType;
    });
    // A building whose type has no descriptor gives no advice. With MaxLevel 10, level 9 qualifies
    // and level 10 does not.
    return descriptor != descriptors.end() && cell->Building->Level < (*descriptor)->MaxLevel;
  });
}

bool ClientCounselorManager::CanResearch(const GameDataStorage& data) const {
  const auto& research = _sources.Research;
  if (!research.CheckQueueIsEmpty()) return false;
  return std::ranges::any_of(research.GetAllResearches(), [&](const Ref<ResearchInfo>& info) {
    if (!info || !info->Research) return false;
    const auto descriptor = Lookup([&] { return data.GetDescriptorForResearch(info->Research->ResearchId.Value()); });
    // Only the level is weighed against the maximum here; costs and requirements play no part in
    // the advice.
    return descriptor && info->Research->Level < descriptor->MaxLevel;
  });
}

bool ClientCounselorManager::HasFreeMarch() const {
  const int marches = _sources.OwnMarches ? _sources.OwnMarches() : 0;
  // The clamp matters because a negative count cast to unsigned would become huge. With a limit of
  // 2, zero or one march leaves room and two do not.
  return static_cast<std::uint64_t>(std::max(marches, 0)) < Boost(BoostKind::MarchesNumberValue);
}

bool ClientCounselorManager::CanRaiseBeasts(const GameDataStorage& data) const {
  const auto& army = _sources.Army;
  if (!_sources.City.BuildingContstructed(BuildingType::Menagerie)) return false;
  // Signed 32-bit, as the server counts: the sum wraps and the boost is cut to 32 bits.
  std::uint32_t size = 0;
  // Beasts count against the limit wherever they are: in training, at home, away, healing or
  // wounded.
  for (const auto* troops : {&army.Training(), &army.BeastTraining(), &army.CityArmy(), &army.HealingArmy(),
                             &army.OutOfCityArmy(), &army.WoundedArmy()}) {
    for (const auto& troop : *troops) {
      if (!troop || !troop->CombatUnitType || troop->CombatUnitType->Kind != CombatUnitKind::Beasts) continue;
      const auto unit = data.GetDescriptorForCombatUnit(*troop->CombatUnitType);
      // Unsigned arithmetic keeps the wrap defined; signed overflow would be undefined behaviour.
      // Three beasts of size 2 and four of size 1 add up to 10, which leaves room under a limit of
      // 11 but not of 10.
      if (unit) size += static_cast<std::uint32_t>(troop->Amount) * static_cast<std::uint32_t>(unit->Size);
    }
  }
  const auto limit = static_cast<std::int32_t>(static_cast<std::uint32_t>(Boost(BoostKind::BeastsMaxAliveNumberValue)));
  return static_cast<std::int32_t>(size) < limit && army.IsBeastsTrainQueueEmpty() &&
         _sources.Inventory.Get("Food") > kFoodNeeded;
}

bool ClientCounselorManager::Tech101Learned() const {
  const Ref<ResearchInfo>& research = _sources.Research.GetResearch("Tech101");
  // A research that is present but still at level 0 does not count as learned.
  return research && research->Research && research->Research->Level > 0;
}

bool ClientCounselorManager::CanCraft(const GameDataStorage& data) const {
  const auto items = _sources.Inventory.GetSnapshot();
  const std::uint64_t itemTiers = Boost(BoostKind::ItemTierUnlock);
  const std::uint64_t setTiers = Boost(BoostKind::SetTierUnlock);
  return std::ranges::any_of(data.GetAllCraftRecipes(), [&](const Ref<CraftRecipeDescriptor>& recipe) {
    if (!recipe) return false;
    const auto equipment =
        Lookup([&] { return data.GetEquipmentItemDescriptor(recipe->EquipmentDescriptorCroppedId.Value()); });
    if (!equipment || equipment->Tier == 0) return false;
    const auto tier = static_cast<std::uint64_t>(equipment->Tier);
    // A set piece needs both tier boosts, other equipment only the item one. A tier 4 set piece is
    // refused with item tier 4 and set tier 3.
    if (!equipment->CroppedSetId.empty() && setTiers < tier) return false;
    if (!equipment->CanCraft || !InSomeKind(equipment->EquipmentSlot) || itemTiers < tier) return false;
    // Each ingredient needs a matching inventory entry by cropped id. Amounts are not compared,
    // and a recipe without ingredients passes.
    return std::ranges::all_of(recipe->CroppedIngredientIds, [&](const std::string& ingredient) {
      return std::ranges::any_of(
          items, [&](const Ref<InventoryItem>& item) { return ItemId(item->Itemid).CroppedId() == ingredient; });
    });
  });
}

bool ClientCounselorManager::CanInsertGems(const GameDataStorage& data) const {
  const auto& city = _sources.City;
  if (!city.BuildingContstructed(BuildingType::Workshop) || !city.BuildingContstructed(BuildingType::Forge)) {
    return false;
  }
  if (!Tech101Learned() || !_sources.Equipment) return false;
  const auto items = _sources.Inventory.GetSnapshot();
  // Checked before the equipment is requested, since that call returns a whole vector by value.
  const bool holdsGem = std::ranges::any_of(items, [](const Ref<InventoryItem>& item) {
    return item->Count != 0 && ItemId(item->Itemid).Kind() == ItemKind::Gem;
  });
  if (!holdsGem) return false;
  return std::ranges::any_of(_sources.Equipment(), [&](const Ref<EquipmentItem>& item) {
    if (!item || item->EquipmentDescriptorWithLevelCroppedId.empty()) return false;
    const std::string& id = item->EquipmentDescriptorWithLevelCroppedId.Value();
    const auto descriptor = Lookup([&] { return data.GetEquipmentItemDescriptor(ItemId(id).CroppedId()); });
    // Gems already inserted are compared with the item's slot amount: two gems in three slots
    // leave room, three do not.
    return descriptor && InSomeKind(descriptor->EquipmentSlot) &&
           static_cast<std::int32_t>(item->InsertedGems.size()) <
               EquipmentExt::KindToSlotsAmount(ItemId(id), _sources.City);
  });
}

}  // namespace orbisk
