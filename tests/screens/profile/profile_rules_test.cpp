/*
 * Checks how typed and generated names are trimmed, measured and joined, and how the citadel's
 * statistics become text. The functions under test are static and depend on their arguments alone,
 * so no stage or service is set up.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/messages.h"
#include "screens/profile/citadel_statistics.h"
#include "screens/profile/name_popups.h"

namespace orbisk {
namespace {

Ref<RandomNameComponent> Part(const std::string& content) {
  auto part = MakeRef<RandomNameComponent>();
  part->Content = content;
  return part;
}

// The limits 4 and 15 are both allowed. Length is counted in characters, not bytes: "Ёлка" is 4
// characters but 8 bytes in UTF-8, and fifteen such letters still pass.
TEST(NameRulesTest, TypedNamesAreTrimmedOfSpacesAndCountedInCharacters) {
  EXPECT_EQ(NameRules::Trimmed("  Ash Vale "), "Ash Vale");
  EXPECT_EQ(NameRules::Trimmed("\tAsh"), "\tAsh") << "only spaces are trimmed before sending";
  const struct {
    std::string name;
    bool allowed;
  } cases[] = {{"Abc", false},
               {"Abcd", true},
               {"Abcdefghijklmno", true},
               {"Abcdefghijklmnop", false},
               {"Ёлка", true},
               {"Ёлкаёлкаёлкаёлк", true},
               {"Ёлкаёлкаёлкаёлка", false}};
  for (const auto& [name, allowed] : cases) EXPECT_EQ(NameRules::LengthAllowed(name, 4, 15), allowed) << name;
}

TEST(NameRulesTest, GeneratedNamesAreWrittenAsThePlayerReadsThem) {
  RandomNameResponse name;
  name.FirstName = Part("Aldric");
  name.LastName = Part("Vale");
  // An empty particle must not leave a second space between the names.
  name.Particle = Part("");
  EXPECT_EQ(NameRules::PlayerName(name), "Aldric Vale");
  name.Particle = Part("of");
  EXPECT_EQ(NameRules::PlayerName(name), "Aldric of Vale");
  EXPECT_EQ(NameRules::CityName(name), "Aldric Vale") << "a city has no particle";
}

// A divisor of 0 is replaced by 1, so 7 to 0 reads "7". 2 / 3 is rounded to "0.67", and trailing
// zeros are dropped, as in "1.4".
TEST(CitadelStatisticsTest, RatiosDivideByAtLeastOneWithTwoDecimalsAtMost) {
  EXPECT_EQ(CitadelStatistics::Ratio(7, 0), "7");
  EXPECT_EQ(CitadelStatistics::Ratio(2, 3), "0.67");
  EXPECT_EQ(CitadelStatistics::Ratio(0, 0), "0");
  EXPECT_EQ(CitadelStatistics::Ratio(7, 5), "1.4");
}

TEST(CitadelStatisticsTest, BoostValuesAreWrittenByTheirKind) {
  bool negative = false;
  // Percent boosts are stored in tenths: 125 is 12.5%, and 100 loses its empty decimal. The flag
  // is an output.
  EXPECT_EQ(CitadelStatistics::GetBoostValue(BoostKind::TrainSpeedPercent, 125, negative), "12.5%");
  EXPECT_EQ(CitadelStatistics::GetBoostValue(BoostKind::TrainSpeedPercent, 100, negative), "10%");
  EXPECT_FALSE(negative);
  EXPECT_EQ(CitadelStatistics::GetBoostValue(BoostKind::GemMaxFuseRarityValue, 0, negative), "X");
  EXPECT_TRUE(negative) << "no rarity at all shows in red";
  EXPECT_EQ(CitadelStatistics::IconName(CitadelStatisticsType::Influence), "38_hero");
  // A number with no icon gives an empty name.
  EXPECT_EQ(CitadelStatistics::IconName(static_cast<CitadelStatisticsType>(18)), "");
}

}  // namespace
}  // namespace orbisk
