// The client's analytics events, one operation each. Callers anywhere pass their own values; the operation names the
// event, builds its parameters, adds the common ones and hands it to AnalyticsContext. Nothing here throws to the
// caller except where a caller's own data cannot make the event (noted per operation); the json-carrying events catch
// their own failures and log them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/action_kind.h"
#include "protocol/forward.h"
#include "services/analytics/analytics_params.h"

namespace orbisk {

struct Analytics {
  // An id and an amount: an item, a resource or a troop type in a json parameter.
  struct Amount {
    std::string Id;
    uint64_t Count = 0;
  };
  struct DeviceFacts {
    std::string OperatingSystem;
    // Android and iOS: the system text splits at "OS" into name and version.
    bool Phone = false;
    std::string Model;
    int32_t RamMegabytes = 0;
    std::string Cpu, Gpu;
    int32_t ScreenWidth = 0, ScreenHeight = 0;
    double Dpi = 0;
  };
  struct VipStatusFacts {
    uint32_t Level = 0;
    bool HasTimer = false;
    // Seconds left on the VIP timer; 0 when the timer is not known.
    double SecondsLeft = 0;
  };
  struct SatelliteGold {
    int32_t Level = 0;
    int64_t Gold = 0;
  };

  // Start-up, device and meters.
  static void LogAppStart(const std::string& deviceId);
  static void LogErrorAppStart(const std::string& step, const std::string& error);
  static void LogSignInSuccessful();
  static void LogDeviceInfo(const DeviceFacts& device);
  static void LogChangeUIState(const std::string& oldState, const std::string& newState, float timeLoad);
  static void LogAverageFPS(int32_t fps);
  static void LogPing(int32_t ping);

  // Tutorial, quests and progression.
  static void LogTutorialProgressEvent(int32_t tutorialStepId);
  static void LogQuestComplited(const std::string& questId);
  static void LogCompanyActComplited(const std::string& actId);
  static void LogDailyQuestsStarted(DailyQuestKind questType, const std::string& rarity);
  static void LogDailyQuestsComplited(DailyQuestKind questType, const std::string& rarity);
  // `slots` are the loot container's slots of the collected bonus (see DailyBonusIndex).
  static void LogDailyBonusCollectedEvent(int32_t day, int32_t week, const std::vector<Amount>& slots);
  // The stored position of the collected bonus among all daily-bonus descriptors.
  static int32_t DailyBonusIndex(int32_t day, int32_t week) { return day + 7 * week - 8; }
  static void LogVipStatusChangedEvent(const VipStatusFacts& oldVip, const VipStatusFacts& newVip);
  static void LogRateApp(const std::string& rateMessageType, int32_t starsAmount, const std::string& action);
  static void LogTakeSubscriptionsReward(const std::string& idProduct, int32_t daysActive);

  // Hero and items. The skill points are those of the hero-level descriptor of the new level.
  static void LogHeroLevelChangedEvent(uint32_t newLevel, int32_t skillPointsAdded, int32_t invaderSkillPointsAdded);
  static void LogSkillUpgrade(const std::string& skillId, int32_t currentLevel, int32_t maxLevel, uint32_t heroLevel);
  static void LogEquipItem(const std::string& itemId);
  static void LogTakeOutItem(const std::string& itemId);
  static void LogUseItem(const std::string& itemId);
  // No item: the free shield of a day. Else the shield booster's duration.
  static void LogActivatedShield(const std::optional<std::string>& itemId, int64_t boosterSeconds = 0);
  static void LogUseBoosterItem(const std::string& targetType, const std::string& targetId, int32_t newLevel,
                                const std::string& boostSize);

  // City.
  static void LogBuildStarted(BuildingType buildingType, int32_t newLevel, int32_t cellId, bool forGold);
  static void LogBuildCanceled(BuildingType buildingType, int32_t newLevel, int32_t cellId);
  static void LogDestroyBuilding(const std::string& destroyType, const std::string& slotId,
                                 const std::string& buildingType, const std::string& buildingLevel);
  static void LogResearchStarted(const std::string& researchId, int32_t newLevel, bool forGold);
  static void LogResearchCanceled(const std::string& researchId, int32_t newLevel);
  static void LogTrainStartedEvent(const std::string& unitType, uint64_t amount, int32_t barracksLevel, bool forGold);
  static void LogTrainCanceledEvent(const std::string& unitType, uint64_t amount, int32_t barracksLevel);

