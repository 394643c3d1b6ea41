// GameDataStorage: the client's read model of the game data, built once from a loader and never changed after.
//
// Construction runs a fixed sequence of steps that key, check and derive the loader's lists; the first failure ends
// it and reaches the caller, who keeps the storage it had. Maps keep the order in which their keys first occurred
// in the game data, so every list built from them has the game data's order.
//
// Each lookup either throws when the key has no entry or answers absent (an empty Ref, false, 0); which of the two
// is fixed per lookup and callers rely on it. Lookups that throw use KeyNotFoundError for a map,
// IndexOutOfRangeError for a list position and InvalidOperationError where a search must find an element.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "gamedata/game_consts_provider.h"
#include "gamedata/i_external_data_loader.h"
#include "gamedata/i_game_data_storage.h"
#include "gamedata/ordered_map.h"

namespace orbisk {

class GameDataStorage final : public IGameDataStorage {
 public:
  explicit GameDataStorage(IExternalDataLoader& loader);

  // The shared rules' view.
  Ref<MonsterDescriptor> GetMonsterDescriptor(std::int32_t monsterKindId, std::int32_t level) const override;
  BuildingSlotKind GetSlotKind(BuildingType buildingType) const override;
  Ref<BuildingLevelDescriptor> GetDescriptorForBuilding(BuildingType buildingType, std::int32_t level) const override;
  Ref<HeroTalentDescriptor> GetDescriptorForTalent(std::string_view talentId) const override;
  Ref<ResearchLevelDescriptor> GetDescriptorForResearch(std::string_view researchId, std::int32_t level) const override;
  Ref<CombatUnitDescriptor> GetDescriptorForCombatUnit(const CombatUnitType& unitType) const override;
  Ref<GemLevelDescriptor> GetGemLevelDescriptor(std::string_view gemId) const override;
  Ref<EquipmentLevelDescriptor> GetEquipmentLevelDescriptor(std::string_view equipmentId) const override;
  bool CheckIfBoostReliesOnHeroPresence(BoostKind boostKind) const override;
  const GameConstsProvider& GetGameConsts() const override { return *_consts; }
  Ref<AllianceHallKindDescriptor> GetAllianceHallKind(const AllianceHallId& hallId) const override;
  Ref<YieldPlaceDescriptor> GetYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const override;
  Ref<RuinYieldPlaceDescriptor> GetRuinYieldPlaceDescriptorByTier(ItemKind itemKind, std::int32_t tier) const override;

  // Buildings.
  Ref<BuildingDescriptor> GetDescriptorForBuilding(BuildingType buildingType) const;  // throws
  // The level under the building's type and level; absent when the data give none.
  Ref<BuildingLevelDescriptor> GetDescriptorForBuilding(const BuildingWithLevel& buildingWithLevel) const;
  std::int32_t GetMaxLevel(BuildingType buildingType) const;  // throws
  std::vector<Ref<BuildingDescriptor>> GetAllBuildingDescriptors() const;

  // Research.
  Ref<ResearchDescriptor> GetDescriptorForResearch(std::string_view researchId) const;  // throws
  std::int32_t GetMaxLevel(std::string_view researchId) const;                          // throws
  std::vector<Ref<ResearchDescriptor>> GetResearchesByCategory(ResearchVisualGroup category) const;
  std::vector<Ref<ResearchDescriptor>> GetAllResearches() const;
  // The research that unlocks a monster level; none outside 1 to the number of unlock researches.
  std::optional<std::string> GetResearchIdForMonsterUnlock(std::int32_t monsterLevel) const;
  // The monster level a research unlocks; 0 for one that unlocks none.
  std::int32_t GetMonsterLevelByUnlockResearchId(std::string_view researchId) const;

  // Combat units.
  std::vector<Ref<CombatUnitType>> GetBarracksCombatUtits() const;
  std::vector<Ref<CombatUnitType>> GetMenagerieCombatUtits() const;
  // The wrapping sum of influence × amount; throws when a troop's unit type has no descriptor.
  std::int64_t GetInfluenceByArmyState(const ArmyState& state) const;
  Ref<UnitKindModificatorsDescriptor> GetUnitKindModificator(CombatUnitKind kind) const;
  Ref<UnitKindModificatorsDescriptor> GetUnitVulnerabilities(CombatUnitKind kind) const;

  // Hero.
  Ref<HeroLevelDescriptor> GetHeroDescriptorByLevel(std::uint32_t level) const;  // throws for 0 and above the top
  Ref<HeroLevelDescriptor> TryGetHeroDescriptorByLevel(
      std::uint32_t level) const;  // absent above the top; throws for 0
  std::int32_t GetHeroMaxLevel() const;
  std::vector<Ref<HeroTalentDescriptor>> GetTalentDescriptorsByCategory(HeroTalentVisualGroup category) const;

