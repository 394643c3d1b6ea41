/*
 * Builds the in-memory index of the game data once, in the constructor, and answers lookups from
 * it. The Initialize steps read tables from the loader and store the records under their keys; the
 * lookups are const. FindOrThrow and FindOrEmpty mark the two ways a lookup treats an unknown key:
 * as an error or as an empty result. Records are held through Ref, so callers receive the stored
 * records, not private copies. A throw from a step leaves no storage at all, while undeclared
 * alliance roles and actions are logged and skipped.
 */
#include "gamedata/game_data_storage.h"

#include <algorithm>
#include <string>

#include "core/errors.h"
#include "gamedata/common_logger.h"
#include "gamedata/fallback_container.h"

namespace orbisk {
namespace {

// The text of a key field; an absent key fails the build, as no map accepts one.
const std::string& KeyText(const NullableString& key, const char* what) {
  if (!key.HasValue()) throw ArgumentNullError("key", std::string("An absent ") + what + " cannot key the game data");
  return key.Value();
}

// Packs two 32-bit numbers into one key: 2 and 3 give 2 * 2^32 + 3 = 8589934595. Going through
// uint32 keeps a negative second number from filling the upper half with ones, so different pairs
// have different keys.
std::int64_t PairKey(std::int32_t first, std::int32_t second) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32 |
                                   static_cast<std::uint32_t>(second));
}

// The kind goes first as a number, which has no colon, so two different types cannot share a text
// even if a name holds a colon. A kind numbered 2 with the name "x" gives "2:x".
std::string UnitKey(const CombatUnitType& type) {
  return std::to_string(static_cast<int>(type.Kind)) + ":" + type.Name.Value();
}

const CombatUnitType& UnitTypeOf(const Ref<CombatUnitType>& type) {
  if (!type) throw ArgumentNullError("key", "An absent unit type cannot key the game data");
  return *type;
}

// The found value is returned by copy, not by reference; for the tables of records that is one
// more Ref to the same record. The text in what is used for the error alone.
template <class Map>
auto FindOrThrow(const Map& map, const auto& key, std::string_view what) {
  if (const auto* found = map.Find(key)) return *found;
  throw KeyNotFoundError("The given key was not present in the dictionary: " + std::string(what));
}

// The return type is spelled out so that both returns agree: a copy of the stored value, or a
// value-initialised one, which for a Ref is empty. Callers must allow for the empty result.
template <class Map>
auto FindOrEmpty(const Map& map, const auto& key) -> std::remove_cvref_t<decltype(*map.Find(key))> {
  if (const auto* found = map.Find(key)) return *found;
  return {};
}

template <class T, class Pred>
std::vector<Ref<T>> Where(const OrderedMap<std::string, Ref<T>>& map, Pred pred) {
  std::vector<Ref<T>> result;
  for (const auto& [key, value] : map.Entries()) {
    if (pred(*value)) result.push_back(value);
  }
  return result;
}

// Levels must run 1, 2, 3 in list order: 1, 3 throws at the second entry, where 2 was expected,
// and so does a list starting at 0. An empty list passes.
template <class List>
void CheckLevels(const List& levels, const char* message) {
  std::int32_t expected = 1;
  for (const auto& level : levels) {
    if (level->Level != expected++) throw InvalidOperationError(message);
  }
}

// Places are gathered by resource in the order given, which decides the result of FirstOfTier when
// two places of a resource share a tier.
template <class T>
void GroupByResource(const std::vector<Ref<T>>& places, OrderedMap<ItemKind, std::vector<Ref<T>>>& into) {
  for (const auto& place : places) {
    const ItemKind kind = ItemKindOf(KeyText(place->Resource, "resource"));
    if (auto* list = into.Find(kind)) {
      list->push_back(place);
    } else {
      into.Set(kind, {place});
    }
  }
}

// Empty both for a resource without places and for a tier that none of them has; the first match
// in load order wins.
template <class T>
Ref<T> FirstOfTier(const OrderedMap<ItemKind, std::vector<Ref<T>>>& map, ItemKind kind, std::int32_t tier) {
  const auto* list = map.Find(kind);
  if (!list) return {};
  const auto found = std::ranges::find_if(*list, [tier](const Ref<T>& place) { return place->Tier == tier; });
  return found == list->end() ? Ref<T>{} : *found;
}

}  // namespace

