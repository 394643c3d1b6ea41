/*
 * Loads each game data list from its own file through Read, which deserializes the message and
 * keeps it in a map under the path's text. The Load operations pick the list out of that message
 * and mostly return a reference into it, so the map entry is what keeps the reference valid.
 * Calling the same operation again replaces the entry, and references from the earlier call must
 * no longer be used. Text resources and file writing go their own way and leave the map alone.
 */
#include "gamedata/client_external_data_loader.h"

#include <fstream>
#include <system_error>

#include "core/errors.h"
#include "core/log.h"
#include "core/whole_file.h"
#include "gamedata/configuration.h"

namespace orbisk {

template <class ListType>
ListType* ClientExternalDataLoader::Read(const std::filesystem::path& path, bool missingIsEmpty) {
  std::error_code error;
  // With the error code a failed check does not throw; it counts as a missing file, and so does a
  // folder of that name.
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Format(LogType::Log, "File {0} not found in directory", {path.string()});
    if (missingIsEmpty) return nullptr;
    throw IoError("No list of " + path.string() + " to load");
  }
  const auto bytes = ReadWholeFile<Bytes>(path);
  if (!bytes) throw IoError("Cannot read " + path.string());
  // Deserialized before the map is touched, so when this throws, the list held from an earlier
  // call stays valid.
  auto list = OurSerializer::Deserialize<ListType>(*bytes);
  auto& held = _read[path.string()];
  // The map shares ownership through a void pointer, which lets one map hold every list type and
  // still destroy each one correctly. The assignment lets go of the list read before under this
  // path.
  held = list.Shared();
  return list.Get();
}

// Opening truncates the file at once, so a write that fails later has already lost the earlier
// content.
void ClientExternalDataLoader::WriteFile(const std::filesystem::path& path, ByteView bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw IoError("Cannot open " + path.string() + " for writing");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test below also catches errors that appear only
  // then, such as a full disk.
  out.close();
  if (!out) throw IoError("Cannot write " + path.string());
}

std::optional<std::string> ClientExternalDataLoader::ReadTextResource(const std::filesystem::path& xmlPath) const {
  // Only the stem of the name counts: "units/archer.bin" looks for "archer.xml" in the resource
  // folder.
  const auto path = _textResources / (xmlPath.stem().string() + ".xml");
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Format(LogType::Log, "File {0} not found in GD directory", {xmlPath.string()});
    return std::nullopt;
  }
  auto text = ReadWholeFile<std::string>(path);
  // A resource that is there but cannot be read is an error, unlike a missing one, which gives an
  // empty result.
  if (!text) throw IoError("Cannot read " + path.string());
  return text;
}

