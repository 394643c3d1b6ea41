/*
 * Serves all game data lists from one bundle held in memory, taken at construction from the stored
 * file or the built-in source and replaced by SaveGD when new data arrive. ReadGd checks the bytes
 * on both ways in, so the version and the bundle are set together or not at all. The Load
 * operations return references into the held bundle through Bundle, which throws while there is
 * none. Callers should therefore fetch their lists again after a successful SaveGD.
 */
#include "gamedata/client_internal_data_loader.h"

#include <system_error>
#include <utility>

#include "core/durable_file.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/whole_file.h"

namespace orbisk {
namespace {

// Turns the empty result of a failed read into an IoError, and moves the bytes out to spare a copy
// of the whole bundle.
Bytes ReadFileBytes(const std::filesystem::path& path) {
  auto bytes = ReadWholeFile<Bytes>(path);
  if (!bytes) throw IoError("Cannot read " + path.string());
  return std::move(*bytes);
}

}  // namespace

ClientInternalDataLoader::ClientInternalDataLoader(std::filesystem::path filesFolder, const BuiltInSource& builtIn,
                                                   GdBundleLimits limits)
    : _folder(std::move(filesFolder)), _limits(limits) {
  // The folder and the limits must be set by now, since loading uses both. Failures derived from
  // std::exception are logged inside, so the loader is still constructed, just without data.
  LoadGd(builtIn);
}

void ClientInternalDataLoader::LoadGd(const BuiltInSource& builtIn) {
  try {
    const auto path = FilePath();
    std::optional<Bytes> bytes;
    // A stored file takes precedence; the built-in data are asked for only when no file exists.
    if (std::filesystem::exists(path)) {
      bytes = ReadFileBytes(path);
    } else if (builtIn) {
      bytes = builtIn();
    }
    if (!bytes) {
      // A first start: nothing is wrong, and the login downloads the game data.
      Log::Message("No game data are stored yet and none are built in; the login downloads them");
      return;
    }
    // Throws before either member is assigned, so damaged data leave the loader without version
    // and bundle, as on a first start.
    auto file = ReadGd(*bytes);
    _version = std::move(file.Header);
    _bundle = std::move(file.Bundle);
  } catch (const std::exception& error) {
    Log::Warning(std::string("ERROR on deserialize GD:") + error.what());
  }
}

// Reads within the configured limits and insists on both parts, so callers can store the header
// and the bundle without testing them.
GdBundleFile ClientInternalDataLoader::ReadGd(ByteView bytes) const {
  auto file = GdBundleFile::Read(bytes, _limits);
  if (!file.Header) throw DataError("The game data hold no header");
  if (!file.Bundle) throw DataError("The game data hold a header but no bundle");
  return file;
}

void ClientInternalDataLoader::SaveGD(ByteView bytes) {
  // Checked before anything is written: bytes that do not read as a full bundle throw here and
  // leave the stored file and the held data as they were.
  auto file = ReadGd(bytes);
  std::error_code error;
  // Creates the folder for a first save; one that already exists is no error. The error code is
  // not examined, so a failure here does not stop the save by itself.
  std::filesystem::create_directories(_folder, error);
  // The file is replaced before the members change, so if this throws, the loader goes on serving
  // the old version and bundle.
  DurableFile::Replace(FilePath(), std::as_bytes(bytes));
  _version = std::move(file.Header);
  _bundle = std::move(file.Bundle);
}

// Without data the result is a default version, so this can be called before the first download,
// unlike the Load operations.
GDVersionFull ClientInternalDataLoader::GetGdVersion() const {
  if (!_version) return {};
  return {_version->GDVersion, _version->GDLevel};
}

std::string ClientInternalDataLoader::GetApiVersion() const { return _version ? _version->ApiVersion.Value() : ""; }

// The single gate for all the Load operations: before any data are loaded they throw
// InvalidOperationError rather than hand out an empty list.
GDBundle& ClientInternalDataLoader::Bundle() {
  if (!_bundle) throw InvalidOperationError("No game data are loaded");
  return *_bundle;
}

// This and the operations below read nothing from disk. They return the bundle's own list and not
// a copy, so a change made by one caller is seen by all later ones.
GdList<DailyBonusDescriptor>& ClientInternalDataLoader::LoadDailyBonusDescriptors() { return Bundle().DailyBonuses; }
GdList<BuildingDescriptor>& ClientInternalDataLoader::LoadLevelRequirements() { return Bundle().BuildingRequirements; }
GdList<ResearchDescriptor>& ClientInternalDataLoader::LoadResearchRequirements() {
  return Bundle().ResearchRequirements;
}
GdList<CombatUnitDescriptor>& ClientInternalDataLoader::LoadCombatUnitRequirements() {
  return Bundle().CombatUnitRequirements;
}
GdList<HeroLevelDescriptor>& ClientInternalDataLoader::LoadHeroDescriptor() { return Bundle().HeroDescriptor; }
GdList<MonsterDescriptor>& ClientInternalDataLoader::LoadMonsterDescriptors() { return Bundle().MonsterDescriptors; }
GdList<QuestDescriptor>& ClientInternalDataLoader::LoadQuestsDescriptors() { return Bundle().QuestsDescriptors; }
GdList<GemDescriptor>& ClientInternalDataLoader::LoadGemsDescriptors() { return Bundle().GemsDescriptors; }
GdList<HeroTalentDescriptor>& ClientInternalDataLoader::LoadHeroTalentsDescriptors() {
  return Bundle().HeroTalentsDescriptors;
}
GdList<MaterialDescriptor>& ClientInternalDataLoader::LoadMaterialDescriptors() { return Bundle().MaterialDescriptors; }
GdList<CraftRecipeDescriptor>& ClientInternalDataLoader::LoadCraftRecipeDescriptors() {
  return Bundle().CraftRecipeDescriptors;
}
GdList<EquipmentDescriptor>& ClientInternalDataLoader::LoadEquipmentDescriptors() {
  return Bundle().EquipmentDescriptors;
}
GdList<SetDescriptor>& ClientInternalDataLoader::LoadEquipmentSetsDescriptors() {
  return Bundle().EquipmentSetsDescriptors;
}
GdList<VipLevelDescriptor>& ClientInternalDataLoader::LoadVipLevelsDescriptors() {
  return Bundle().VipLevelsDescriptors;
}
GdList<UnitKindModificatorsDescriptor>& ClientInternalDataLoader::LoadUnitKindModificatorDescriptors() {
  return Bundle().UnitKindModificatorDescriptors;
}
GdList<ShopItemDescriptor>& ClientInternalDataLoader::LoadShopItemsDescriptors() {
  return Bundle().ShopItemsDescriptors;
}
GdList<BoosterDescriptor>& ClientInternalDataLoader::LoadBoostItemsDescriptors() {
  return Bundle().BoostItemsDescriptors;
}
GdList<LootContainerDescriptor>& ClientInternalDataLoader::LoadLootContainers() { return Bundle().LootContainers; }
GdList<AllianceRolePermissions>& ClientInternalDataLoader::LoadAllianceRoles() { return Bundle().AllianceRoles; }
std::vector<BoostKind>& ClientInternalDataLoader::LoadHeroReliableBoosts() { return Bundle().HeroReliableBoosts; }
GdList<GeneralConstDescriptor>& ClientInternalDataLoader::LoadGameConsts() { return Bundle().Consts; }
GdList<HelpEntry>& ClientInternalDataLoader::LoadHelpEnties() { return Bundle().HelpEntries; }
GdList<AllianceHallKindDescriptor>& ClientInternalDataLoader::LoadAHDescriptors() { return Bundle().AHBonuses; }
GdList<RuinsChars>& ClientInternalDataLoader::LoadRuinChars() { return Bundle().RuinChars; }
GdList<SatelliteEventDescriptor>& ClientInternalDataLoader::LoadSatelliteEventDescriptors() {
  return Bundle().SatelliteEventDescriptors;
}
// Has no special case for missing prices: the list is whatever the bundle carries, and only a
// missing bundle throws.
GdList<TierPriceData>& ClientInternalDataLoader::LoadStorePrices() { return Bundle().FixedPrices; }
GdList<ChestSpinChars>& ClientInternalDataLoader::LoadChestSpinChars() { return Bundle().ChestSpinChars; }
GdList<SatelliteDescriptor>& ClientInternalDataLoader::LoadSatelliteDescriptors() {
  return Bundle().SatelliteDescriptors;
}

}  // namespace orbisk
