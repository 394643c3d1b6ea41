// GameConstsProvider: the named constants of the game data, parsed once into typed values when the storage is
// built. A missing or unreadable value never stops the build: the constant takes its fallback and the rules' log
// front says why.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"

namespace orbisk {

// A span of 100-nanosecond ticks, the unit of the game's times.
using GdTimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class GameConstsProvider final {
 public:
  // Two pairs with one key are an ArgumentError: the list is the server's and must be consistent.
  static GameConstsProvider Construct(const std::vector<Ref<GeneralConstDescriptor>>& consts);

  std::int32_t MaxTierOfAreaToSpawnNewUser = 0;
  std::int32_t MaxPopulationPerTierArea = 0;
  GdTimeSpan AllianceHallTaxChangeCooldownInSeconds{};
  std::int32_t MaxAllianceHallTaxPercent = 0;
  std::int64_t AllianceHallResourceLimit = 0;
  std::uint64_t AllianceHallMarchResourceLimit = 0;
  std::int32_t MarchPauseOnMonsterBattleInSeconds = 0;
  std::int32_t MaxAllianceHallConvoys = 0;
  double AllianceHallTradeConvoySpeed = 0;
  double TradeConvoyBaseSpeed = 0;
  double HeroMovingBaseSpeed = 0;
  double MonsterHideoutWithGoldProbability = 0;
  double DecreaseMonsterHideoutRssBy = 0;
  std::int32_t AllianceHallZoneHeight = 0;
  std::int32_t AllianceHallZoneWidth = 0;
  GdTimeSpan FirstShieldWarningHeadStartInMinutes{};
  GdTimeSpan SecondShieldWarningHeadStartInMinutes{};
  GdTimeSpan VIPWarningHeadStartInMinutes{};
  std::pair<GdTimeSpan, GdTimeSpan> NightTimeBounds{};  // start and end, as times of day
  std::optional<std::vector<std::int32_t>> ComeBackBaitsCooldownsInDays;
  Ref<KingdomLocation> NpcCitadelLocation;
  std::optional<std::string> Reward_SupportNpcCitadelConquer;
  std::int32_t AllianceHallsPushNotificationCitadelLevel = 0;
  std::int32_t PushNotificationsValidityRangeInDays = 0;
  GdTimeSpan AllianceHallPushNotificationHeadStartInMinutes{};
  GdTimeSpan SendToLimbInTimeSpan{};
  GdTimeSpan InactiveCityDays{};
  std::int32_t InactiveCityLevel = 0;
  std::int32_t AmountOfSatellitesPerArea = 0;
  GdTimeSpan SatelliteEventCooldown{};
  std::int32_t SafeSatelliteAmount = 0;
  GdTimeSpan SatelliteSiegeTimeSpan{};
  std::int64_t HeroEnergyRegenerationPerMinuteBase = 0;
  std::uint64_t HeroEnergyMaxValue = 0;
  std::uint64_t HealTimePercents = 0;
  double MaxWoundedTroopsPercent = 0;
  double WoundedTroopsIncreasePerOpponentPowerIncrease = 0;
  GdTimeSpan FreeShieldCooldown{};
  GdTimeSpan FreeShieldDuration{};
  std::int32_t GachaChestAmountOfSlots = 0;
  GdTimeSpan FreeGachaChestCooldown{};
  GdTimeSpan SatelliteLogLifespan{};
  std::int32_t AlianceShopHistoryHours = 0;
  GdTimeSpan ResourceHideoutCleanupDelay{};
  std::optional<std::vector<std::int32_t>> ChatBanDurations_Hours;
  std::int32_t KingdomTopUsersControlCount = 0;
  std::int32_t MaxKingdomPopulationForMigration = 0;
  GdTimeSpan KingdomGracePeriodForMigration{};
  GdTimeSpan KingdomMigrationCooldown{};

 private:
  GameConstsProvider() = default;
  void Init();
  // The parse step of every constant: fallback with a debug line when the key is missing, fallback with an error
  // line when the text does not read.
  template <class Parse, class T = std::invoke_result_t<Parse, std::string_view>>
  T ParseFromConfig(Parse parse, const std::string& key, std::type_identity_t<T> fallback) const;

  OrderedMap<std::string, std::string> _values;
};

}  // namespace orbisk