  // Monsters, ruins, satellites.
  std::string GetMonsterKindStr(std::int32_t monsterKindId) const;
  // False, and a line through the rules' log front, for a kind without a level-1 descriptor.
  bool IsNpcMonster(std::int32_t monsterKindId) const;
  Ref<RuinsChars> GetRuinCharsByLevel(std::int32_t level) const;
  Ref<SatelliteDescriptor> GetSatelliteDescriptor(std::int32_t level) const;                   // throws
  Ref<SatelliteEventDescriptor> GetSatelliteEventDescriptor(std::int32_t descriptorId) const;  // throws

  // Shop, boosters, loot, chests.
  Ref<ShopItemDescriptor> GetShopItemById(std::string_view id) const;  // throws
  bool TryGetShopItemById(std::string_view id, Ref<ShopItemDescriptor>& shopItem) const;
  const std::vector<Ref<ShopItemDescriptor>>& GetAllShopItems() const { return _shopsItems; }
  // The alliance shop's first assortment, in the data's order: one entry per article the data enable there, limited
  // unless the article is basic, with no stock yet.
  const std::vector<Ref<ItemPresentInTheAllianceShop>>& GetAllianceShopAssortment() const {
    return _allianceShopAssortment;
  }
  // The real-money prices of a tier, for the purchase service; none when the data give the tier no table.
  Ref<TierPriceData> GetFixedPrices(PriceTier tier) const;
  Ref<BoosterDescriptor> GetBooster(std::string_view boosterId) const;                    // throws
  Ref<LootContainerDescriptor> GetLootContainer(std::string_view lootContainerId) const;  // throws
  bool HasLootContainer(std::string_view lootContainerId) const;
  // The record at the spin's place in the ascending table; every spin past the table takes the last record.
  Ref<ChestSpinChars> GetGachaSpinCharsForSpin(std::int32_t spinNumber) const;
  std::vector<Ref<DailyBonusDescriptor>> GetAllDailyBonusDescriptors() const;

  // Equipment, gems, crafting.
  Ref<EquipmentDescriptor> GetEquipmentItemDescriptor(std::string_view croppedEquipmentId) const;  // throws
  Ref<SetDescriptor> GetEquipmentSetDescriptor(std::string_view croppedSetId) const;               // throws
  std::vector<Ref<SetDescriptor>> GetAllEquipmentSets() const;
  std::vector<Ref<EquipmentDescriptor>> GetEquipmentDescriptorsByCroppedSetId(std::string_view croppedSetId) const;
  Ref<GemDescriptor> GetGemDescriptor(std::string_view croppedGemId) const;
  std::vector<Ref<GemDescriptor>> GetAllGems() const;
  Ref<CraftRecipeDescriptor> GetCraftRecipeDescriptor(std::string_view equipmentItemId) const;
  std::vector<Ref<CraftRecipeDescriptor>> GetAllCraftRecipes() const;

  // VIP, quests, alliance, help.
  Ref<VipLevelDescriptor> GetVipDescriptorByLevel(std::uint32_t vipLevel) const;  // throws for 0 and above the top
  std::uint32_t GetMaxVipLevel() const;
  Ref<QuestDescriptor> GetQuestById(std::string_view quest) const;
  std::vector<Ref<QuestDescriptor>> GetAllQuests() const;
  std::vector<Ref<AllianceHallKindDescriptor>> GetAllAHDescriptors() const;
  // With no roles, whether NoRole may act (KeyNotFoundError when the data give NoRole no entry).
  bool CheckIfRoleHasRightsToPerformAction(const std::vector<AllianceMemberRole>& roles,
                                           AllianceManagementActionType type) const;
  const std::vector<Ref<HelpEntry>>& GetHelpList() const { return _helpEntries; }

 private:
  template <class T>
  using ByText = OrderedMap<std::string, Ref<T>>;
  template <class T>
  using ByNumber = OrderedMap<std::int64_t, Ref<T>>;
  // The key of a monster: its kind's number and its level.
  struct MonsterWithLevel {
    std::int32_t MonsterKindId = 0;
    std::int32_t Level = 0;
    friend bool operator==(const MonsterWithLevel&, const MonsterWithLevel&) = default;
    struct Hash {
      size_t operator()(const MonsterWithLevel& key) const noexcept {
        return size_t(std::uint32_t(key.MonsterKindId) * 397u ^ std::uint32_t(key.Level));
      }
    };
  };

