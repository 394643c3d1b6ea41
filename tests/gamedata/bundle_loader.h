// A loader over a bundle built in the test, and small builders for its descriptors.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gamedata/i_external_data_loader.h"

namespace orbisk::test {

// Answers the loader interface from memory: a test fills the lists it needs and builds a
// GameDataStorage over the object. Loads with no list behind them return an empty one.
class BundleLoader final : public IExternalDataLoader {
 public:
  // Loads that return a reference hand out these very lists, so a change made through such a
  // reference shows up here, and the loader must outlive it.
  GDBundle Bundle;

  GdList<DailyBonusDescriptor>& LoadDailyBonusDescriptors() override { return Bundle.DailyBonuses; }
  // The list to fill for this load is BuildingRequirements. Load names and bundle names do not
  // always match; LoadStorePrices, for one, reads FixedPrices.
  GdList<BuildingDescriptor>& LoadLevelRequirements() override { return Bundle.BuildingRequirements; }
  GdList<ResearchDescriptor>& LoadResearchRequirements() override { return Bundle.ResearchRequirements; }
  GdList<CombatUnitDescriptor>& LoadCombatUnitRequirements() override { return Bundle.CombatUnitRequirements; }
  GdList<HeroLevelDescriptor>& LoadHeroDescriptor() override { return Bundle.HeroDescriptor; }
  GdList<MonsterDescriptor>& LoadMonsterDescriptors() override { return Bundle.MonsterDescriptors; }
  GdList<QuestDescriptor>& LoadQuestsDescriptors() override { return Bundle.QuestsDescriptors; }
  GdList<GemDescriptor>& LoadGemsDescriptors() override { return Bundle.GemsDescriptors; }
  GdList<HeroTalentDescriptor>& LoadHeroTalentsDescriptors() override { return Bundle.HeroTalentsDescriptors; }
  GdList<MaterialDescriptor>& LoadMaterialDescriptors() override { return Bundle.MaterialDescriptors; }
  // Returned by value, so the caller gets its own list, and adding to it or shrinking it leaves
  // YieldPlaces as it was.
  GdList<YieldPlaceDescriptor> LoadYieldPlaceDescriptors() override { return YieldPlaces; }
  // No field backs this load, so a test that needs ruin places has to add one first.
  GdList<RuinYieldPlaceDescriptor> LoadRuinYieldPlaceDescriptors() override { return {}; }
  GdList<CraftRecipeDescriptor>& LoadCraftRecipeDescriptors() override { return Bundle.CraftRecipeDescriptors; }
  GdList<EquipmentDescriptor>& LoadEquipmentDescriptors() override { return Bundle.EquipmentDescriptors; }
  GdList<SetDescriptor>& LoadEquipmentSetsDescriptors() override { return Bundle.EquipmentSetsDescriptors; }
  GdList<VipLevelDescriptor>& LoadVipLevelsDescriptors() override { return Bundle.VipLevelsDescriptors; }
  GdList<UnitKindModificatorsDescriptor>& LoadUnitKindModificatorDescriptors() override {
    return Bundle.UnitKindModificatorDescriptors;
  }
  GdList<ShopItemDescriptor>& LoadShopItemsDescriptors() override { return Bundle.ShopItemsDescriptors; }
  GdList<BoosterDescriptor>& LoadBoostItemsDescriptors() override { return Bundle.BoostItemsDescriptors; }
  GdList<LootContainerDescriptor>& LoadLootContainers() override { return Bundle.LootContainers; }
  GdList<AllianceRolePermissions>& LoadAllianceRoles() override { return Bundle.AllianceRoles; }
  // A kind listed here is one whose hero boosts a bag leaves out while the hero is away.
  std::vector<BoostKind>& LoadHeroReliableBoosts() override { return Bundle.HeroReliableBoosts; }
  GdList<GeneralConstDescriptor>& LoadGameConsts() override { return Bundle.Consts; }
  GdList<HelpEntry>& LoadHelpEnties() override { return Bundle.HelpEntries; }
  GdList<AllianceHallKindDescriptor>& LoadAHDescriptors() override { return Bundle.AHBonuses; }
  GdList<PushNotificationCategoryData> LoadPushCategories() override { return {}; }
  GdList<RuinsChars>& LoadRuinChars() override { return Bundle.RuinChars; }
  GdList<SatelliteEventDescriptor>& LoadSatelliteEventDescriptors() override {
    return Bundle.SatelliteEventDescriptors;
  }
  GdList<TierPriceData>& LoadStorePrices() override { return Bundle.FixedPrices; }
  GdList<SimpleBoostValue> LoadPredefinedBoosts() override { return {}; }
  GdList<HealingBonusData> LoadHealingBonuses() override { return {}; }
  GdList<BiomeDescriptor> LoadBiomeDescriptors() override { return {}; }
  GdList<ChestSpinChars>& LoadChestSpinChars() override { return Bundle.ChestSpinChars; }
  GdList<SatelliteDescriptor>& LoadSatelliteDescriptors() override { return Bundle.SatelliteDescriptors; }
  GdList<AllianceActionPoint> LoadAllianceActionPoints() override { return {}; }