// The steps run against one loader, and a throw from any of them ends the construction.
// LoadAllCombatUnitTypes collects unit types unchecked; InitializeCombatUnitRequirements refuses
// absent ones later, so in a finished storage the collected types can be dereferenced without a
// test.
GameDataStorage::GameDataStorage(IExternalDataLoader& loader) {
  LoadAllCombatUnitTypes(loader);
  LoadAllResearchTypes(loader);
  InitializeBuildingsRequirements(loader);
  InitializeResearchRequirements(loader);
  InitializeCombatUnitRequirements(loader);
  InitializeLootContainerDescriptors(loader);
  InitializeMonstersDescriptors(loader);
  InitializeShops(loader);
  // A later table of a tier replaces an earlier one.
  for (const auto& prices : loader.LoadStorePrices()) {
    if (prices) _fixedPrices.Set(prices->Tier, prices);
  }
  InitializeBoosters(loader);
  InitializeGameTasks(loader);
  InitializeHeroDescriptor(loader);
  InitializeHeroTalentDescriptor(loader);
  InitializeGemsDescriptors(loader);
  InitializeCraftRecipeDescriptors(loader);
  InitializeEquipmentDescriptors(loader);
  InitializeEquipmentSetsDescriptors(loader);
  InitializeVipLevels(loader);
  InitializeUnitKindModificators(loader);
  InitializeAllianceRoles(loader);
  InitializeBoostMap(loader);
  InitializeGameConsts(loader);
  InitializeDailyBonusDescriptors(loader);
  InitializeAllinceBonusKindDescriptors(loader);
  InitializeHelpEntries(loader);
  InitializeYieldPlaces(loader);
  InitializeRuinYieldPlaces(loader);
  InitializeRuinsChars(loader);
  InitializeSatelliteEvents(loader);
  InitializeChestSpinChars(loader);
  InitializeSatelliteDescriptors(loader);
}

void GameDataStorage::InitializeLootContainerDescriptors(IExternalDataLoader& loader) {
  for (const auto& container : loader.LoadLootContainers()) {
    _lootContainers.Set(KeyText(container->Id, "loot container id"), container);
  }
}

void GameDataStorage::InitializeShops(IExternalDataLoader& loader) {
  _shopsItems = loader.LoadShopItemsDescriptors();
  for (const auto& item : _shopsItems) _shopsItemsMap.Set(KeyText(item->Id, "shop item id"), item);
  for (const auto& item : _shopsItems) {
    if (!item->EnabledAllianceShop) continue;
    auto offered = MakeRef<ItemPresentInTheAllianceShop>();
    offered->ItemId = item->Id;
    offered->LimitedQuantity = MakeRef<LimitedQuantity>();
    // Basic items are offered without limit, and the others are marked as limited; no quantity is
    // set here.
    offered->LimitedQuantity->IsLimited = !item->IsBasic;
    _allianceShopAssortment.push_back(std::move(offered));
  }
}

void GameDataStorage::InitializeBoosters(IExternalDataLoader& loader) {
  for (const auto& booster : loader.LoadBoostItemsDescriptors()) {
    _boostItemsMap.Set(KeyText(booster->Id, "booster id"), booster);
  }
}

void GameDataStorage::InitializeHeroDescriptor(IExternalDataLoader& loader) {
  // List position stands for the level: entry 0 is level 1. The order is taken as loaded, so the
  // loader must supply the levels rising from 1.
  _heroDescriptorsList = loader.LoadHeroDescriptor();
}

void GameDataStorage::InitializeHeroTalentDescriptor(IExternalDataLoader& loader) {
  for (const auto& talent : loader.LoadHeroTalentsDescriptors()) {
    _heroTalentDescriptors.Set(KeyText(talent->TalentId, "talent id"), talent);
  }
}

void GameDataStorage::InitializeEquipmentSetsDescriptors(IExternalDataLoader& loader) {
  for (const auto& set : loader.LoadEquipmentSetsDescriptors()) {
    _setsDescriptors.Set(KeyText(set->CroppedId, "set id"), set);
  }
}

void GameDataStorage::InitializeVipLevels(IExternalDataLoader& loader) {
  const auto& vipLevels = loader.LoadVipLevelsDescriptors();
  // GetVipDescriptorByLevel finds a level by position, so the loaded order must run from level 1
  // upwards.
  _vipLevels.insert(_vipLevels.end(), vipLevels.begin(), vipLevels.end());
}

void GameDataStorage::InitializeBoostMap(IExternalDataLoader& loader) {
  for (const auto kind : loader.LoadHeroReliableBoosts()) _boostsThatDependsOnHeroPresence.insert(kind);
}

void GameDataStorage::InitializeGameConsts(IExternalDataLoader& loader) {
  // A repeated key in the constants throws from Construct and so fails the whole storage, whereas
  // an unreadable value does not.
  _consts = GameConstsProvider::Construct(loader.LoadGameConsts());
}

