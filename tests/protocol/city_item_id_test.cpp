// Item ids: normalisation, the parts read off the text and the numbers of number parts.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "core/errors.h"
#include "protocol/city/item_id.h"

namespace orbisk {
namespace {

// A row gives the text and the parts expected from it. Suffix 0 stands for no suffix.
struct IdCase {
  const char* Text;
  ItemKind Kind;
  std::uint32_t Uid;
  const char* Cropped;
  const char* NumberText;
  char16_t Suffix;
  std::uint64_t Number;
};

// Digits before the underscore are joined into the uid even with letters between them, so I1n2f_3
// gives 12 and leaves 3 to the number. Digits after a stray letter do not count: 2x5K is 2 times
// 1000 and x5K is 0. Without a suffix 1.5 is cut to 1. Food_ has an empty number text, yet its
// suffix is the underscore, the last character of the text.
TEST(CityItemId, PartsOfTheText) {
  const IdCase cases[] = {
      {"CardTimeBoost_5m", ItemKind::CardTimeBoost, 0, "CardTimeBoost", "5m", u'm', 300},
      {"CardIncreaseLandmarksLimit_12", ItemKind::CardIncreaseLandmarksLimit, 0, "CardIncreaseLandmarksLimit", "12", 0,
       12},
      {"Loot101175", ItemKind::Loot, 101175, "Loot101175", "", 0, 0},
      {"CardVipTime_1d", ItemKind::CardVipTime, 0, "CardVipTime", "1d", u'd', 86400},
      {"Gem12_4", ItemKind::Gem, 12, "Gem12", "4", 0, 4},
      {"Food_1.5", ItemKind::Food, 0, "Food", "1.5", 0, 1},
      {"Food_2x5K", ItemKind::Food, 0, "Food", "2x5K", u'K', 2000},
      {"Food_x5K", ItemKind::Food, 0, "Food", "x5K", u'K', 0},
      {"Food_", ItemKind::Food, 0, "Food", "", u'_', 0},
      {"Abc1", ItemKind::Unknown, 1, "Abc1", "", 0, 0},
      {"CardFoodX1", ItemKind::Unknown, 1, "CardFoodX1", "", 0, 0},
      {"I1n2f_3", ItemKind::Unknown, 12, "I1n2f", "3", 0, 3},
      {"Subscription", ItemKind::Subscription, 0, "Subscription", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const ItemId id(c.Text);
    EXPECT_EQ(id.Kind(), c.Kind);
    EXPECT_EQ(id.Uid(), c.Uid);
    EXPECT_EQ(id.CroppedId(), c.Cropped);
    EXPECT_EQ(id.NumberText(), c.NumberText);
    EXPECT_EQ(id.NumberSuffix(), c.Suffix);
    EXPECT_EQ(id.Number(), c.Number);
  }
}

// The case of a suffix can matter: 5m is 5 * 60, while 3M is three million. The fraction is scaled
// along with the whole part, so 1.25h is 3600 + 900. A second point is skipped and its digits go
// on with the fraction, which makes 1.2.5K the same as 1.25K.
TEST(CityItemId, NumbersWithSuffixesAndFractions) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"5m", 300},
      {"1d", 86400},
      {"1.5K", 1500},
      {"0.5d", 43200},
      {"1.05K", 1050},
      {"1.25h", 4500},
      {"2k", 2000},
      {"3M", 3'000'000},
      {"1B", 1'000'000'000},
      {"", 0},
      {"1.2.5K", 1250},
      {"7", 7},
      {"0.00000000000000000000001K", 0},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ItemId::SuffixedToNumber(text), number) << text;
}

TEST(CityItemId, NormalisedInternedAndComparedAsText) {
  const ItemId lower("food");
  const ItemId upper(std::string("Food"));
  EXPECT_EQ(lower.Str(), "Food");
  EXPECT_EQ(lower.Kind(), ItemKind::Food);
  EXPECT_EQ(lower, upper);
  // Equal texts share one stored string, so the addresses match as well as the letters.
  EXPECT_EQ(&lower.Str(), &upper.Str());
  EXPECT_EQ(ItemId("cardXP").Str(), "CardXP");
  // Case after the first letter is kept and still tells ids apart.
  EXPECT_NE(ItemId("Gem1"), ItemId("GEm1"));
  const std::unordered_set<ItemId> ids{lower, upper, ItemId("Wood")};
  EXPECT_EQ(ids.size(), 2u);
}

TEST(CityItemId, RarityIsTheNumberUnchecked) {
  const ItemId gem("Gem12_4");
  EXPECT_EQ(gem.Rarity(), ItemRarityKind::Rare);
  // The number part is replaced if there is one and appended if not.
  EXPECT_EQ(gem.GetWithRarity(ItemRarityKind::Legendary).Str(), "Gem12_6");
  EXPECT_EQ(ItemId("Gem12").GetWithRarity(ItemRarityKind::Rare).Str(), "Gem12_4");
  // One day is 86400 seconds, and that number comes through as the enum value without a range
  // check.
  EXPECT_EQ(static_cast<std::int32_t>(ItemId("CardVipTime_1d").Rarity()), 86400);
}

TEST(CityItemId, MadeFromKinds) {
  EXPECT_EQ(ItemId::Make(ItemKind::Infantry, 1).Str(), "Infantry1");
  EXPECT_EQ(ItemId::Make(ItemKind::Gold), ItemIds::Gold());
  // A kind without a declared name is written as its number.
  EXPECT_EQ(ItemId(static_cast<ItemKind>(200)).Str(), "200");
  EXPECT_EQ(ItemIds::HeroInvaderSkillPoints().Str(), "HeroSkillPointsInvaders");
  EXPECT_EQ(ItemIds::CardTeleportCity().Str(), "CardTeleport");
  EXPECT_EQ(ItemIds::FragmentGem().Kind(), ItemKind::FragmentGem);
}

TEST(CityItemId, NullAndEmptyTextsFail) {
  // EXPECT_THROW would check the type alone; the catch also reads the message.
  try {
    ItemId{NullableString{}};
    FAIL() << "an absent id was accepted";
  } catch (const ArgumentNullError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("ItemId can not be null")) << error.what();
  }
  EXPECT_THROW(ItemId(static_cast<const char*>(nullptr)), ArgumentNullError);
  EXPECT_THROW(ItemId(""), ArgumentError);
  EXPECT_THROW(ItemId{NullableString{std::string()}}, ArgumentError);
}

}  // namespace
}  // namespace orbisk
