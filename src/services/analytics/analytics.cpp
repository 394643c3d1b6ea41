/*
 * Turns typed game facts into named events with flat parameters and passes them to
 * AnalyticsContext, which holds all the state used here. Ordinary events go through Send, which
 * adds the shared parameters; the two start-up events bypass it with LogWithoutLogin, and the
 * sign-in event sends the shared form alone. Lists such as troops or loot travel as json text
 * inside a single parameter, built under a guard so that a failure is logged instead of reaching
 * the caller. Tutorial steps and hero levels are also told directly to the milestone and tracker
 * backends, after the ordinary event. The group of functions with empty bodies near the end sends
 * nothing.
 */
#include "services/analytics/analytics.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/catch.h"
#include "core/string_ex.h"
#include "core/time_between.h"
#include "core/time_span.h"
#include "protocol/messages.h"
#include "services/analytics/analytics_context.h"

namespace orbisk {

namespace {

using Json = nlohmann::ordered_json;

// The common exit for events that carry the shared parameters. An event that must work before a
// player is known should not come through here; it uses LogWithoutLogin instead.
void Send(const std::string& name, const AnalyticsParams& own) {
  AnalyticsContext::LogEvent(name, AnalyticsContext::AddParamsToForm(own));
}

// Starts from Json::array() so that an empty input gives [] in the text; a default-constructed
// Json would print as null. Order and duplicates are kept, one object per entry, and the ordered
// json type writes id before amount, as in [{"id":"wood","amount":50}].
Json Items(const std::vector<Analytics::Amount>& amounts) {
  auto list = Json::array();
  for (const auto& amount : amounts) list.push_back(Json{{"id", amount.Id}, {"amount", amount.Count}});
  return list;
}

// Troops share the id and amount shape of items; the separate name marks the call sites where a
// change for troops alone would go.
Json Troops(const std::vector<Analytics::Amount>& troops) { return Items(troops); }

// Builds the json parameter and sends inside one guard: a failure is logged and nothing is sent.
template <class Build>
void Guarded(std::string_view operation, Build&& build) {
  // The doubled braces survive fmt::format as a literal {0}, which is left for Catch::Error to
  // fill with the error. For LogJoinAllianceMarch the template becomes "In LogJoinAllianceMarch
  // parse to json error: {0}". The guard matters because dump() throws on text that is not valid
  // UTF-8, which an id from outside could contain.
  Catch::Error([&] { build(); }, fmt::format("In {} parse to json error: {{0}}", operation));
}

// Limited to protocol enums by the concept. The event carries the enumerator's text, not its
// number, so the text EnumName gives is part of what is sent.
template <ProtocolEnum E>
std::string NameOf(E value) {
  // Copies the name into an owned string, so the parameter does not depend on how long EnumName's
  // result lives.
  return std::string(EnumName(value));
}

// Gives the click, the success and the failure of a purchase the same five parameters, so they can
// be compared field by field and joined by guid. The price is sent exactly as passed; any
// multiplication by the amount is up to the caller.
void BuyEvent(const std::string& name, const std::string& itemId, int32_t amount, const std::string& moneyType,
              int32_t price, const std::string& guid, const std::string* error = nullptr) {
  AnalyticsParams params{
      {"item_id", itemId}, {"item_amount", amount}, {"money_type", moneyType}, {"price", price}, {"guid", guid}};
  // A null pointer means there is no error to report, and the key is then left out altogether. An
  // empty error text would still add the key.
  if (error) params.Set("error_info", *error);
  Send(name, params);
}

}  // namespace

void Analytics::LogAppStart(const std::string& deviceId) {
  AnalyticsContext::LogWithoutLogin("app_start", {{"device_id", deviceId}});
}

// Can be called at any point of start-up, so every link to the player may be absent: no host, no
// player, or a player without an id. Each of these cases gives a user_id of -1.
void Analytics::LogErrorAppStart(const std::string& step, const std::string& error) {
  const auto* host = AnalyticsContext::Host();
  const auto* player = host ? host->Player() : nullptr;
  const int64_t userId = player ? player->UserId().value_or(-1) : -1;
  AnalyticsContext::LogWithoutLogin("error_app_start", {{"step", step}, {"user_id", userId}, {"error", error}});
}

// Has no parameters of its own, so it sends the context's form directly and does not go through
// Send.
void Analytics::LogSignInSuccessful() { AnalyticsContext::LogEvent("sign_in_successful", AnalyticsContext::GetForm()); }

void Analytics::LogDeviceInfo(const DeviceFacts& device) {
  std::string os = device.OperatingSystem, version;
  // Splits only on a phone whose text contains "OS": "Android OS 13" has it at index 8, giving os
  // "Android" and version "13". Otherwise os keeps the whole text and the version stays empty.
  if (const auto at = device.OperatingSystem.find("OS"); device.Phone && at != std::string::npos) {
    // Both parts are cut from the device's own text and not from os, which this line overwrites
    // before the version is read.
    os = StringEx::Trim(std::string_view(device.OperatingSystem).substr(0, at));
    // Skips the two letters of the marker. The index cannot pass the end of the text, since the
    // marker was found there; at most the remainder is empty.
    version = StringEx::Trim(std::string_view(device.OperatingSystem).substr(at + 2));
  }
  Send("device_info", {{"os", os},
                       {"os_version", version},
                       {"device_model", device.Model},
                       {"ram", device.RamMegabytes},
                       {"cpu", device.Cpu},
                       {"gpu", device.Gpu},
                       {"screen_size", fmt::format("{}x{}", device.ScreenWidth, device.ScreenHeight)},
                       {"dpi", fmt::format("{}", device.Dpi)}});
}

void Analytics::LogChangeUIState(const std::string& oldState, const std::string& newState, float timeLoad) {
  Send("change_ui_state", {{"old_state", oldState}, {"new_state", newState}, {"time_load", timeLoad}});
}

void Analytics::LogAverageFPS(int32_t fps) { Send("average_fps", {{"fps", fps}}); }
void Analytics::LogPing(int32_t ping) { Send("ping", {{"ping", ping}}); }

void Analytics::LogTutorialProgressEvent(int32_t tutorialStepId) {
  Send("tutorial_progress", {{"stepId", tutorialStepId}});
  // The milestone backend is optional and lies outside the ordinary event path, so it is told
  // separately and skipped when absent.
  if (auto* milestones = AnalyticsContext::Milestones()) milestones->LogTutorialStep(tutorialStepId);
}

void Analytics::LogQuestComplited(const std::string& questId) { Send("quest_complited", {{"questId", questId}}); }
void Analytics::LogCompanyActComplited(const std::string& actId) { Send("company_act_complited", {{"act_id", actId}}); }

// The kind is converted by AnalyticsEnum::Of here and in the completion event, not by NameOf. Keep
// the two the same, or a quest's start and completion will carry different values for one kind.
void Analytics::LogDailyQuestsStarted(DailyQuestKind questType, const std::string& rarity) {
  Send("daily_quest_start", {{"quest_type", AnalyticsEnum::Of(questType)}, {"quest_rarity", rarity}});
}

void Analytics::LogDailyQuestsComplited(DailyQuestKind questType, const std::string& rarity) {
  Send("daily_quest_complit", {{"quest_type", AnalyticsEnum::Of(questType)}, {"quest_rarity", rarity}});
}

// Uses Catch::Error directly, so its message has a plain {0}, without the doubled braces needed in
// Guarded. Building and sending share the guard, so a json failure means no event.
void Analytics::LogDailyBonusCollectedEvent(int32_t day, int32_t week, const std::vector<Amount>& slots) {
  Catch::Error(
      [&] {
        // Turns week and day into one running day number: day 3 of week 2 gives 3 + 7 * 1 = 10.
        // The max keeps a week of 0 from subtracting seven days, so weeks 0 and 1 both leave the
        // day as it is.
        Send("daily_bonus_collected",
             {{"reward", Json{{"items", Items(slots)}}.dump()}, {"day", day + 7 * std::max(week - 1, 0)}});
      },
      "In LogDailyBonusCollectedEvent error: {0}");
}

// Compares two snapshots, and the two checks are independent. Going from level 1 without a timer
// to level 3 with one sends both events, the second with an increase of 2. A repeated snapshot, a
// level drop while the timer runs on, or the timer's end sends nothing.
void Analytics::LogVipStatusChangedEvent(const VipStatusFacts& oldVip, const VipStatusFacts& newVip) {
  if (!oldVip.HasTimer && newVip.HasTimer) {
    Send("vip_activated", {{"vip_level", newVip.Level}, {"vip_time_work", newVip.SecondsLeft}});
  }
  // The levels are unsigned, so this comparison also protects the subtraction below from wrapping
  // round to a huge number.
  if (oldVip.Level < newVip.Level && newVip.HasTimer) {
    Send("vip_increase", {{"vip_level", newVip.Level},
                          {"vip_increasePoints", newVip.Level - oldVip.Level},
                          {"previous_vip_level", oldVip.Level},
                          {"vip_time_work", newVip.SecondsLeft}});
  }
}

void Analytics::LogRateApp(const std::string& rateMessageType, int32_t starsAmount, const std::string& action) {
  Send("rate_app", {{"rate_message_type", rateMessageType}, {"stars_amount", starsAmount}, {"action", action}});
}

void Analytics::LogTakeSubscriptionsReward(const std::string& idProduct, int32_t daysActive) {
  Send("take_subscriptions_reward", {{"subscriptions_id", idProduct}, {"day_amount", daysActive}});
}

// Reports one level-up by three routes: the ordinary event, the milestone backend and the install
// tracker. The last two are independent of each other, and either may be absent. The hero id is
// the fixed text "0", as in the skill and item events.
void Analytics::LogHeroLevelChangedEvent(uint32_t newLevel, int32_t skillPointsAdded, int32_t invaderSkillPointsAdded) {
  Send("hero_levelup", {{"hero_id", std::string("0")},
                        {"skill_point_added", skillPointsAdded},
                        {"invader_skill_point_added", invaderSkillPointsAdded},
                        {"hero_level", newLevel}});
  if (auto* milestones = AnalyticsContext::Milestones()) milestones->LogHeroLevelUp(newLevel);
  if (auto* tracker = AnalyticsContext::Tracker()) tracker->HeroLevelUp(newLevel);
}

void Analytics::LogSkillUpgrade(const std::string& skillId, int32_t currentLevel, int32_t maxLevel,
                                uint32_t heroLevel) {
  // The level sent is the one reached by the upgrade, so callers pass the level before it. With a
  // maximum of 10, level 4 is sent as 5 and level 10 stays 10. The inner max keeps the upper bound
  // from falling below 0, since std::clamp is undefined when its bounds are reversed.
  Send("skill_upgrade", {{"hero_id", std::string("0")},
                         {"skill_id", skillId},
                         {"skill_level", std::clamp(currentLevel + 1, 0, std::max(maxLevel, 0))},
                         {"hero_level", heroLevel}});
}

void Analytics::LogEquipItem(const std::string& itemId) {
  Send("equip_item", {{"hero_id", std::string("0")}, {"itemId", itemId}});
}
void Analytics::LogTakeOutItem(const std::string& itemId) {
  Send("take_out_item", {{"hero_id", std::string("0")}, {"itemId", itemId}});
}
void Analytics::LogUseItem(const std::string& itemId) {
  Send("use_item", {{"hero_id", std::string("0")}, {"itemId", itemId}});
}

// The presence of an item alone decides between "buy" and "free". Without one, boosterSeconds is
// ignored and the time is 86400 seconds, which is 24 hours. Both durations are sent as text.
void Analytics::LogActivatedShield(const std::optional<std::string>& itemId, int64_t boosterSeconds) {
  Send("activated_shield", {{"shield_type", std::string(itemId ? "buy" : "free")},
                            {"time_work", itemId ? std::to_string(boosterSeconds) : std::string("86400")}});
}

void Analytics::LogUseBoosterItem(const std::string& targetType, const std::string& targetId, int32_t newLevel,
                                  const std::string& boostSize) {
  Send("use_boost_item",
       {{"target_type", targetType}, {"target_id", targetId}, {"new_level", newLevel}, {"boost_size", boostSize}});
}

void Analytics::LogBuildStarted(BuildingType buildingType, int32_t newLevel, int32_t cellId, bool forGold) {
  Send("building_start",
       {{"building_type", NameOf(buildingType)}, {"new_level", newLevel}, {"cellId", cellId}, {"for_gold", forGold}});
}

void Analytics::LogBuildCanceled(BuildingType buildingType, int32_t newLevel, int32_t cellId) {
  Send("building_cancel", {{"building_type", NameOf(buildingType)}, {"new_level", newLevel}, {"cell_id", cellId}});
}

// Slot and level arrive as text already, unlike the numeric values in the build events, and are
// passed on unchanged.
void Analytics::LogDestroyBuilding(const std::string& destroyType, const std::string& slotId,
                                   const std::string& buildingType, const std::string& buildingLevel) {
  Send("destroy_building", {{"destroy_type", destroyType},
                            {"slot_id", slotId},
                            {"building_name", buildingType},
                            {"building_level", buildingLevel}});
}

void Analytics::LogResearchStarted(const std::string& researchId, int32_t newLevel, bool forGold) {
  Send("research_start", {{"research_id", researchId}, {"new_level", newLevel}, {"for_gold", forGold}});
}

void Analytics::LogResearchCanceled(const std::string& researchId, int32_t newLevel) {
  Send("research_cancel", {{"research_id", researchId}, {"new_level", newLevel}});
}

void Analytics::LogTrainStartedEvent(const std::string& unitType, uint64_t amount, int32_t barracksLevel,
                                     bool forGold) {
  Send("train_start",
       {{"barrack_level", barracksLevel}, {"unit_type", unitType}, {"unit_amount", amount}, {"for_gold", forGold}});
}

void Analytics::LogTrainCanceledEvent(const std::string& unitType, uint64_t amount, int32_t barracksLevel) {
  Send("train_cancel", {{"barrack_level", barracksLevel}, {"unit_type", unitType}, {"unit_amount", amount}});
}

void Analytics::LogOpenShop(const std::string& shopType, const std::string& from) {
  Send("open_shop", {{"shop_type", shopType}, {"from_jump", from}});
}

void Analytics::LogClickBuy(const std::string& itemId, int32_t amount, const std::string& moneyType, int32_t price,
                            const std::string& guid) {
  BuyEvent("click_buy", itemId, amount, moneyType, price, guid);
}

void Analytics::LogBuyedItemGmoney(const std::string& itemId, int32_t amount, const std::string& moneyType,
                                   int32_t price, const std::string& guid) {
  BuyEvent("buy_item_gmoney", itemId, amount, moneyType, price, guid);
}

void Analytics::LogErrorBuyItem(const std::string& itemId, int32_t amount, const std::string& moneyType, int32_t price,
                                const std::string& guid, const std::string& error) {
  // The price sent here is the total: 3 items at 20 each are reported as 60.
  BuyEvent("error_buy_item", itemId, amount, moneyType, amount * price, guid, &error);
}

void Analytics::LogJoinAlliance(const std::string& allianceId) { Send("join_alliance", {{"alliance_id", allianceId}}); }

void Analytics::LogHelpAllianceMembers(const std::vector<std::string>& members) {
  Guarded("LogHelpAllianceMembers", [&] {
    // Wraps the list in an object under usersId before turning it into text, so the parameter
    // holds {"usersId":[...]} and not a bare array.
    Send("help_alliance_member", {{"members", Json{{"usersId", members}}.dump()}});
  });
}

// A missing target is sent as user id 0, so the parameter is present in every such event.
void Analytics::LogHelpSendResources(std::optional<int64_t> targetUserId, int32_t tax,
                                     const std::vector<Amount>& resources) {
  Guarded("LogHelpSendResources", [&] {
    Send("send_resources", {{"user_target_id", targetUserId.value_or(0)},
                            {"tax", tax},
                            {"resources", Json{{"items", Items(resources)}}.dump()}});
  });
}

void Analytics::LogMarchStartedEvent(const std::vector<Amount>& troops, KingdomCellObjectType targetType,
                                     int32_t targetLevel, double distance, double travelSeconds) {
  Guarded("LogMarchStartedEvent", [&] {
    // Two decimals, halves to even (the default rounding mode).
    const double rounded = std::nearbyint(distance * 100) / 100;
    // All the march's facts go into one json object sent as a single parameter. A distance of
    // 12.3456 becomes 12.35, and a travel time of 95.9 seconds becomes 95. The troop list sits
    // directly under troop, while the alliance marches wrap it in an object of its own.
    const Json march{{"object_type", NameOf(targetType)},
                     {"object_level", targetLevel},
                     {"distance", rounded},
                     {"time", static_cast<int32_t>(std::trunc(travelSeconds))},
                     {"troop", Troops(troops)}};
    Send("march_start", {{"march", march.dump()}});
  });
}

void Analytics::LogAllianceMarchStarted(const std::vector<Amount>& troops, KingdomCellObjectType targetType,
                                        JointAttackStartSpan timeWait) {
  Guarded("LogAllianceMarchStarted", [&] {
    // Only the troops are json here; the wait time and the target remain plain parameters that can
    // be read without parsing.
    Send("alliance_march_started", {{"time_wait", NameOf(timeWait)},
                                    {"targed", NameOf(targetType)},
                                    {"troop", Json{{"troop", Troops(troops)}}.dump()}});
  });
}

void Analytics::LogJoinAllianceMarch(const std::vector<Amount>& troops, KingdomCellObjectType targetType) {
  Guarded("LogJoinAllianceMarch", [&] {
    Send("join_alliance_march", {{"targed", NameOf(targetType)}, {"troop", Json{{"troop", Troops(troops)}}.dump()}});
  });
}

void Analytics::LogClaimSatelliteGold(const std::vector<SatelliteGold>& satellites) {
  Guarded("LogClaimSatelliteGold", [&] {
    // Begins as an array so that a claim without satellites still yields an empty list. The list
    // is then wrapped under satellites, the same word as the parameter's name.
    auto list = Json::array();
    for (const auto& satellite : satellites) list.push_back(Json{{"level", satellite.Level}, {"gold", satellite.Gold}});
    Send("claim_satellite_gold", {{"satellites", Json{{"satellites", list}}.dump()}});
  });
}

int64_t Analytics::CollectedSatelliteGold(int64_t lastClaimTicks, int64_t nowTicks, double goldPerHour,
                                          float maxDeposit) {
  // A last claim of 0 ticks means there is no start to count from; without this exit the span
  // would be measured from tick zero and would normally fill the deposit.
  if (lastClaimTicks == 0) return 0;
  const double minutes = TimeBetween(lastClaimTicks, nowTicks).TotalMinutes();
  // At 120 gold an hour, 90 minutes give 180, which a deposit of 150 cuts to 150. A negative
  // result, as from a clock set back, is raised to 0. The deposit must not be negative, because
  // std::clamp needs its bounds in order.
  const float gold = std::clamp(static_cast<float>(goldPerHour * minutes / 60.0), 0.0f, maxDeposit);
  // The cast drops the fraction, so 59.9 gold counts as 59.
  return static_cast<int64_t>(gold);
}

void Analytics::LogMagicChest(int32_t spin, uint64_t cost, const std::vector<Amount>& loot) {
  std::string reward;
  // Only the building of the json is guarded, unlike in the events that use Guarded. If it fails,
  // reward stays empty and the event is still sent with its cost and level.
  Catch::Error([&] { reward = Json{{"items", Items(loot)}}.dump(); }, "In LogMagicChest error parse to json: {0}");
  Send("megic_chest", {{"reward", reward}, {"cost", cost}, {"level_chest", spin}});
}

// These functions keep their signatures so that callers compile unchanged. Parameters are left
// unnamed because nothing reads them.
void Analytics::LogServerConnectedEvent(const std::string&) {}
void Analytics::LogServerDisconnectedEvent(const std::string&) {}
void Analytics::LogCityOpenedFirstTimeEvent() {}
void Analytics::LogBundlesLoaded() {}
void Analytics::LogCombineMaterialsEvent(const std::string&, ItemRarityKind, int32_t) {}
void Analytics::LogCraftEquipmentStartedEvent(const std::string&, EquipmentSlot, int32_t, bool) {}
void Analytics::LogFuseGemEvent(const std::string&, ItemRarityKind, int32_t, bool) {}
void Analytics::LogActiveBoosterChangedEvent(const std::string&, const std::string&, const std::string&) {}
void Analytics::LogSpecialOfferEvent(const std::string&) {}
void Analytics::LogMarchCancelledEvent(MarchKind, KingdomCellObjectType, const std::string&, bool) {}

void Analytics::LogArmyEvent(const std::string& eventName, uint64_t count, CombatUnitKind kind, int32_t tier,
                             std::optional<ActionKind> actionKind) {
  (void)eventName, (void)count, (void)kind, (void)tier, (void)actionKind;
}

}  // namespace orbisk