void GameDataStorage::InitializeDailyBonusDescriptors(IExternalDataLoader& loader) {
  for (const auto& bonus : loader.LoadDailyBonusDescriptors()) {
    _dailyBonusDescriptors.Set(KeyText(bonus->Id, "daily bonus id"), bonus);
  }
}

void GameDataStorage::InitializeAllinceBonusKindDescriptors(IExternalDataLoader& loader) {
  for (const auto& hall : loader.LoadAHDescriptors()) _ahDescriptors.Set(hall->Id, hall);
}

void GameDataStorage::InitializeHelpEntries(IExternalDataLoader& loader) {
  const auto& help = loader.LoadHelpEnties();
  _helpEntries.insert(_helpEntries.end(), help.begin(), help.end());
}

void GameDataStorage::InitializeSatelliteEvents(IExternalDataLoader& loader) {
  for (const auto& event : loader.LoadSatelliteEventDescriptors()) {
    _satelliteEventDescriptors.Set(event->EventId, event);
  }
}

void GameDataStorage::InitializeSatelliteDescriptors(IExternalDataLoader& loader) {
  for (const auto& satellite : loader.LoadSatelliteDescriptors())
    _satelliteDescriptors.Set(satellite->Level, satellite);
}

void GameDataStorage::LoadAllCombatUnitTypes(IExternalDataLoader& loader) {
  for (const auto& unit : loader.LoadCombatUnitRequirements()) _allCombatUnitTypes.push_back(unit->UnitType);
}

void GameDataStorage::LoadAllResearchTypes(IExternalDataLoader& loader) {
  for (const auto& research : loader.LoadResearchRequirements()) {
    const auto& id = KeyText(research->ResearchId, "research id");
    // Add refuses a second research with the same id, where Set would replace the first, so no id
    // can enter the unlock list below twice.
    _allResearches.Add(id, research);
    // front() on an empty list is undefined, so this test must come before it.
    if (research->Levels.empty()) throw InvalidOperationError("Sequence contains no elements");
    const auto& boosts = research->Levels.front()->Boosts;
    // The boosts of the first level decide. Each hit appends its id, and its place in the list
    // becomes the monster level it unlocks: the first such research is for level 1, the second for
    // level 2. Reordering the researches in the data shifts these levels.
    if (std::ranges::any_of(boosts, [](const auto& b) { return b->Kind == BoostKind::MonsterAttackLevelValue; })) {
      _monsterUnlockResearches.push_back(id);
    }
  }
}

void GameDataStorage::InitializeBuildingsRequirements(IExternalDataLoader& loader) {
  for (const auto& building : loader.LoadLevelRequirements()) {
    _buildingDescriptorRaw.Set(building->BuildingType, building);
    CheckLevels(building->Levels, "Inconsistent building levels");
    for (const auto& level : building->Levels) {
      _buildingLevelDescriptorsRaw.Set(PairKey(static_cast<std::int32_t>(building->BuildingType), level->Level), level);
    }
  }
}

void GameDataStorage::InitializeResearchRequirements(IExternalDataLoader& loader) {
  for (const auto& research : loader.LoadResearchRequirements()) {
    // LoadAllResearchTypes already stored these records; this pass just checks that the levels run
    // from 1 without gaps.
    CheckLevels(research->Levels, "Inconsistent research levels");
  }
}

void GameDataStorage::InitializeCombatUnitRequirements(IExternalDataLoader& loader) {
  for (const auto& unit : loader.LoadCombatUnitRequirements()) {
    _combatUnitDescriptorsRaw.Set(UnitKey(UnitTypeOf(unit->UnitType)), unit);
  }
}

void GameDataStorage::InitializeMonstersDescriptors(IExternalDataLoader& loader) {
  // There is one record per kind and level, while the kind text is stored per kind number, so each
  // level of a kind writes it again and the last one stays. IsNpc selects the text map;
  // GetMonsterKindStr searches both.
  for (const auto& monster : loader.LoadMonsterDescriptors()) {
    _monsters.Set(MonsterWithLevel{monster->MonsterKindId, monster->Level}, monster);
    (monster->IsNpc ? _npcMonsterKinds : _monsterKinds).Set(monster->MonsterKindId, monster->MonsterKind.Value());
  }
}

void GameDataStorage::InitializeGameTasks(IExternalDataLoader& loader) {
  auto& quests = loader.LoadQuestsDescriptors();
  // quests is a reference, so the loader's own list is reordered. The stable sort keeps load order
  // among equal weights, and the map keeps insertion order, so GetAllQuests returns lower weights
  // first: 3, 1, 2 come out as 1, 2, 3.
  std::ranges::stable_sort(quests, [](const auto& a, const auto& b) { return a->QuestWeight < b->QuestWeight; });
  for (const auto& quest : quests) _questsRaw.Set(KeyText(quest->Id, "quest id"), quest);
}

