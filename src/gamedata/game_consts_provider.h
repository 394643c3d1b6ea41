// GameConstsProvider: the named constants of the game data, parsed once into typed values when the storage is
// built. A missing or unreadable value never stops the build: the constant takes its fallback and the rules' log
// front says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "core/time_span.h"
#include "gamedata/ordered_map.h"
#include "protocol/messages.h"

namespace orbisk {

class GameConstsProvider final {
 public:
  // Two pairs with one key are an ArgumentError: the list is the server's and must be consistent.
  static GameConstsProvider Construct(const std::vector<Ref<GeneralConstDescriptor>>& consts);

  std::int32_t MaxTierOfAreaToSpawnNewUser = 0;
  std::int32_t MaxPopulationPerTierArea = 0;
  TimeSpan AllianceHallTaxChangeCooldownInSeconds{};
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
  TimeSpan FirstShieldWarningHeadStartInMinutes{};
  TimeSpan SecondShieldWarningHeadStartInMinutes{};
  TimeSpan VIPWarningHeadStartInMinutes{};
  std::pair<TimeSpan, TimeSpan> NightTimeBounds{};  // start and end, as times of day
  std::optional<std::vector<std::int32_t>> ComeBackBaitsCooldownsInDays;
  Ref<KingdomLocation> NpcCitadelLocation;
  std::optional<std::string> Reward_SupportNpcCitadelConquer;
  std::int32_t AllianceHallsPushNotificationCitadelLevel = 0;
  std::int32_t PushNotificationsValidityRangeInDays = 0;
  TimeSpan AllianceHallPushNotificationHeadStartInMinutes{};
  TimeSpan SendToLimbInTimeSpan{};
  TimeSpan InactiveCityDays{};
  std::int32_t InactiveCityLevel = 0;
  std::int32_t AmountOfSatellitesPerArea = 0;
  TimeSpan SatelliteEventCooldown{};
  std::int32_t SafeSatelliteAmount = 0;
  TimeSpan SatelliteSiegeTimeSpan{};
  std::int64_t HeroEnergyRegenerationPerMinuteBase = 0;
  std::uint64_t HeroEnergyMaxValue = 0;
  std::uint64_t HealTimePercents = 0;
  double MaxWoundedTroopsPercent = 0;
  double WoundedTroopsIncreasePerOpponentPowerIncrease = 0;
  TimeSpan FreeShieldCooldown{};
  TimeSpan FreeShieldDuration{};
  std::int32_t GachaChestAmountOfSlots = 0;
  TimeSpan FreeGachaChestCooldown{};
  TimeSpan SatelliteLogLifespan{};
  std::int32_t AlianceShopHistoryHours = 0;
  TimeSpan ResourceHideoutCleanupDelay{};
  std::optional<std::vector<std::int32_t>> ChatBanDurations_Hours;
  std::int32_t KingdomTopUsersControlCount = 0;
  std::int32_t MaxKingdomPopulationForMigration = 0;
  TimeSpan KingdomGracePeriodForMigration{};
  TimeSpan KingdomMigrationCooldown{};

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
