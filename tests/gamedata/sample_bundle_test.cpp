#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common_log_sink.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "support/build_paths.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

std::optional<Bytes> SampleBundle() {
  std::ifstream in(test_paths::GdBundle(), std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sample data that the application ships: they read, build a storage, and parse every constant they carry.
TEST(SampleBundle, BuildsAStorageWithoutComplaint) {
  ASSERT_TRUE(SampleBundle()) << test_paths::GdBundle();
  const auto folder = std::filesystem::temp_directory_path() / "orbisk-gd-sample";
  std::filesystem::remove_all(folder);
  LogCapture log;
  ClientInternalDataLoader loader(folder, SampleBundle);
  ASSERT_TRUE(loader.HasData());
  EXPECT_TRUE(log.Warnings().empty());
  EXPECT_NE(loader.GetGdVersion(), (GDVersionFull{0, 0}));

  test::CommonLogSink rules;
  const GameDataStorage storage(loader);
  EXPECT_TRUE(rules.Errors.empty()) << (rules.Errors.empty() ? "" : rules.Errors.front());
  EXPECT_FALSE(storage.GetAllBuildingDescriptors().empty());
  for (const auto& building : storage.GetAllBuildingDescriptors()) {
    for (std::int32_t level = 1; level <= building->MaxLevel; ++level) {
      EXPECT_TRUE(storage.GetDescriptorForBuilding(building->BuildingType, level))
          << EnumName(building->BuildingType) << " " << level;
    }
  }
  for (const auto& unit : storage.GetBarracksCombatUtits()) EXPECT_NO_THROW(storage.GetDescriptorForCombatUnit(*unit));
  EXPECT_FALSE(storage.GetAllianceShopAssortment().empty());
  ASSERT_TRUE(storage.GetFixedPrices(PriceTier::Price5));
  EXPECT_DOUBLE_EQ(storage.GetFixedPrices(PriceTier::Price5)->Prices.at(0)->Amount, 4.99);
}

}  // namespace
}  // namespace orbisk