void GameDataStorage::InitializeGemsDescriptors(IExternalDataLoader& loader) {
  for (const auto& gem : loader.LoadGemsDescriptors()) {
    // Each gem is reachable in two ways: as a whole by its CroppedId, and per level by the level's
    // GemId. The two kinds of id are kept in separate maps.
    _gemsDescriptors.Set(KeyText(gem->CroppedId, "gem id"), gem);
    for (const auto& level : gem->Levels) _gemsByLevelDescriptors.Set(KeyText(level->GemId, "gem level id"), level);
  }
}

void GameDataStorage::InitializeCraftRecipeDescriptors(IExternalDataLoader& loader) {
  for (const auto& recipe : loader.LoadCraftRecipeDescriptors()) {
    // all_of is true for an empty list, so a recipe without ingredients is dropped like one whose
    // ids are all empty; one non-empty id is enough to keep it. GetCraftRecipeDescriptor returns
    // empty for a dropped one.
    if (std::ranges::all_of(recipe->CroppedIngredientIds, [](const std::string& id) { return id.empty(); })) continue;
    _craftRecipeDescriptors.Set(KeyText(recipe->EquipmentDescriptorCroppedId, "recipe's equipment id"), recipe);
  }
}

void GameDataStorage::InitializeEquipmentDescriptors(IExternalDataLoader& loader) {
  for (const auto& equipment : loader.LoadEquipmentDescriptors()) {
    // A piece of tier 0 is left out with all its levels, so looking up its ids throws as for an
    // unknown piece.
    if (equipment->Tier == 0) continue;
    _equipmentDescriptors.Set(KeyText(equipment->CroppedId, "equipment id"), equipment);
    for (const auto& level : equipment->Levels) {
      _equipmentByLevelDescriptors.Set(KeyText(level->EquipmentId, "equipment level id"), level);
    }
  }
}

void GameDataStorage::InitializeUnitKindModificators(IExternalDataLoader& loader) {
  const auto& modificators = loader.LoadUnitKindModificatorDescriptors();
  _unitKindModificatorDescriptors.assign(modificators.begin(), modificators.end());
  // Turns the table round: if the descriptor of kind A lists kind B with 20, then the entry of B
  // lists A with -20. GetUnitVulnerabilities serves the result.
  OrderedMap<CombatUnitKind, OrderedMap<CombatUnitKind, std::int64_t>> reverse;
  for (const auto& descriptor : _unitKindModificatorDescriptors) {
    for (const auto& modificator : descriptor->Modificators) {
      // Setting an empty map again would wipe the entries already gathered for this kind, so it is
      // done just on first sight.
      if (!reverse.Contains(modificator->Kind)) reverse.Set(modificator->Kind, {});
      // The sign is turned in unsigned arithmetic, since negating the smallest 64-bit value as a
      // signed number would be undefined.
      reverse.Find(modificator->Kind)
          ->Set(descriptor->UnitKind,
                static_cast<std::int64_t>(0ull - static_cast<std::uint64_t>(modificator->Modificator)));
    }
  }
  for (const auto& [target, attackers] : reverse.Entries()) {
    auto vulnerabilities = MakeRef<UnitKindModificatorsDescriptor>();
    vulnerabilities->UnitKind = target;
    for (const auto& [attacker, value] : attackers.Entries()) {
      auto entry = MakeRef<UnitKindModificator>();
      entry->Kind = attacker;
      entry->Modificator = value;
      vulnerabilities->Modificators.push_back(entry);
    }
    _reverseUnitVsUnitModificators.push_back(vulnerabilities);
  }
}

void GameDataStorage::InitializeAllianceRoles(IExternalDataLoader& loader) {
  auto& logger = CommonLogger::Instance();
  for (const auto& permissions : loader.LoadAllianceRoles()) {
    const auto role = static_cast<AllianceMemberRole>(permissions->MemberRole);
    // The cast accepts numbers the enum does not name, so the value is checked afterwards. An
    // undeclared role is dropped with its actions, an undeclared action alone.
    if (!IsDeclared(role)) {
      logger.Error("Couldn't find convert " + std::to_string(permissions->MemberRole) +
                   " to proper AllianceMemberRole");
      continue;
    }
    std::set<AllianceManagementActionType> actions;
    for (const auto number : permissions->AllowedAction) {
      const auto action = static_cast<AllianceManagementActionType>(number);
      if (!IsDeclared(action)) {
        logger.Error("Couldn't find convert " + std::to_string(number) + " to proper AllianceManagementActionType");
        continue;
      }
      actions.insert(action);
    }
    // A role listed again replaces its earlier set; the two are not merged.
    _roles.Set(role, std::move(actions));
  }
}

