/*
 * Feeds key and value texts to GameConstsProvider::Construct and checks the typed constants that
 * come out. Parse wraps the pairs as descriptors, and a CommonLogSink alive during the call
 * records what was logged. The tests separate three outcomes: a missing key gives a fallback and a
 * debug line, a readable text gives its value, and an unreadable text gives the fallback and an
 * error line.
 */
#include "gamedata/game_consts_provider.h"

#include <gtest/gtest.h>

#include "common_log_sink.h"

namespace orbisk {
namespace {

// Copies the texts into the descriptors unchanged, blanks and control characters included, so that
// the trimming under test is left to Construct.
GameConstsProvider Parse(const std::vector<std::pair<const char*, const char*>>& pairs) {
  std::vector<Ref<GeneralConstDescriptor>> list;
  for (const auto& [key, value] : pairs) {
    auto entry = MakeRef<GeneralConstDescriptor>();
    entry->Key = std::string(key);
    entry->Value = std::string(value);
    list.push_back(entry);
  }
  return GameConstsProvider::Construct(list);
}

TEST(GameConstsProvider, AnEmptyListGivesFallbacksWithOneDebugLineEach) {
  // The sink has to exist before Parse runs, because it collects messages from its construction
  // on.
  test::CommonLogSink log;
  const auto consts = Parse({});
  // One line for each missing constant. Adding or removing a constant that logs its absence
  // changes this count.
  EXPECT_EQ(log.Debugs.size(), 49u);
  EXPECT_EQ(log.Debugs[0], "GD doesn't contain value MaxTierOfAreaToSpawnNewUser, skipping");
  EXPECT_TRUE(log.Errors.empty());
  EXPECT_EQ(consts.ResourceHideoutCleanupDelay, TimeSpan::FromDays(7));
  // Constants without a natural fallback stay empty, which lets callers tell "not given" from a
  // real value.
  EXPECT_FALSE(consts.NpcCitadelLocation);
  EXPECT_FALSE(consts.ChatBanDurations_Hours);
  EXPECT_EQ(consts.HealTimePercents, 0u);
}

TEST(GameConstsProvider, ReadsEachTextForm) {
  test::CommonLogSink log;
  // The list separator belongs to the key: semicolons for the ban durations, commas for the bait
  // cooldowns. Keys and fields may also differ in name, as NpcCitadel fills NpcCitadelLocation.
  const auto consts = Parse({{"ResourceHideoutCleanupDelayInMinutes", "90"},
                             {"NightTimeBounds", "23:00,7:30"},
                             {"ChatBanDurations_Hours", "{1;24;168}"},
                             {"ComeBackBaitCooldowns", "{1,3,7}"},
                             {"NpcCitadel", "10:20"},
                             {"HeroMovingBaseSpeed", "1.5"},
                             {"TradeConvoyBaseSpeed", "1,000.25"},
                             {"AllianceHallTaxChangeCooldownInSeconds", "3600"},
                             {"AllianceHallMarchResourceLimit", " 18446744073709551615 "},
                             {"SatelliteEventCooldownInHours", "+2"},
                             {"Reward_SupportNpcCitadelConquer", " Loot 1 "}});
  EXPECT_TRUE(log.Errors.empty());
  EXPECT_EQ(consts.ResourceHideoutCleanupDelay, TimeSpan::FromMinutes(90));
  EXPECT_EQ(consts.NightTimeBounds.first, TimeSpan::FromHours(23));
  EXPECT_EQ(consts.NightTimeBounds.second, TimeSpan::FromHours(7) + TimeSpan::FromMinutes(30));
  EXPECT_EQ(consts.ChatBanDurations_Hours, (std::vector<std::int32_t>{1, 24, 168}));
  EXPECT_EQ(consts.ComeBackBaitsCooldownsInDays, (std::vector<std::int32_t>{1, 3, 7}));
  ASSERT_TRUE(consts.NpcCitadelLocation);
  EXPECT_EQ(consts.NpcCitadelLocation->X, 10);
  EXPECT_EQ(consts.NpcCitadelLocation->Y, 20);
  EXPECT_DOUBLE_EQ(consts.HeroMovingBaseSpeed, 1.5);
  // The comma is a thousands separator in a fractional number, not a decimal point.
  EXPECT_DOUBLE_EQ(consts.TradeConvoyBaseSpeed, 1000.25);
  EXPECT_EQ(consts.AllianceHallTaxChangeCooldownInSeconds, TimeSpan::FromHours(1));
  // The largest 64-bit unsigned value; a parser that goes through a signed type or a double would
  // fail or lose digits.
  EXPECT_EQ(consts.AllianceHallMarchResourceLimit, 18446744073709551615ull);
  EXPECT_EQ(consts.SatelliteEventCooldown, TimeSpan::FromHours(2));
  EXPECT_EQ(consts.Reward_SupportNpcCitadelConquer, " Loot 1 ");
  // Enclosing brackets are optional for a pair of times and for a location, and give the same
  // result.
  EXPECT_EQ(Parse({{"NightTimeBounds", "{23:00,7:30}"}}).NightTimeBounds, consts.NightTimeBounds);
  EXPECT_EQ(Parse({{"NpcCitadel", "[10:20]"}}).NpcCitadelLocation->Y, 20);
}

// Numbers may stand between blanks of any kind, vertical tabs and form feeds included, also in a list; a text is
// taken as it is.
TEST(GameConstsProvider, BlanksOfAnyKindAroundNumbersAreDropped) {
  test::CommonLogSink log;
  const auto consts = Parse({{"AllianceHallResourceLimit", "\v\t-7\r\f"},
                             {"HeroMovingBaseSpeed", "\f1.5\v"},
                             {"ChatBanDurations_Hours", "{\f1;\v24 }"},
                             {"Reward_SupportNpcCitadelConquer", "\vLoot\f"}});
  EXPECT_TRUE(log.Errors.empty());
  EXPECT_EQ(consts.AllianceHallResourceLimit, -7);
  EXPECT_DOUBLE_EQ(consts.HeroMovingBaseSpeed, 1.5);
  EXPECT_EQ(consts.ChatBanDurations_Hours, (std::vector<std::int32_t>{1, 24}));
  EXPECT_EQ(consts.Reward_SupportNpcCitadelConquer, "\vLoot\f");
}

TEST(GameConstsProvider, AnUnreadableValueTakesItsFallbackAndLogs) {
  // Each entry breaks one rule: a comma where the key wants semicolons, a location without its
  // colon, hour 24, minutes of one digit, an empty number, 2147483648 as one above the 32-bit
  // maximum, trailing text, and a word for a number.
  const std::pair<const char*, const char*> unreadable[] = {
      {"ChatBanDurations_Hours", "{1,24}"}, {"NpcCitadel", "1020"},
      {"NightTimeBounds", "24:00,7:30"},    {"NightTimeBounds", "23:0,7:30"},
      {"MaxAllianceHallConvoys", ""},       {"MaxAllianceHallConvoys", "2147483648"},
      {"HeroMovingBaseSpeed", "1.5x"},      {"ResourceHideoutCleanupDelayInMinutes", "soon"},
  };
  for (const auto& pair : unreadable) {
    SCOPED_TRACE(std::string(pair.first) + "=" + pair.second);
    // A new sink in each round keeps the count of errors to that one pair.
    test::CommonLogSink log;
    const auto consts = Parse({pair});
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_EQ(log.Errors[0], std::string("Failed to parse value with key ") + pair.first);
    // These hold in every round, since the constants that the pair does not name are missing and
    // take their fallbacks as well.
    EXPECT_FALSE(consts.ChatBanDurations_Hours);
    EXPECT_FALSE(consts.NpcCitadelLocation);
    EXPECT_EQ(consts.MaxAllianceHallConvoys, 0);
    EXPECT_EQ(consts.ResourceHideoutCleanupDelay, TimeSpan::FromDays(7));
  }
}

}  // namespace
}  // namespace orbisk
