// ClientExternalDataLoader: the game data read list by list, each from a file of its own that holds one list message
// (no length prefix, no compression), by a name relative to the working directory. It has no version and downloads
// change nothing; the game runs on the bundle loader, and this one serves the design tools that write the files.
//
// A list is read afresh on every call and held until the next call of the same operation, which hands it out by
// reference. A missing file is logged "File {0} not found in directory" and throws IoError, except for the
// ruins' yield places (an empty list) and the store prices (no list: an empty one). A file that does not read throws
// DataError.
//
// Records can also come from the XML text resources built into the application, which lie in the folder given at
// construction, each as <name>.xml.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/ref.h"
#include "gamedata/i_external_data_loader.h"
#include "gamedata/xml_record_reader.h"
#include "protocol/our_serializer.h"

namespace orbisk {

class ClientExternalDataLoader final : public IClientExternalDataLoader {
 public:
  explicit ClientExternalDataLoader(std::filesystem::path textResources = {})
      : _textResources(std::move(textResources)) {}

  GDVersionFull GetGdVersion() const override { return {}; }
  std::string GetApiVersion() const override { return {}; }
  void SaveGD(ByteView) override {}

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
  GdList<RuinYieldPlaceDescriptor> LoadRuinYieldPlaceDescriptors() override;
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

  // Outside the loader's interface: the daily quests, from "daily_quests" in the folder "Server".
  GdList<DailyQuestTypeDescriptor>& LoadDailyQuestDescriptors();

  // The record in the XML text resource named after the file name of `xmlPath`, without its folder and extension.
  // With no such resource: "File {0} not found in GD directory" is logged and the result is empty. XML that does
  // not read as a T throws DataError.
  template <class T>
  Ref<T> LoadFromXml(const std::filesystem::path& xmlPath) const {
    const auto text = ReadTextResource(xmlPath);
    if (!text) return {};
    return MakeRef<T>(ReadXmlRecord<T>(*text));
  }

  // Writes one message to the file at `path`, replacing what it held. Throws IoError when it cannot be written.
  template <class T>
  static void SaveBinaryData(const std::filesystem::path& path, const T& data) {
    Bytes bytes;
    OurSerializer::Serialize(bytes, data);
    WriteFile(path, bytes);
  }

 private:
  // The list message read from `path`, held under that name; nullptr when the file is missing and `missingIsEmpty`.
  template <class ListType>
  ListType* Read(const std::filesystem::path& path, bool missingIsEmpty = false);
  static void WriteFile(const std::filesystem::path& path, ByteView bytes);
  std::optional<std::string> ReadTextResource(const std::filesystem::path& xmlPath) const;

  std::filesystem::path _textResources;
  std::unordered_map<std::string, std::shared_ptr<void>> _read;
};

}  // namespace orbisk