void GameDataStorage::InitializeYieldPlaces(IExternalDataLoader& loader) {
  GroupByResource(loader.LoadYieldPlaceDescriptors(), _yieldPlaceDescriptors);
}

void GameDataStorage::InitializeRuinYieldPlaces(IExternalDataLoader& loader) {
  auto places = loader.LoadRuinYieldPlaceDescriptors();
  // The fallback replaces an empty table as a whole; a table with even one place is used as it
  // stands, and the tiers it lacks are then not found.
  if (places.empty()) places = FallbackContainer::RuinYieldPlaceFallback();
  GroupByResource(places, _yieldRuinPlaceDescriptors);
}

void GameDataStorage::InitializeRuinsChars(IExternalDataLoader& loader) {
  for (const auto& ruins : loader.LoadRuinChars()) _ruinsChars.Add(ruins->Level, ruins);
}

void GameDataStorage::InitializeChestSpinChars(IExternalDataLoader& loader) {
  auto spins = loader.LoadChestSpinChars();
  // Sorted by spin number because GetGachaSpinCharsForSpin picks by position and does not read the
  // numbers again.
  std::ranges::stable_sort(spins, [](const auto& a, const auto& b) { return a->SpinNumber < b->SpinNumber; });
  for (const auto& spin : spins) {
    auto probabilities = spin->ProbabilityList;
    std::ranges::stable_sort(probabilities,
                             [](const auto& a, const auto& b) { return a->RarityLevel < b->RarityLevel; });
    // The list is sorted in a copy and moved back into the record, which is shared through the
    // Ref, so the loader's record changes too.
    spin->ProbabilityList = std::move(probabilities);
    _spinChars.push_back(spin);
  }
}

// Lookups of the shared rules.

Ref<MonsterDescriptor> GameDataStorage::GetMonsterDescriptor(std::int32_t monsterKindId, std::int32_t level) const {
  // Empty for an unknown kind or for a level the kind does not have; IsNpcMonster relies on this.
  return FindOrEmpty(_monsters, MonsterWithLevel{monsterKindId, level});
}

BuildingSlotKind GameDataStorage::GetSlotKind(BuildingType buildingType) const {
  return GetDescriptorForBuilding(buildingType)->Slot;
}

Ref<BuildingLevelDescriptor> GameDataStorage::GetDescriptorForBuilding(BuildingType buildingType,
                                                                       std::int32_t level) const {
  // A level outside the table gives an empty Ref, not an error, while the overload without a level
  // throws on an unknown building.
  return FindOrEmpty(_buildingLevelDescriptorsRaw, PairKey(static_cast<std::int32_t>(buildingType), level));
}

Ref<HeroTalentDescriptor> GameDataStorage::GetDescriptorForTalent(std::string_view talentId) const {
  return FindOrThrow(_heroTalentDescriptors, std::string(talentId), talentId);
}

Ref<ResearchLevelDescriptor> GameDataStorage::GetDescriptorForResearch(std::string_view researchId,
                                                                       std::int32_t level) const {
  const auto research = GetDescriptorForResearch(researchId);
  // An unknown research and an unknown level both throw, with different error types:
  // KeyNotFoundError and InvalidOperationError. The levels were checked to run from 1, so level 0
  // ends in the second.
  const auto found = std::ranges::find_if(research->Levels, [level](const auto& l) { return l->Level == level; });
  if (found == research->Levels.end()) throw InvalidOperationError("Sequence contains no matching element");
  return *found;
}

Ref<CombatUnitDescriptor> GameDataStorage::GetDescriptorForCombatUnit(const CombatUnitType& unitType) const {
  return FindOrThrow(_combatUnitDescriptorsRaw, UnitKey(unitType), unitType.Name.Value());
}

Ref<GemLevelDescriptor> GameDataStorage::GetGemLevelDescriptor(std::string_view gemId) const {
  return FindOrThrow(_gemsByLevelDescriptors, std::string(gemId), gemId);
}

Ref<EquipmentLevelDescriptor> GameDataStorage::GetEquipmentLevelDescriptor(std::string_view equipmentId) const {
  return FindOrThrow(_equipmentByLevelDescriptors, std::string(equipmentId), equipmentId);
}

bool GameDataStorage::CheckIfBoostReliesOnHeroPresence(BoostKind boostKind) const {
  return _boostsThatDependsOnHeroPresence.contains(boostKind);
}

Ref<AllianceHallKindDescriptor> GameDataStorage::GetAllianceHallKind(const AllianceHallId& hallId) const {
  return FindOrEmpty(_ahDescriptors, std::int64_t{hallId.Id});
}