  // Set this, not a list in Bundle, to give a test its yield places.
  GdList<YieldPlaceDescriptor> YieldPlaces;
};

// The name is copied into a string, so the pointer need only stay valid for the call, but it must
// not be null.
inline Ref<CombatUnitType> Unit(CombatUnitKind kind, const char* name) {
  auto type = MakeRef<CombatUnitType>();
  type->Kind = kind;
  type->Name = std::string(name);
  return type;
}

// The requirement type is set together with the inventory fields that belong to it; the building
// part is left as it was created.
inline Ref<Requirement> Resource(const char* id, std::uint64_t count) {
  auto requirement = MakeRef<Requirement>();
  requirement->RequirementType = RequirementType::InventoryRequirement;
  requirement->InventoryId = std::string(id);
  requirement->InventoryCount = count;
  return requirement;
}

inline Ref<Requirement> NeedsBuilding(BuildingType type, std::int32_t level) {
  auto requirement = MakeRef<Requirement>();
  requirement->RequirementType = RequirementType::BuildingRequirement;
  // The nested object has to exist before its type and level can be written.
  requirement->Building = MakeRef<BuildingWithLevel>();
  requirement->Building->BuildingType = type;
  requirement->Building->Level = level;
  return requirement;
}

// Type and requirements are taken by value and moved in, so a caller may pass temporaries or keep
// its own reference to the type. Leaving out the last argument gives a unit that asks for nothing
// beyond its time and gold.
inline Ref<CombatUnitDescriptor> UnitDescriptor(Ref<CombatUnitType> type, std::uint64_t time, std::uint64_t gold,
                                                std::vector<Ref<Requirement>> requirements = {}) {
  auto unit = MakeRef<CombatUnitDescriptor>();
  unit->UnitType = std::move(type);
  unit->TimeInSecs = time;
  unit->Gold = gold;
  unit->Requirements = std::move(requirements);
  return unit;
}

inline Ref<BuildingDescriptor> Building(BuildingType type, const std::vector<std::int32_t>& levels,
                                        BuildingSlotKind slot = BuildingSlotKind::InsideCitadel) {
  auto building = MakeRef<BuildingDescriptor>();
  building->BuildingType = type;
  building->Slot = slot;
  // This is the count of levels, not the highest number: {1, 2, 5} gives 3, and an empty list
  // gives 0. The two agree for an unbroken run from 1.
  building->MaxLevel = static_cast<std::int32_t>(levels.size());
  // Numbers go in as given, with no sorting and no check for gaps or repeats.
  for (const auto number : levels) {
    auto level = MakeRef<BuildingLevelDescriptor>();
    level->Level = number;
    building->Levels.push_back(level);
  }
  return building;
}

inline Ref<ResearchDescriptor> Research(const char* id, const std::vector<std::int32_t>& levels,
                                        const std::vector<BoostKind>& firstLevelBoosts = {}) {
  auto research = MakeRef<ResearchDescriptor>();
  research->ResearchId = std::string(id);
  for (const auto number : levels) {
    auto level = MakeRef<ResearchLevelDescriptor>();
    level->Level = number;
    research->Levels.push_back(level);
  }
  for (const auto kind : firstLevelBoosts) {
    auto boost = MakeRef<SimpleBoostValue>();
    boost->Kind = kind;
    // Every boost gets the value 1, as the parameter carries kinds alone; a test that needs
    // another amount must change it afterwards.
    boost->Value = 1;
    // Boosts go to the first level in the list, whatever its number, so {3, 1} puts them on level
    // 3. When kinds are given, the levels must not be empty, as there would be no entry 0; without
    // kinds this loop does not run and an empty list is fine.
    research->Levels.at(0)->Boosts.push_back(boost);
  }
  return research;
}

}  // namespace orbisk::test
