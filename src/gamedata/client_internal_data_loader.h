// ClientInternalDataLoader: the game data held in memory, read once at start-up from the stored file (or, when none
// is stored, from the bundle built into the application) and replaced by each download.
//
// The version and the bundle are adopted together or not at all, so the version in hand always describes the lists
// in hand: data that cannot be read hold no version and are downloaded again at the next login. A download is
// written beside the stored file and renamed over it, so a failed write never loses the data already stored.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "gamedata/gd_bundle_file.h"
#include "gamedata/i_external_data_loader.h"

namespace orbisk {

class ClientInternalDataLoader final : public IClientExternalDataLoader {
 public:
  static constexpr const char* FileName = "gd_bundle.bytes";
  // The name of the bundle that the application carries among its built-in resources.
  static constexpr const char* BuiltInResource = "GD/gd_bundle";
  // The raw bytes of the built-in bundle, or none when the application carries none.
  using BuiltInSource = std::function<std::optional<Bytes>()>;

  // Reads the stored file in `filesFolder`, or the built-in bundle when no file is stored. A file that does not
  // read is logged as a warning and leaves the loader empty; it does not fall back to the built-in bundle. Neither
  // a stored file nor a built-in bundle (a first start) is a plain message: the loader stays empty.
  ClientInternalDataLoader(std::filesystem::path filesFolder, const BuiltInSource& builtIn, GdBundleLimits limits = {});

  GDVersionFull GetGdVersion() const override;
  std::string GetApiVersion() const override;
  void SaveGD(ByteView bytes) override;
  bool HasData() const noexcept { return static_cast<bool>(_bundle); }
  // The application's private files folder, which holds the stored file.
  const std::filesystem::path& GetTempPath() const noexcept { return _folder; }
  std::filesystem::path FilePath() const { return GetTempPath() / FileName; }

  GdList<DailyBonusDescriptor>& LoadDailyBonusDescriptors() override;
  GdList<BuildingDescriptor>& LoadLevelRequirements() override;
  GdList<ResearchDescriptor>& LoadResearchRequirements() override;
  GdList<CombatUnitDescriptor>& LoadCombatUnitRequirements() override;
  GdList<HeroLevelDescriptor>& LoadHeroDescriptor() override;
  GdList<MonsterDescriptor>& LoadMonsterDescriptors() override;
  GdList<QuestDescriptor>& LoadQuestsDescriptors() override;
  GdList<GemDescriptor>& LoadGemsDescriptors() override;
  GdList<HeroTalentDescriptor>& LoadHeroTalentsDescriptors() override;
  GdList<MaterialDescriptor>& LoadMaterialDescriptors() override;
  GdList<YieldPlaceDescriptor> LoadYieldPlaceDescriptors() override { return {}; }
  GdList<RuinYieldPlaceDescriptor> LoadRuinYieldPlaceDescriptors() override { return {}; }
  GdList<CraftRecipeDescriptor>& LoadCraftRecipeDescriptors() override;
  GdList<EquipmentDescriptor>& LoadEquipmentDescriptors() override;
  GdList<SetDescriptor>& LoadEquipmentSetsDescriptors() override;
  GdList<VipLevelDescriptor>& LoadVipLevelsDescriptors() override;
  GdList<UnitKindModificatorsDescriptor>& LoadUnitKindModificatorDescriptors() override;
  GdList<ShopItemDescriptor>& LoadShopItemsDescriptors() override;
  GdList<BoosterDescriptor>& LoadBoostItemsDescriptors() override;
  GdList<LootContainerDescriptor>& LoadLootContainers() override;
  GdList<AllianceRolePermissions>& LoadAllianceRoles() override;
  std::vector<BoostKind>& LoadHeroReliableBoosts() override;
  GdList<GeneralConstDescriptor>& LoadGameConsts() override;
  GdList<HelpEntry>& LoadHelpEnties() override;
  GdList<AllianceHallKindDescriptor>& LoadAHDescriptors() override;
  GdList<PushNotificationCategoryData> LoadPushCategories() override { return {}; }
  GdList<RuinsChars>& LoadRuinChars() override;
  GdList<SatelliteEventDescriptor>& LoadSatelliteEventDescriptors() override;
  GdList<TierPriceData>& LoadStorePrices() override;
  GdList<SimpleBoostValue> LoadPredefinedBoosts() override { return {}; }
  GdList<HealingBonusData> LoadHealingBonuses() override { return {}; }
  GdList<BiomeDescriptor> LoadBiomeDescriptors() override { return {}; }
  GdList<ChestSpinChars>& LoadChestSpinChars() override;
  GdList<SatelliteDescriptor>& LoadSatelliteDescriptors() override;
  GdList<AllianceActionPoint> LoadAllianceActionPoints() override { return {}; }

 private:
  void LoadGd(const BuiltInSource& builtIn);
  // Reads a whole file; throws DataError unless it holds both a header and a bundle.
  GdBundleFile ReadGd(ByteView bytes) const;
  GDBundle& Bundle();

  std::filesystem::path _folder;
  GdBundleLimits _limits;
  Ref<GDBundleHeader> _version;
  Ref<GDBundle> _bundle;
};

}  // namespace orbisk