Ref<YieldPlaceDescriptor> GameDataStorage::GetYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const {
  return FirstOfTier(_yieldPlaceDescriptors, itemKind, tier);
}

Ref<RuinYieldPlaceDescriptor> GameDataStorage::GetRuinYieldPlaceDescriptorByTier(ItemKind itemKind,
                                                                                 std::int32_t tier) const {
  return FirstOfTier(_yieldRuinPlaceDescriptors, itemKind, tier);
}

// Buildings.

Ref<BuildingDescriptor> GameDataStorage::GetDescriptorForBuilding(BuildingType buildingType) const {
  return FindOrThrow(_buildingDescriptorRaw, buildingType, EnumName(buildingType));
}

Ref<BuildingLevelDescriptor> GameDataStorage::GetDescriptorForBuilding(
    const BuildingWithLevel& buildingWithLevel) const {
  return GetDescriptorForBuilding(buildingWithLevel.BuildingType, buildingWithLevel.Level);
}

std::int32_t GameDataStorage::GetMaxLevel(BuildingType buildingType) const {
  return GetDescriptorForBuilding(buildingType)->MaxLevel;
}

std::vector<Ref<BuildingDescriptor>> GameDataStorage::GetAllBuildingDescriptors() const {
  return _buildingDescriptorRaw.Values();
}

// Research.

Ref<ResearchDescriptor> GameDataStorage::GetDescriptorForResearch(std::string_view researchId) const {
  return FindOrThrow(_allResearches, std::string(researchId), researchId);
}

std::int32_t GameDataStorage::GetMaxLevel(std::string_view researchId) const {
  return GetDescriptorForResearch(researchId)->MaxLevel;
}

std::vector<Ref<ResearchDescriptor>> GameDataStorage::GetResearchesByCategory(ResearchVisualGroup category) const {
  return Where(_allResearches, [category](const ResearchDescriptor& r) { return r.VisualGroup == category; });
}

std::vector<Ref<ResearchDescriptor>> GameDataStorage::GetAllResearches() const { return _allResearches.Values(); }

std::optional<std::string> GameDataStorage::GetResearchIdForMonsterUnlock(std::int32_t monsterLevel) const {
  // Level 0 would pass the size test and then index before the start, hence the lower bound. With
  // two unlock researches, levels 1 and 2 give an id, and 0 and 3 give none.
  if (monsterLevel < 1 || static_cast<std::size_t>(monsterLevel) > _monsterUnlockResearches.size()) {
    return std::nullopt;
  }
  return _monsterUnlockResearches[static_cast<std::size_t>(monsterLevel) - 1];
}

std::int32_t GameDataStorage::GetMonsterLevelByUnlockResearchId(std::string_view researchId) const {
  // The inverse of GetResearchIdForMonsterUnlock: position 0 is level 1, and a result of 0 means
  // that the research unlocks no level.
  const auto found = std::ranges::find(_monsterUnlockResearches, researchId);
  return found == _monsterUnlockResearches.end()
             ? 0
             : static_cast<std::int32_t>(found - _monsterUnlockResearches.begin()) + 1;
}

// Combat units.

std::vector<Ref<CombatUnitType>> GameDataStorage::GetBarracksCombatUtits() const {
  // Beasts belong to GetMenagerieCombatUtits and all other kinds to this list, so the two split
  // the unit types without overlap.
  std::vector<Ref<CombatUnitType>> units;
  std::ranges::copy_if(_allCombatUnitTypes, std::back_inserter(units),
                       [](const auto& type) { return type->Kind != CombatUnitKind::Beasts; });
  return units;
}

std::vector<Ref<CombatUnitType>> GameDataStorage::GetMenagerieCombatUtits() const {
  std::vector<Ref<CombatUnitType>> units;
  std::ranges::copy_if(_allCombatUnitTypes, std::back_inserter(units),
                       [](const auto& type) { return type->Kind == CombatUnitKind::Beasts; });
  return units;
}

std::int64_t GameDataStorage::GetInfluenceByArmyState(const ArmyState& state) const {
  std::uint64_t sum = 0;
  for (const auto& troop : state.Troops) {
    // An unknown unit type throws here, so no troop is silently left out of the sum. Influence 5
    // with amount 10 adds 50.
    sum += GetDescriptorForCombatUnit(UnitTypeOf(troop->CombatUnitType))->Influence * troop->Amount;
  }
  return static_cast<std::int64_t>(sum);
}

Ref<UnitKindModificatorsDescriptor> GameDataStorage::GetUnitKindModificator(CombatUnitKind kind) const {
  const auto found =
      std::ranges::find_if(_unitKindModificatorDescriptors, [kind](const auto& d) { return d->UnitKind == kind; });
  return found == _unitKindModificatorDescriptors.end() ? Ref<UnitKindModificatorsDescriptor>{} : *found;
}

