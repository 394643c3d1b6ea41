/*
 * Turns the key and text pairs of the game data into typed constants. Construct fills the map
 * first and then runs Init, which sends each key through ParseFromConfig with a parser and a
 * fallback. The parsers signal bad text by throwing, and ParseFromConfig is the one place that
 * catches this, so a bad entry costs just its own constant. A new constant needs a field in the
 * class and a line in Init.
 */
#include "gamedata/game_consts_provider.h"

#include <charconv>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>

#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"
#include "gamedata/common_logger.h"

namespace orbisk {
namespace {

// White space around a number: vertical tabs and form feeds too, which the game data may hold.
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The result has at least one part: an empty text gives one empty part and "1,,2" gives three, the
// middle one empty. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// An optional sign and decimal digits, white space around allowed.
template <class T>
T ParseInteger(std::string_view text) {
  text = StringEx::Trim(text, kWhiteSpace);
  // from_chars takes no leading plus sign, so it is removed here; for an unsigned T it takes no
  // minus either, so "-1" fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error == std::errc::result_out_of_range) {
    throw FormatError("Value was either too large or too small, or empty: " + std::string(text));
  }
  // The whole text must be used up: "12a" stops at the a and is refused.
  if (error != std::errc{} || end != text.data() + text.size()) {
    throw FormatError("Input string was not in a correct format: " + std::string(text));
  }
  return value;
}

// A decimal number with a point, whatever the device's language; thousands separators are accepted.
double ParseDecimal(std::string_view text) {
  std::string cleaned;
  for (const char c : StringEx::Trim(text, kWhiteSpace)) {
    // Commas go wherever they stand: "1,250.5" reads as 1250.5, and "1,5" reads as 15, not as one
    // and a half.
    if (c != ',') cleaned.push_back(c);
  }
  std::istringstream in(cleaned);
  // Without the classic locale the stream would follow the global one, which may use another
  // decimal mark.
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // fail() is asked before ws is read, because ws on a stream already at its end sets the fail bit
  // itself. What is left after the number must be white space, so "2x" is refused.
  if (cleaned.empty() || in.fail() || !(in >> std::ws).eof()) {
    throw FormatError("Input string was not in a correct format: " + std::string(text));
  }
  return value;
}

// "H:mm": an hour of one or two digits from 0 to 23, a colon and two-digit minutes.
TimeSpan ParseTimeOfDay(std::string_view text) {
  const auto colon = text.find(':');
  const auto hour = text.substr(0, colon);
  const auto minute = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
  // ParseInteger would let signs and surrounding spaces through, so the characters are checked
  // first: "+7:00" is refused. Without a colon, minute stays empty and fails the length test.
  const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  if (hour.empty() || hour.size() > 2 || minute.size() != 2 || !digits(hour) || !digits(minute)) {
    throw FormatError("String was not recognized as a valid time: " + std::string(text));
  }
  const int h = ParseInteger<int>(hour), m = ParseInteger<int>(minute);
  if (h > 23 || m > 59) throw FormatError("String was not recognized as a valid time: " + std::string(text));
  return TimeSpan::FromHours(h) + TimeSpan::FromMinutes(m);
}

// "{22:00,7:30}" gives 22 h and 7 h 30 min. The start may lie after the end, as no order is
// checked; a space after the comma makes the second time unreadable.
std::pair<TimeSpan, TimeSpan> ParseNightTimeBounds(std::string_view text) {
  const auto parts = Split(StringEx::Trim(text, "{}"), ',');
  if (parts.size() < 2) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
  return {ParseTimeOfDay(parts[0]), ParseTimeOfDay(parts[1])};
}

// "{1,2,3}" split at commas gives 1, 2 and 3. A bare "{}" does not give an empty list: Split
// returns one empty part, on which ParseInteger throws.
std::vector<std::int32_t> ParseIntList(std::string_view text, char separator) {
  std::vector<std::int32_t> values;
  for (const auto part : Split(StringEx::Trim(text, "{}"), separator))
    values.push_back(ParseInteger<std::int32_t>(part));
  return values;
}

// "[120:340]" gives X 120 and Y 340; parts after the second are ignored.
Ref<KingdomLocation> ParseLocation(std::string_view text) {
  const auto parts = Split(StringEx::Trim(text, "[]"), ':');
  if (parts.size() < 2) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
  auto location = MakeRef<KingdomLocation>();
  location->X = ParseInteger<std::int32_t>(parts[0]);
  location->Y = ParseInteger<std::int32_t>(parts[1]);
  return location;
}

// An integer count of a unit, as a span.
template <TimeSpan (*Unit)(int64_t)>
auto SpanOf() {
  // The count is read as 32 bits and widened for Unit, so a larger number in the text is an error,
  // not a long span.
  return [](std::string_view text) -> TimeSpan { return Unit(ParseInteger<std::int32_t>(text)); };
}
constexpr auto kMinutes = &TimeSpan::FromMinutes;
constexpr auto kHours = &TimeSpan::FromHours;
constexpr auto kDays = &TimeSpan::FromDays;

// Function objects with fixed types, since ParseFromConfig cannot deduce a bare ParseInteger
// template.
const auto kInt = [](std::string_view text) { return ParseInteger<std::int32_t>(text); };
const auto kInt64 = [](std::string_view text) { return ParseInteger<std::int64_t>(text); };
const auto kUInt64 = [](std::string_view text) { return ParseInteger<std::uint64_t>(text); };
const auto kDecimal = [](std::string_view text) { return ParseDecimal(text); };

}  // namespace