GdList<DailyBonusDescriptor>& ClientExternalDataLoader::LoadDailyBonusDescriptors() {
  // The result is used without a null test here and in the operations like it: without
  // missingIsEmpty, Read throws for a missing file and never returns null.
  return Read<DailyBonusDescriptorsList>("daily_bonuses")->List;
}
GdList<BuildingDescriptor>& ClientExternalDataLoader::LoadLevelRequirements() {
  return Read<BuildingDescriptorList>(Configuration::BuildingsFile)->Descriptors;
}
GdList<ResearchDescriptor>& ClientExternalDataLoader::LoadResearchRequirements() {
  return Read<ResearchesDescriptorsList>(Configuration::ResearchesFile)->Descriptors;
}
GdList<CombatUnitDescriptor>& ClientExternalDataLoader::LoadCombatUnitRequirements() {
  return Read<CombatUnitDescriptorsList>(Configuration::CombatUnitsFile)->Descriptors;
}
GdList<HeroLevelDescriptor>& ClientExternalDataLoader::LoadHeroDescriptor() {
  return Read<HeroLevelsDescriptorList>(Configuration::HeroFile)->Descriptors;
}
GdList<MonsterDescriptor>& ClientExternalDataLoader::LoadMonsterDescriptors() {
  return Read<MonsterDescriptorList>(Configuration::MonstersFile)->Descriptors;
}
GdList<QuestDescriptor>& ClientExternalDataLoader::LoadQuestsDescriptors() {
  return Read<QuestDescriptorsList>(Configuration::QuestsFile)->Descriptors;
}
GdList<GemDescriptor>& ClientExternalDataLoader::LoadGemsDescriptors() {
  return Read<GemDescriptorsList>(Configuration::GemsFile)->Descriptors;
}
GdList<HeroTalentDescriptor>& ClientExternalDataLoader::LoadHeroTalentsDescriptors() {
  return Read<HeroTalentsDescriptorList>("hero_talents")->Descriptors;
}
GdList<MaterialDescriptor>& ClientExternalDataLoader::LoadMaterialDescriptors() {
  return Read<MaterialDescriptorList>(Configuration::MaterialsFile)->MaterialDescriptors;
}
// Returned by value, so a missing file needs no held list to refer to and the caller's copy
// outlives the next call.
GdList<RuinYieldPlaceDescriptor> ClientExternalDataLoader::LoadRuinYieldPlaceDescriptors() {
  const auto* list = Read<RuinYieldPlaceDescriptorsList>("ruin_yeild_places", true);
  return list ? list->Descriptors : GdList<RuinYieldPlaceDescriptor>{};
}
GdList<CraftRecipeDescriptor>& ClientExternalDataLoader::LoadCraftRecipeDescriptors() {
  return Read<CraftRecipeDescriptorList>("item_recipes")->CraftRecipeDescriptors;
}
GdList<EquipmentDescriptor>& ClientExternalDataLoader::LoadEquipmentDescriptors() {
  return Read<EquipmentDescriptorList>("equipment_items")->Descriptors;
}
GdList<SetDescriptor>& ClientExternalDataLoader::LoadEquipmentSetsDescriptors() {
  return Read<SetDescriptorList>("equipment_sets")->Descriptors;
}
GdList<VipLevelDescriptor>& ClientExternalDataLoader::LoadVipLevelsDescriptors() {
  return Read<VipLevelsDescriptorList>("vip_levels")->Descriptors;
}
GdList<UnitKindModificatorsDescriptor>& ClientExternalDataLoader::LoadUnitKindModificatorDescriptors() {
  return Read<UnitKindModificatorsDescriptorsList>("damage_modifiers")->Descriptors;
}
GdList<ShopItemDescriptor>& ClientExternalDataLoader::LoadShopItemsDescriptors() {
  return Read<ShopItemsDescriptorsList>(Configuration::ShopItemsFile)->Descriptors;
}
GdList<BoosterDescriptor>& ClientExternalDataLoader::LoadBoostItemsDescriptors() {
  return Read<BoosterDescriptorsList>(Configuration::BoostersFile)->Descriptors;
}
GdList<LootContainerDescriptor>& ClientExternalDataLoader::LoadLootContainers() {
  return Read<LootContainersDescriptorsList>("lootcontainers")->Descriptors;
}
GdList<AllianceRolePermissions>& ClientExternalDataLoader::LoadAllianceRoles() {
  return Read<AllianceRolePermissionsList>("alliance_roles")->List;
}
std::vector<BoostKind>& ClientExternalDataLoader::LoadHeroReliableBoosts() {
  return Read<BoostersReliableOnHeroPresenceList>("boost_map")->List;
}
GdList<GeneralConstDescriptor>& ClientExternalDataLoader::LoadGameConsts() { return Read<ConstsList>("consts")->List; }
GdList<HelpEntry>& ClientExternalDataLoader::LoadHelpEnties() { return Read<HelpEntriesList>("help")->Items; }
GdList<AllianceHallKindDescriptor>& ClientExternalDataLoader::LoadAHDescriptors() {
  return Read<AllianceHallDescriptorsList>("alliance_hall_bonuses")->List;
}
GdList<RuinsChars>& ClientExternalDataLoader::LoadRuinChars() { return Read<RuinsCharsList>("ruin_chars")->List; }
GdList<SatelliteEventDescriptor>& ClientExternalDataLoader::LoadSatelliteEventDescriptors() {
  return Read<SatelliteEventDescriptorList>("satellite_event_types")->List;
}
// Returns a reference, so even the empty list needs an owner. It goes into the same map entry that
// Read uses for this name, and so replaces prices read by an earlier call if the file has gone
// since.
GdList<TierPriceData>& ClientExternalDataLoader::LoadStorePrices() {
  // The file holds the list at its root; without the file there is no list, handed out as an empty one.
  auto* list = Read<PriceDataList>("fixed_prices", true);
  if (list) return list->List;
  auto& none = _read["fixed_prices"];
  none = std::make_shared<PriceDataList>();
  // The cast back from void is valid because the line above has just stored this very type.
  return std::static_pointer_cast<PriceDataList>(none)->List;
}
// Reads no file. Each call stores a new empty list, which drops whatever a caller added to the
// previous one and ends the life of that list.
GdList<ChestSpinChars>& ClientExternalDataLoader::LoadChestSpinChars() {
  auto& none = _read["chest_spin_chars"];
  none = std::make_shared<GdList<ChestSpinChars>>();
  return *std::static_pointer_cast<GdList<ChestSpinChars>>(none);
}
GdList<SatelliteDescriptor>& ClientExternalDataLoader::LoadSatelliteDescriptors() {
  return Read<SatelliteDescriptorList>("satellite_descriptors")->List;
}

GdList<DailyQuestTypeDescriptor>& ClientExternalDataLoader::LoadDailyQuestDescriptors() {
  // The joined path is also the map key, so this list is held under its folder and name together.
  return Read<DailyQuestTypeDescriptorList>(std::filesystem::path(Configuration::ServerFolder) /
                                            Configuration::DailyQuestsFile)
      ->Descriptors;
}

}  // namespace orbisk