Ref<UnitKindModificatorsDescriptor> GameDataStorage::GetUnitVulnerabilities(CombatUnitKind kind) const {
  // The entries searched here are the ones derived while building; a kind that no descriptor lists
  // in its modificators has none and gives an empty Ref.
  const auto found =
      std::ranges::find_if(_reverseUnitVsUnitModificators, [kind](const auto& d) { return d->UnitKind == kind; });
  return found == _reverseUnitVsUnitModificators.end() ? Ref<UnitKindModificatorsDescriptor>{} : *found;
}

// Hero.

Ref<HeroLevelDescriptor> GameDataStorage::GetHeroDescriptorByLevel(std::uint32_t level) const {
  // Levels start at 1, so with 50 entries levels 1 to 50 are valid and are read from positions 0
  // to 49.
  if (level == 0 || level > _heroDescriptorsList.size()) {
    throw IndexOutOfRangeError("No hero level " + std::to_string(level));
  }
  return _heroDescriptorsList[level - 1];
}

Ref<HeroLevelDescriptor> GameDataStorage::TryGetHeroDescriptorByLevel(std::uint32_t level) const {
  if (level > _heroDescriptorsList.size()) return {};
  return GetHeroDescriptorByLevel(level);
}

std::int32_t GameDataStorage::GetHeroMaxLevel() const { return static_cast<std::int32_t>(_heroDescriptorsList.size()); }

std::vector<Ref<HeroTalentDescriptor>> GameDataStorage::GetTalentDescriptorsByCategory(
    HeroTalentVisualGroup category) const {
  return Where(_heroTalentDescriptors, [category](const HeroTalentDescriptor& t) { return t.VisualGroup == category; });
}

// Monsters, ruins, satellites.

std::string GameDataStorage::GetMonsterKindStr(std::int32_t monsterKindId) const {
  // Ordinary kinds are searched before the NPC kinds, so a number in both gives the ordinary text;
  // an unknown number gives an empty string.
  if (const auto* text = _monsterKinds.Find(monsterKindId)) return *text;
  if (const auto* text = _npcMonsterKinds.Find(monsterKindId)) return *text;
  return {};
}

bool GameDataStorage::IsNpcMonster(std::int32_t monsterKindId) const {
  // Level 1 stands for the whole kind, so a kind without a level 1 record is reported as unknown
  // and counts as not an NPC.
  if (const auto monster = GetMonsterDescriptor(monsterKindId, 1)) return monster->IsNpc;
  CommonLogger::Instance().Error("Unknown monster kind:" + std::to_string(monsterKindId));
  return false;
}

Ref<RuinsChars> GameDataStorage::GetRuinCharsByLevel(std::int32_t level) const {
  return FindOrEmpty(_ruinsChars, std::int64_t{level});
}

Ref<SatelliteDescriptor> GameDataStorage::GetSatelliteDescriptor(std::int32_t level) const {
  return FindOrThrow(_satelliteDescriptors, std::int64_t{level}, "satellite level " + std::to_string(level));
}

Ref<SatelliteEventDescriptor> GameDataStorage::GetSatelliteEventDescriptor(std::int32_t descriptorId) const {
  return FindOrThrow(_satelliteEventDescriptors, std::int64_t{descriptorId},
                     "satellite event " + std::to_string(descriptorId));
}

// Shop, boosters, loot, chests.

Ref<ShopItemDescriptor> GameDataStorage::GetShopItemById(std::string_view id) const {
  return FindOrThrow(_shopsItemsMap, std::string(id), id);
}

bool GameDataStorage::TryGetShopItemById(std::string_view id, Ref<ShopItemDescriptor>& shopItem) const {
  // shopItem is overwritten on a miss too, with an empty Ref.
  shopItem = FindOrEmpty(_shopsItemsMap, std::string(id));
  return static_cast<bool>(shopItem);
}

Ref<BoosterDescriptor> GameDataStorage::GetBooster(std::string_view boosterId) const {
  return FindOrThrow(_boostItemsMap, std::string(boosterId), boosterId);
}

Ref<LootContainerDescriptor> GameDataStorage::GetLootContainer(std::string_view lootContainerId) const {
  return FindOrThrow(_lootContainers, std::string(lootContainerId), lootContainerId);
}

bool GameDataStorage::HasLootContainer(std::string_view lootContainerId) const {
  return _lootContainers.Contains(std::string(lootContainerId));
}