  void LoadAllCombatUnitTypes(IExternalDataLoader& loader);
  void LoadAllResearchTypes(IExternalDataLoader& loader);
  void InitializeBuildingsRequirements(IExternalDataLoader& loader);
  void InitializeLootContainerDescriptors(IExternalDataLoader& loader);
  void InitializeShops(IExternalDataLoader& loader);
  void InitializeBoosters(IExternalDataLoader& loader);
  void InitializeHeroDescriptor(IExternalDataLoader& loader);
  void InitializeHeroTalentDescriptor(IExternalDataLoader& loader);
  void InitializeEquipmentSetsDescriptors(IExternalDataLoader& loader);
  void InitializeVipLevels(IExternalDataLoader& loader);
  void InitializeBoostMap(IExternalDataLoader& loader);
  void InitializeGameConsts(IExternalDataLoader& loader);
  void InitializeDailyBonusDescriptors(IExternalDataLoader& loader);
  void InitializeAllinceBonusKindDescriptors(IExternalDataLoader& loader);
  void InitializeHelpEntries(IExternalDataLoader& loader);
  void InitializeSatelliteEvents(IExternalDataLoader& loader);
  void InitializeSatelliteDescriptors(IExternalDataLoader& loader);
  static void InitializeResearchRequirements(IExternalDataLoader& loader);
  void InitializeCombatUnitRequirements(IExternalDataLoader& loader);
  void InitializeMonstersDescriptors(IExternalDataLoader& loader);
  void InitializeGameTasks(IExternalDataLoader& loader);
  void InitializeGemsDescriptors(IExternalDataLoader& loader);
  void InitializeCraftRecipeDescriptors(IExternalDataLoader& loader);
  void InitializeEquipmentDescriptors(IExternalDataLoader& loader);
  void InitializeUnitKindModificators(IExternalDataLoader& loader);
  void InitializeAllianceRoles(IExternalDataLoader& loader);
  void InitializeYieldPlaces(IExternalDataLoader& loader);
  void InitializeRuinYieldPlaces(IExternalDataLoader& loader);
  void InitializeRuinsChars(IExternalDataLoader& loader);
  void InitializeChestSpinChars(IExternalDataLoader& loader);

  OrderedMap<BuildingType, Ref<BuildingDescriptor>> _buildingDescriptorRaw;
  ByNumber<BuildingLevelDescriptor> _buildingLevelDescriptorsRaw;
  ByText<CombatUnitDescriptor> _combatUnitDescriptorsRaw;
  ByText<ResearchDescriptor> _allResearches;
  std::vector<Ref<CombatUnitType>> _allCombatUnitTypes;
  // Copies of the loader's lists: the descriptors are shared, the list outlives the loader's next download.
  std::vector<Ref<ShopItemDescriptor>> _shopsItems;
  ByText<ShopItemDescriptor> _shopsItemsMap;
  std::vector<Ref<ItemPresentInTheAllianceShop>> _allianceShopAssortment;
  OrderedMap<PriceTier, Ref<TierPriceData>> _fixedPrices;
  ByText<BoosterDescriptor> _boostItemsMap;
  ByText<LootContainerDescriptor> _lootContainers;
  ByText<QuestDescriptor> _questsRaw;
  std::vector<Ref<HeroLevelDescriptor>> _heroDescriptorsList;
  ByText<HeroTalentDescriptor> _heroTalentDescriptors;
  OrderedMap<MonsterWithLevel, Ref<MonsterDescriptor>, MonsterWithLevel::Hash> _monsters;
  OrderedMap<std::int32_t, std::string> _monsterKinds;
  OrderedMap<std::int32_t, std::string> _npcMonsterKinds;
  std::vector<std::string> _monsterUnlockResearches;
  ByText<GemDescriptor> _gemsDescriptors;
  ByText<GemLevelDescriptor> _gemsByLevelDescriptors;
  ByText<CraftRecipeDescriptor> _craftRecipeDescriptors;
  ByText<EquipmentDescriptor> _equipmentDescriptors;
  ByText<EquipmentLevelDescriptor> _equipmentByLevelDescriptors;
  ByText<SetDescriptor> _setsDescriptors;
  std::vector<Ref<VipLevelDescriptor>> _vipLevels;
  std::vector<Ref<UnitKindModificatorsDescriptor>> _unitKindModificatorDescriptors;
  std::vector<Ref<UnitKindModificatorsDescriptor>> _reverseUnitVsUnitModificators;
  OrderedMap<AllianceMemberRole, std::set<AllianceManagementActionType>> _roles;
  std::set<BoostKind> _boostsThatDependsOnHeroPresence;
  ByText<DailyBonusDescriptor> _dailyBonusDescriptors;
  // Built in its turn among the tables.
  std::optional<GameConstsProvider> _consts;
  ByNumber<AllianceHallKindDescriptor> _ahDescriptors;
  std::vector<Ref<HelpEntry>> _helpEntries;
  OrderedMap<ItemKind, std::vector<Ref<YieldPlaceDescriptor>>> _yieldPlaceDescriptors;
  OrderedMap<ItemKind, std::vector<Ref<RuinYieldPlaceDescriptor>>> _yieldRuinPlaceDescriptors;
  ByNumber<RuinsChars> _ruinsChars;
  ByNumber<SatelliteEventDescriptor> _satelliteEventDescriptors;
  std::vector<Ref<ChestSpinChars>> _spinChars;
  ByNumber<SatelliteDescriptor> _satelliteDescriptors;
};

}  // namespace orbisk