GameConstsProvider GameConstsProvider::Construct(const std::vector<Ref<GeneralConstDescriptor>>& consts) {
  GameConstsProvider provider;
  for (const auto& entry : consts) provider._values.Add(entry->Key.Value(), entry->Value.Value());
  // Init reads _values, so the map must be full before it runs.
  provider.Init();
  return provider;
}

// The result type T comes from the parser alone, as type_identity_t keeps the fallback out of
// deduction: a plain 0 converts to the 64-bit types.
template <class Parse, class T>
T GameConstsProvider::ParseFromConfig(Parse parse, const std::string& key, std::type_identity_t<T> fallback) const {
  auto& logger = CommonLogger::Instance();
  const std::string* text = _values.Find(key);
  if (!text) {
    logger.Debug(FormatComposite("GD doesn't contain value {0}, skipping", std::initializer_list<std::string>{key}));
    return fallback;
  }
  try {
    return parse(*text);
  } catch (const std::exception&) {
    logger.Error(std::current_exception(),
                 FormatComposite("Failed to parse value with key {0}", std::initializer_list<std::string>{key}));
    return fallback;
  }
}

void GameConstsProvider::Init() {
  // Yields an empty optional of the argument's type; the argument's value is unused.
  const auto none = [](auto value) { return std::optional<decltype(value)>(); };
  const auto list = [](char separator) {
    return [separator](std::string_view text) { return std::optional(ParseIntList(text, separator)); };
  };
  MaxTierOfAreaToSpawnNewUser = ParseFromConfig(kInt, "MaxTierOfAreaToSpawnNewUser", 0);
  MaxPopulationPerTierArea = ParseFromConfig(kInt, "MaxPopulationPerTierArea", 0);
  // The number is parsed first and wrapped after, so the fallback 0 becomes a zero span.
  AllianceHallTaxChangeCooldownInSeconds =
      TimeSpan::FromSeconds(ParseFromConfig(kInt64, "AllianceHallTaxChangeCooldownInSeconds", 0));
  // The key and the field need not share a name; the quoted key is what the data are searched for.
  MaxAllianceHallTaxPercent = ParseFromConfig(kInt, "AllianceHallTaxMaxValue", 0);
  AllianceHallResourceLimit = ParseFromConfig(kInt64, "AllianceHallResourceLimit", 0);
  AllianceHallMarchResourceLimit = ParseFromConfig(kUInt64, "AllianceHallMarchResourceLimit", 0);
  MarchPauseOnMonsterBattleInSeconds = ParseFromConfig(kInt, "MarchPauseOnMonsterBattleInSeconds", 0);
  MaxAllianceHallConvoys = ParseFromConfig(kInt, "MaxAllianceHallConvoys", 0);
  AllianceHallTradeConvoySpeed = ParseFromConfig(kDecimal, "AllianceHallTradeConvoySpeed", 0.0);
  TradeConvoyBaseSpeed = ParseFromConfig(kDecimal, "TradeConvoyBaseSpeed", 0.0);
  HeroMovingBaseSpeed = ParseFromConfig(kDecimal, "HeroMovingBaseSpeed", 0.0);
  MonsterHideoutWithGoldProbability = ParseFromConfig(kDecimal, "MonsterHideoutWithGoldProbability", 0.0);
  DecreaseMonsterHideoutRssBy = ParseFromConfig(kDecimal, "DecreaseMonsterHideoutRssBy", 0.0);
  AllianceHallZoneHeight = ParseFromConfig(kInt, "AllianceHallZoneHeight", 0);
  AllianceHallZoneWidth = ParseFromConfig(kInt, "AllianceHallZoneWidth", 0);
  FirstShieldWarningHeadStartInMinutes = ParseFromConfig(SpanOf<kMinutes>(), "FirstPushAboutShieldHeadStart", {});
  SecondShieldWarningHeadStartInMinutes = ParseFromConfig(SpanOf<kMinutes>(), "SecondPushAboutShieldHeadStart", {});
  VIPWarningHeadStartInMinutes = ParseFromConfig(SpanOf<kMinutes>(), "PushAboutVipHeadStart", {});
  NightTimeBounds = ParseFromConfig(ParseNightTimeBounds, "NightTimeBounds", {});
  ComeBackBaitsCooldownsInDays = ParseFromConfig(list(','), "ComeBackBaitCooldowns", none(std::vector<int32_t>{}));
  NpcCitadelLocation = ParseFromConfig(ParseLocation, "NpcCitadel", Ref<KingdomLocation>{});
  // An entry that is present but empty still gives an optional with a value; the optional is empty
  // when the key is missing.
  Reward_SupportNpcCitadelConquer =
      ParseFromConfig([](std::string_view text) { return std::optional(std::string(text)); },
                      "Reward_SupportNpcCitadelConquer", none(std::string{}));
  AllianceHallsPushNotificationCitadelLevel = ParseFromConfig(kInt, "AllianceHallsPushNotificationCitadelLevel", 0);
  PushNotificationsValidityRangeInDays = ParseFromConfig(kInt, "PushNotificationsValidityRangeInDays", 0);
  AllianceHallPushNotificationHeadStartInMinutes =
      ParseFromConfig(SpanOf<kMinutes>(), "AllianceHallPushNotificationHeadStartInMinutes", {});
  SendToLimbInTimeSpan = ParseFromConfig(SpanOf<kDays>(), "SendToLimbInDays", {});
  InactiveCityDays = ParseFromConfig(SpanOf<kDays>(), "InactiveCityDays", {});
  InactiveCityLevel = ParseFromConfig(kInt, "InactiveCityLevel", 0);
  AmountOfSatellitesPerArea = ParseFromConfig(kInt, "AmountOfSatellitesPerArea", 0);
  SatelliteEventCooldown = ParseFromConfig(SpanOf<kHours>(), "SatelliteEventCooldownInHours", {});
  SafeSatelliteAmount = ParseFromConfig(kInt, "SafeSatelliteAmount", 0);
  SatelliteSiegeTimeSpan = ParseFromConfig(SpanOf<kMinutes>(), "SatelliteSiegeDurationInMinutes", {});
  HeroEnergyRegenerationPerMinuteBase = ParseFromConfig(kInt64, "HeroEnergyRegenerationPerMinuteBase", 0);
  HeroEnergyMaxValue = ParseFromConfig(kUInt64, "HeroEnergyMaxValue", 0);
  HealTimePercents = ParseFromConfig(kUInt64, "HealTimePercents", 0);
  MaxWoundedTroopsPercent = ParseFromConfig(kDecimal, "MaxWoundedTroopsPercent", 0.0);
  WoundedTroopsIncreasePerOpponentPowerIncrease =
      ParseFromConfig(kDecimal, "WoundedTroopsIncreasePerOpponentPowerIncrease", 0.0);
  // The key names no unit; the number is taken as minutes.
  FreeShieldCooldown = ParseFromConfig(SpanOf<kMinutes>(), "FreeShieldCooldown", {});
  FreeShieldDuration = ParseFromConfig(SpanOf<kMinutes>(), "FreeShieldDuration", {});
  GachaChestAmountOfSlots = ParseFromConfig(kInt, "GachaChestAmountOfSlots", 0);
  FreeGachaChestCooldown = ParseFromConfig(SpanOf<kMinutes>(), "FreeGachaChestCooldown", {});
  SatelliteLogLifespan = ParseFromConfig(SpanOf<kMinutes>(), "SatelliteLogLifespan", {});
  AlianceShopHistoryHours = ParseFromConfig(kInt, "AlianceShopHistoryHours", 0);
  // Unlike the other spans, a missing or unreadable value here means seven days, not a default
  // span.
  ResourceHideoutCleanupDelay =
      ParseFromConfig(SpanOf<kMinutes>(), "ResourceHideoutCleanupDelayInMinutes", TimeSpan::FromDays(7));
  // This list is split at semicolons, whereas ComeBackBaitCooldowns uses commas.
  ChatBanDurations_Hours = ParseFromConfig(list(';'), "ChatBanDurations_Hours", none(std::vector<int32_t>{}));
  KingdomTopUsersControlCount = ParseFromConfig(kInt, "KingdomTopUsersControlCount", 0);
  MaxKingdomPopulationForMigration = ParseFromConfig(kInt, "MaxKingdomPopulationForMigration", 0);
  KingdomGracePeriodForMigration = ParseFromConfig(SpanOf<kDays>(), "KingdomGracePeriodForMigration", {});
  KingdomMigrationCooldown = ParseFromConfig(SpanOf<kDays>(), "KingdomMigrationCooldown", {});
}

}  // namespace orbisk