Ref<ChestSpinChars> GameDataStorage::GetGachaSpinCharsForSpin(std::int32_t spinNumber) const {
  const auto count = static_cast<std::int64_t>(_spinChars.size());
  // Spins past the table use its last entry: with 5 entries spin 3 reads position 2 and spin 9
  // reads position 4. Spin 0 or an empty table gives -1, which the next line refuses. The 64-bit
  // type keeps the subtraction from overflowing.
  const std::int64_t position = count < spinNumber ? count - 1 : std::int64_t{spinNumber} - 1;
  if (position < 0) throw IndexOutOfRangeError("No chest spin " + std::to_string(spinNumber));
  return _spinChars[static_cast<std::size_t>(position)];
}

std::vector<Ref<DailyBonusDescriptor>> GameDataStorage::GetAllDailyBonusDescriptors() const {
  return _dailyBonusDescriptors.Values();
}

// Equipment, gems, crafting.

Ref<EquipmentDescriptor> GameDataStorage::GetEquipmentItemDescriptor(std::string_view croppedEquipmentId) const {
  return FindOrThrow(_equipmentDescriptors, std::string(croppedEquipmentId), croppedEquipmentId);
}

Ref<SetDescriptor> GameDataStorage::GetEquipmentSetDescriptor(std::string_view croppedSetId) const {
  return FindOrThrow(_setsDescriptors, std::string(croppedSetId), croppedSetId);
}

std::vector<Ref<SetDescriptor>> GameDataStorage::GetAllEquipmentSets() const { return _setsDescriptors.Values(); }

std::vector<Ref<EquipmentDescriptor>> GameDataStorage::GetEquipmentDescriptorsByCroppedSetId(
    std::string_view croppedSetId) const {
  std::vector<Ref<EquipmentDescriptor>> pieces;
  // Each id must name a stored piece: an unknown id, or one dropped for its tier 0, throws, and no
  // partial list comes back. The map keeps the set record alive while the loop runs over its ids.
  for (const auto& id : GetEquipmentSetDescriptor(croppedSetId)->EquipmentComponentsCroppedIds) {
    pieces.push_back(GetEquipmentItemDescriptor(id));
  }
  return pieces;
}

Ref<GemDescriptor> GameDataStorage::GetGemDescriptor(std::string_view croppedGemId) const {
  return FindOrEmpty(_gemsDescriptors, std::string(croppedGemId));
}

std::vector<Ref<GemDescriptor>> GameDataStorage::GetAllGems() const { return _gemsDescriptors.Values(); }

Ref<CraftRecipeDescriptor> GameDataStorage::GetCraftRecipeDescriptor(std::string_view equipmentItemId) const {
  return FindOrEmpty(_craftRecipeDescriptors, std::string(equipmentItemId));
}

std::vector<Ref<CraftRecipeDescriptor>> GameDataStorage::GetAllCraftRecipes() const {
  return _craftRecipeDescriptors.Values();
}

// VIP, quests, alliance, help.

Ref<VipLevelDescriptor> GameDataStorage::GetVipDescriptorByLevel(std::uint32_t vipLevel) const {
  // As for hero levels, 0 is refused before the subtraction, which would wrap in unsigned
  // arithmetic.
  if (vipLevel == 0 || vipLevel > _vipLevels.size()) {
    throw IndexOutOfRangeError("No VIP level " + std::to_string(vipLevel));
  }
  return _vipLevels[vipLevel - 1];
}

std::uint32_t GameDataStorage::GetMaxVipLevel() const { return static_cast<std::uint32_t>(_vipLevels.size()); }

Ref<QuestDescriptor> GameDataStorage::GetQuestById(std::string_view quest) const {
  return FindOrEmpty(_questsRaw, std::string(quest));
}

std::vector<Ref<QuestDescriptor>> GameDataStorage::GetAllQuests() const { return _questsRaw.Values(); }

std::vector<Ref<AllianceHallKindDescriptor>> GameDataStorage::GetAllAHDescriptors() const {
  return _ahDescriptors.Values();
}

Ref<TierPriceData> GameDataStorage::GetFixedPrices(PriceTier tier) const { return FindOrEmpty(_fixedPrices, tier); }

bool GameDataStorage::CheckIfRoleHasRightsToPerformAction(const std::vector<AllianceMemberRole>& roles,
                                                          AllianceManagementActionType type) const {
  // A member without roles is judged by the NoRole entry, which the data must hold, or this
  // throws.
  if (roles.empty()) return FindOrThrow(_roles, AllianceMemberRole::NoRole, "NoRole").contains(type);
  // One role that allows the action is enough; a role without stored actions, such as one the data
  // do not list, allows nothing.
  return std::ranges::any_of(roles, [&](AllianceMemberRole role) {
    const auto* actions = _roles.Find(role);
    return actions && actions->contains(type);
  });
}

}  // namespace orbisk
