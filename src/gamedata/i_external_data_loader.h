// IExternalDataLoader: where the game-data storage takes its descriptor lists from. The storage does not know
// where the data come from; it asks for each list once while it builds itself.
//
// A list that the loader holds is handed out by reference: the same list object on every call, not a copy (the
// storage sorts the quests in place). A list the loader never has is a new empty list on every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/messages.h"

namespace orbisk {

template <class T>
using GdList = std::vector<Ref<T>>;

class IExternalDataLoader {
 public:
  virtual ~IExternalDataLoader() = default;

  virtual GdList<DailyBonusDescriptor>& LoadDailyBonusDescriptors() = 0;
  virtual GdList<BuildingDescriptor>& LoadLevelRequirements() = 0;
  virtual GdList<ResearchDescriptor>& LoadResearchRequirements() = 0;
  virtual GdList<CombatUnitDescriptor>& LoadCombatUnitRequirements() = 0;
  virtual GdList<HeroLevelDescriptor>& LoadHeroDescriptor() = 0;
  virtual GdList<MonsterDescriptor>& LoadMonsterDescriptors() = 0;
  virtual GdList<QuestDescriptor>& LoadQuestsDescriptors() = 0;
  virtual GdList<GemDescriptor>& LoadGemsDescriptors() = 0;
  virtual GdList<HeroTalentDescriptor>& LoadHeroTalentsDescriptors() = 0;
  virtual GdList<MaterialDescriptor>& LoadMaterialDescriptors() = 0;
  virtual GdList<YieldPlaceDescriptor> LoadYieldPlaceDescriptors() = 0;
  virtual GdList<RuinYieldPlaceDescriptor> LoadRuinYieldPlaceDescriptors() = 0;
  virtual GdList<CraftRecipeDescriptor>& LoadCraftRecipeDescriptors() = 0;
  virtual GdList<EquipmentDescriptor>& LoadEquipmentDescriptors() = 0;
  virtual GdList<SetDescriptor>& LoadEquipmentSetsDescriptors() = 0;
  virtual GdList<VipLevelDescriptor>& LoadVipLevelsDescriptors() = 0;
  virtual GdList<UnitKindModificatorsDescriptor>& LoadUnitKindModificatorDescriptors() = 0;
  virtual GdList<ShopItemDescriptor>& LoadShopItemsDescriptors() = 0;
  virtual GdList<BoosterDescriptor>& LoadBoostItemsDescriptors() = 0;
  virtual GdList<LootContainerDescriptor>& LoadLootContainers() = 0;
  virtual GdList<AllianceRolePermissions>& LoadAllianceRoles() = 0;
  virtual std::vector<BoostKind>& LoadHeroReliableBoosts() = 0;
  virtual GdList<GeneralConstDescriptor>& LoadGameConsts() = 0;
  virtual GdList<HelpEntry>& LoadHelpEnties() = 0;
  virtual GdList<AllianceHallKindDescriptor>& LoadAHDescriptors() = 0;
  virtual GdList<PushNotificationCategoryData> LoadPushCategories() = 0;
  virtual GdList<RuinsChars>& LoadRuinChars() = 0;
  virtual GdList<SatelliteEventDescriptor>& LoadSatelliteEventDescriptors() = 0;
  virtual GdList<TierPriceData>& LoadStorePrices() = 0;
  virtual GdList<SimpleBoostValue> LoadPredefinedBoosts() = 0;
  virtual GdList<HealingBonusData> LoadHealingBonuses() = 0;
  virtual GdList<BiomeDescriptor> LoadBiomeDescriptors() = 0;
  virtual GdList<ChestSpinChars>& LoadChestSpinChars() = 0;
  virtual GdList<SatelliteDescriptor>& LoadSatelliteDescriptors() = 0;
  virtual GdList<AllianceActionPoint> LoadAllianceActionPoints() = 0;
};

// The version pair that versioning compares with the login reply.
struct GDVersionFull {
  std::int64_t GDVersion = 0;
  std::int32_t Level = 0;
  friend bool operator==(const GDVersionFull&, const GDVersionFull&) = default;
};

// The client's loader: the data in hand, their version, and their replacement by a download.
class IClientExternalDataLoader : public IExternalDataLoader {
 public:
  // (0, 0) when no data are held.
  virtual GDVersionFull GetGdVersion() const = 0;
  virtual std::string GetApiVersion() const = 0;
  // Replaces the data in hand and the stored file by a downloaded file; throws and changes nothing when the bytes
  // hold no complete, readable data set or cannot be stored.
  virtual void SaveGD(ByteView bytes) = 0;
};

// Whether the data in hand are obsolete against the login reply's pair: a difference either way counts.
inline bool IsGdObsolete(const GDVersionFull& held, const GDVersionFull& server) noexcept { return held != server; }

}  // namespace orbisk