  // Shop and game currency. One GUID joins a buy attempt's click to its result.
  static void LogOpenShop(const std::string& shopType, const std::string& from);
  static void LogClickBuy(const std::string& itemId, int32_t amount, const std::string& moneyType, int32_t price,
                          const std::string& guid);
  static void LogBuyedItemGmoney(const std::string& itemId, int32_t amount, const std::string& moneyType, int32_t price,
                                 const std::string& guid);
  static void LogErrorBuyItem(const std::string& itemId, int32_t amount, const std::string& moneyType, int32_t price,
                              const std::string& guid, const std::string& error);

  // Alliance and map. The march's distance and travel time come from the map, above.
  static void LogJoinAlliance(const std::string& allianceId);
  static void LogHelpAllianceMembers(const std::vector<std::string>& members);
  static void LogHelpSendResources(std::optional<int64_t> targetUserId, int32_t tax,
                                   const std::vector<Amount>& resources);
  static void LogMarchStartedEvent(const std::vector<Amount>& troops, KingdomCellObjectType targetType,
                                   int32_t targetLevel, double distance, double travelSeconds);
  static void LogAllianceMarchStarted(const std::vector<Amount>& troops, KingdomCellObjectType targetType,
                                      JointAttackStartSpan timeWait);
  static void LogJoinAllianceMarch(const std::vector<Amount>& troops, KingdomCellObjectType targetType);
  static void LogClaimSatelliteGold(const std::vector<SatelliteGold>& satellites);
  // A satellite's collected gold: per hour over the minutes since its last claim, within its deposit.
  static int64_t CollectedSatelliteGold(int64_t lastClaimTicks, int64_t nowTicks, double goldPerHour, float maxDeposit);
  static void LogMagicChest(int32_t spin, uint64_t cost, const std::vector<Amount>& loot);

  // Moments that no backend takes: each call records nothing. The names are those their callers use.
  static constexpr const char* ServerConnected = "E_ServerConnected";
  static constexpr const char* CityOpenedFirstTime = "E_CityOpenedFirstTime";
  static constexpr const char* CombineMaterials = "E_CombineMaterials";
  static constexpr const char* ActiveBoosterChanged = "E_ActiveBoosterChanged";
  static constexpr const char* MarchCancelled = "E_MarchCancelled";
  static constexpr const char* SpecialOfferState = "E_SpecialOfferState";
  static constexpr const char* BundlesLoaded = "E_BundlesLoaded";
  static void LogServerConnectedEvent(const std::string& advertisingId);
  static void LogServerDisconnectedEvent(const std::string& error);
  static void LogCityOpenedFirstTimeEvent();
  static void LogBundlesLoaded();
  static void LogCombineMaterialsEvent(const std::string& materialId, ItemRarityKind currentRarity, int32_t forgeLevel);
  static void LogCraftEquipmentStartedEvent(const std::string& equipmentId, EquipmentSlot equipmentType,
                                            int32_t forgeLevel, bool forGold);
  static void LogFuseGemEvent(const std::string& gemId, ItemRarityKind currentRarity, int32_t workshopLevel,
                              bool forGold);
  static void LogActiveBoosterChangedEvent(const std::string& boosterId, const std::string& boosterName,
                                           const std::string& boosterValue);
  static void LogSpecialOfferEvent(const std::string& offerStepId);
  static void LogMarchCancelledEvent(MarchKind marchKind, KingdomCellObjectType targetType,
                                     const std::string& targetCoordinates, bool isHeroChosen);

  // Troops trained, healed, resurrected or taken from a chest, under one of the names below. No backend takes these
  // events either.
  static constexpr const char* ArmyTrain = "E_ArmyTrain";
  static constexpr const char* ArmyHeal = "E_ArmyHeal";
  static constexpr const char* ArmyResurrect = "E_ArmyResurrect";
  static constexpr const char* ArmyFromChest = "E_ArmyFromChest";
  static void LogArmyEvent(const std::string& eventName, uint64_t count, CombatUnitKind kind, int32_t tier,
                           std::optional<ActionKind> actionKind);
};

}  // namespace orbisk
